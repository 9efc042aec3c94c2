#include "design_tabs.h"

#include <QTreeWidgetItem>

#include "current_codes_design.h"
#include "current_design_view.h"
#include "export_actions.h"
#include "window_model.h"

namespace tavrel::ui {
namespace {

// A design's table as it stands, one line per footing width.
class DesignTableView : public OverviewTable {
public:
    DesignTableView(const Design& design, QWidget* parent)
        : OverviewTable(
              {QString::fromUtf8(design.id.data(), qsizetype(design.id.size())) +
                   QStringLiteral("Overview"),
               QString::fromUtf8(design.id.data(), qsizetype(design.id.size())) +
                   QStringLiteral("Settings"),
               QString::fromUtf8(design.id.data(), qsizetype(design.id.size())) +
                   QStringLiteral("OverviewKey"),
               QString::fromUtf8(design.tabCaption.data(), qsizetype(design.tabCaption.size())),
               QStringLiteral(u"每行一个条基宽度；Ctrl+C 复制各行，Enter "
                              u"打开该宽度的计算过程")},
              Headers(design), QString::fromUtf8(design.key.data(), qsizetype(design.key.size())),
              parent),
          m_design(design) {}

    void ShowRows(const RunRecord& record, const DesignSettings& settings) {
        const tavrel::Table table = TableOf(m_design, record, settings);
        std::vector<double> widths;
        std::vector<std::string> lines;
        QList<QTreeWidgetItem*> items;
        for (std::size_t row = 0; row < table.rows.size(); ++row) {
            QStringList texts;
            for (std::size_t column = 0; column < table.columns.size(); ++column)
                texts << QString::fromStdString(CellText(table, row, column));
            items << new QTreeWidgetItem(texts);
            widths.push_back(record.rows[row].width.NumberValue());
            lines.push_back(LineOf(table, row));
        }
        SetLines(QString::fromStdString(m_design.summary(settings)), std::move(widths), items,
                 HeaderLine(m_design), std::move(lines));
    }

private:
    static QStringList Headers(const Design& design) {
        QStringList headers;
        for (const TableColumn& column : design.columns)
            headers << QString::fromStdString(HeadingWithUnit(column));
        return headers;
    }

    const Design& m_design;
};

}  // namespace

DesignSettings SettingsIn(const WindowModel& model, const Design& design) {
    if (&design == &CurrentCodesDesign()) return DesignSettings(model.CurrentDesignToUse());
    DesignSettings settings = design.defaults();
    design.finish(settings, model.Checks());
    return settings;
}

std::vector<ChosenDesign> DesignsInSheet(const WindowModel& model) {
    if (!model.CurrentDesign().inSheet) return {};
    return {ChosenCurrentCodes(model.CurrentDesignToUse())};
}

DesignTabView TabViewOf(const Design& design) {
    if (&design == &CurrentCodesDesign())
        return {
            [](QWidget* page) -> OverviewTable* { return new CurrentDesignView(page); },
            [](OverviewTable& view, const WindowModel& model) {
                static_cast<CurrentDesignView&>(view).ShowRows(model.Run(),
                                                               model.CurrentDesignToUse());
            },
            [](ExportActions& exports, QWidget* parent) { exports.ExportCurrentDesign(parent); }};
    return {
        [&design](QWidget* page) -> OverviewTable* { return new DesignTableView(design, page); },
        [&design](OverviewTable& view, const WindowModel& model) {
            static_cast<DesignTableView&>(view).ShowRows(model.Run(), SettingsIn(model, design));
        },
        {}};
}

}  // namespace tavrel::ui
