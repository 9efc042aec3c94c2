#include "design_tabs.h"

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
        : OverviewTable({Utf8(design.id) + QStringLiteral("Overview"),
                         Utf8(design.id) + QStringLiteral("Settings"),
                         Utf8(design.id) + QStringLiteral("OverviewKey"), Utf8(design.tabCaption),
                         QStringLiteral(u"每行一个条基宽度；Ctrl+C 复制各行，Enter "
                                        u"打开该宽度的计算过程")},
                        Utf8(design.key), parent),
          m_design(design) {}

    void ShowRows(const RunRecord& record, const DesignSettings& settings) {
        tavrel::Table table = TableOf(m_design, record, settings);
        std::vector<double> widths;
        for (std::size_t row = 0; row < table.rows.size(); ++row)
            widths.push_back(record.rows[row].width.NumberValue());
        SetLines(QString::fromStdString(m_design.summary(settings)), std::move(widths),
                 std::move(table), {}, HeaderLine(m_design));
    }

private:
    static QString Utf8(std::string_view text) {
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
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
