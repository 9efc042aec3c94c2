#include "check_overview_view.h"

#include "check_overview.h"
#include "result_list_text.h"

namespace tavrel::ui {
namespace {

constexpr int kPassesColumn = 3;

}  // namespace

CheckOverviewView::CheckOverviewView(QWidget* parent)
    : OverviewTable({QStringLiteral("CheckOverview"), QStringLiteral("CheckRules"),
                     QStringLiteral("CheckOverviewKey"), QStringLiteral(u"构造检查一览"),
                     QStringLiteral(u"每行一个条基宽度：条基高度 h，最小配筋面积，6 "
                                    u"种设计配筋中满足全部构造要求的个数，"
                                    u"I 级、II 级建议配筋和分布筋；Ctrl+C 复制各行")},
                    QString::fromUtf8(kCheckOverviewKey), parent) {}

void CheckOverviewView::ShowRows(const RunRecord& record, const CheckSettings& settings) {
    const std::vector<RowCheck> checks = CheckRows(record, settings);
    std::vector<double> widths;
    std::vector<TableModel::Emphasis> emphasis;
    for (const RowCheck& check : checks) {
        // None of the design's layouts can be built as it stands.
        if (check.PassingLayouts() == 0) emphasis.push_back({int(widths.size()), kPassesColumn});
        widths.push_back(check.width);
    }
    SetLines(QString::fromStdString(CheckRulesSummary(settings)), std::move(widths),
             CheckOverviewTable(checks), std::move(emphasis), CheckOverviewHeaderLine());
}

}  // namespace tavrel::ui
