#include "current_design_view.h"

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
          QString::fromUtf8(kCurrentDesignKey), parent) {}

void CurrentDesignView::ShowRows(const RunRecord& record, const CurrentDesignSettings& settings) {
    const std::vector<CurrentDesign> designs = CurrentDesigns(record, settings);
    std::vector<double> widths;
    std::vector<TableModel::Emphasis> emphasis;
    for (const CurrentDesign& design : designs) {
        const int row = int(widths.size());
        // A footing to be built higher than its range, or a row with a note,
        // must not pass unseen in a long table.
        if (design.raised) emphasis.push_back({row, kHeightColumn, true});
        if (design.HasNotes()) emphasis.push_back({row, kNotesColumn});
        widths.push_back(design.width);
    }
    SetLines(QString::fromStdString(CurrentDesignSettingsSummary(settings)), std::move(widths),
             CurrentDesignTable(designs, settings), std::move(emphasis), CurrentDesignHeaderLine());
}

}  // namespace tavrel::ui
