#include "current_design_view.h"

#include <QBrush>
#include <QFont>
#include <QTreeWidgetItem>

#include "current_design.h"
#include "current_design_text.h"
#include "result_list_text.h"

namespace tavrel::ui {
namespace {

constexpr int kHeightColumn = 1;
constexpr int kNotesColumn = 11;

}  // namespace

CurrentDesignView::CurrentDesignView(QWidget* parent)
    : OverviewTable(
          {QStringLiteral("CurrentDesignOverview"), QStringLiteral("CurrentDesignSettings"),
           QStringLiteral("CurrentDesignOverviewKey"), QStringLiteral(u"现行规范设计"),
           QStringLiteral(u"每行一个条基宽度，按现行规范设计：h、h0、剪力 V_s 与受剪承载力 "
                          u"V_c、弯矩 M、计算与最小配筋面积、受力筋及实配面积、"
                          u"分布筋、备注；Ctrl+C 复制各行，Enter 打开该宽度的计算过程")},
          Texts(kCurrentDesignHeaders), QString::fromUtf8(kCurrentDesignKey), parent) {}

void CurrentDesignView::ShowRows(const RunRecord& record, const CurrentDesignSettings& settings) {
    std::vector<double> widths;
    std::vector<std::string> lines;
    QList<QTreeWidgetItem*> items;
    for (const CurrentDesign& design : CurrentDesigns(record, settings)) {
        const auto columns = CurrentDesignColumns(design, settings);
        auto* item = new QTreeWidgetItem(Texts(columns));
        // A footing to be built higher than its range, or a row with a note,
        // must not pass unseen in a long table.
        if (design.raised) {
            item->setForeground(kHeightColumn, QBrush(Qt::red));
            QFont bold = item->font(kHeightColumn);
            bold.setBold(true);
            item->setFont(kHeightColumn, bold);
        }
        if (design.HasNotes()) item->setForeground(kNotesColumn, QBrush(Qt::red));
        items << item;
        widths.push_back(design.width);
        lines.push_back(TabSeparated(columns));
    }
    SetLines(QString::fromStdString(CurrentDesignSettingsSummary(settings)), std::move(widths),
             items, CurrentDesignHeaderLine(), std::move(lines));
}

}  // namespace tavrel::ui
