// The overview of a run's detailing checks: the batch tool's table, the
// rules it was checked by, and a red count where no design layout passes.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QTreeView>

#include "check_overview_view.h"
#include "recording_sinks.h"
#include "window_fixture.h"

namespace tavrel::testing {
namespace {

TEST(CheckOverviewTest, ShowsWhatTheBatchToolWrites) {
    ui::CheckOverviewView view;
    view.ShowRows(RecordRun(), CheckSettings{});
    EXPECT_EQ(view.findChild<QLabel*>("CheckRules")->text(),
              u"构造检查 (GB 50007-2011 第 8.2.1 条)，有垫层：净保护层 c − d/2 ≥ 40 mm");

    QTreeView& table = view.Table();
    ASSERT_EQ(RowCount(table), 35);
    table.actions().at(0)->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toUtf8(), BatchToolOutput({"--checks"}));

    // 1300: none of 6@90, 8@160, 10@260, 6@140, 8@250, 6-300 can be built.
    EXPECT_EQ(CellColour(table, 7, 3), QColor(Qt::red));
    EXPECT_NE(CellColour(table, 19, 3), QColor(Qt::red));  // 2500: 6

    view.SelectWidth(2500);
    EXPECT_EQ(CurrentLine(table), "2500");
}

TEST(CheckOverviewTest, FollowsTheSettings) {
    ui::CheckOverviewView view;
    view.ShowRows(RecordRun(), CheckSettings{RuleSet::Gb50007_2011, false});
    EXPECT_EQ(view.findChild<QLabel*>("CheckRules")->text(),
              u"构造检查 (GB 50007-2011 第 8.2.1 条)，无垫层：净保护层 c − d/2 ≥ 70 mm");
    view.Table().actions().at(0)->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toUtf8(),
              BatchToolOutput({"--checks", "--no-blinding"}));

    view.ShowRows(RecordRun(), CheckSettings{RuleSet::None, true});
    EXPECT_EQ(view.findChild<QLabel*>("CheckRules")->text(),
              u"未作构造检查（构造检查规则：不检查）");
    EXPECT_EQ(RowCount(view.Table()), 0);
}

}  // namespace
}  // namespace tavrel::testing
