#include "check_overview_view.h"

#include <QBrush>
#include <QTreeWidgetItem>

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
                    Texts(kCheckOverviewHeaders), QString::fromUtf8(kCheckOverviewKey), parent) {}

void CheckOverviewView::ShowRows(const RunRecord& record, const CheckSettings& settings) {
    std::vector<double> widths;
    std::vector<std::string> lines;
    QList<QTreeWidgetItem*> items;
    for (const RowCheck& check : CheckRows(record, settings)) {
        const auto columns = CheckOverviewColumns(check);
        auto* item = new QTreeWidgetItem(Texts(columns));
        // None of the design's layouts can be built as it stands.
        if (check.PassingLayouts() == 0) item->setForeground(kPassesColumn, QBrush(Qt::red));
        items << item;
        widths.push_back(check.width);
        lines.push_back(TabSeparated(columns));
    }
    SetLines(QString::fromStdString(CheckRulesSummary(settings)), std::move(widths), items,
             CheckOverviewHeaderLine(), std::move(lines));
}

}  // namespace tavrel::ui
