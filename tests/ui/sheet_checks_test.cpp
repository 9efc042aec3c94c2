// The detailing checks in the calculation sheet window: the sheet's section,
// the suggested bars in the drawing, the overview of all rows, and the
// settings offered in the window itself.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>

#include "check_overview_view.h"
#include "check_settings_menu.h"
#include "section_drawing.h"
#include "sheet_window.h"
#include "window_fixture.h"
#include "window_settings.h"

namespace tavrel::testing {
namespace {

class SheetChecksTest : public WindowTest {
protected:
    static QAction& RulesItem(const ui::SheetWindow& sheet, const QString& text) {
        return ActionOf(*sheet.findChild<QToolButton*>("SheetCheckRules")->menu(), text);
    }
};

TEST_F(SheetChecksTest, SheetEndsWithTheChecksAndCopiesAsTheBatchTool) {
    ui::SheetWindow& sheet = OpenSheet(7);
    const QString text = SheetText(sheet);
    EXPECT_TRUE(text.contains(u"九、构造检查 (GB 50007-2011 第 8.2.1 条)")) << text.toStdString();
    EXPECT_TRUE(text.contains(u"I 级 A6@90：✗ 不满足"));
    EXPECT_TRUE(text.contains(u"→ A10@170，实配 A_s = 462 mm²/m"));

    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(sheet.findChild<QPushButton*>("SheetCopy"), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toUtf8(), BatchToolOutput({"--sheet", "1300"}));
}

// The drawing shows the suggestion first and puts its bars at its spacing:
// 10@170 gives dots at 85, 255, ..., 935 mm, six in a metre.
TEST_F(SheetChecksTest, DrawingCanShowTheSuggestedBars) {
    ui::SheetWindow& sheet = OpenSheet(7);
    auto& layouts = *sheet.findChild<QComboBox*>("SheetLayouts");
    ASSERT_EQ(layouts.count(), 8);
    EXPECT_EQ(layouts.itemText(6), u"建议 I 级：A10@170");
    EXPECT_EQ(layouts.itemText(7), u"建议 II 级：B10@170");
    EXPECT_EQ(layouts.currentIndex(), 6) << "not a design layout the checks reject";

    const SectionFigure& figure = *sheet.Sheet()->figure;
    QImage image(400, 500, QImage::Format_RGB32);
    const QRectF area(0, 0, 400, 500);
    const document::DrawnSection g =
        document::LayOutSection(area, figure, 6, QFontMetricsF(QFont(), &image));
    EXPECT_EQ(g.bars.size(), 6u);
    EXPECT_TRUE(g.label.startsWith(u"建议 I 级：A10@170"));
}

TEST_F(SheetChecksTest, OverviewListsEveryRowAndLeadsToItsSheet) {
    ui::SheetWindow& sheet = OpenSheet(7);
    auto& tabs = *sheet.findChild<QTabWidget*>("SheetTabs");
    EXPECT_EQ(tabs.tabText(1), u"构造检查一览");
    EXPECT_EQ(sheet.findChild<ui::CheckOverviewView*>(), nullptr)
        << "made only when its tab comes to the front";
    tabs.setCurrentIndex(1);
    QTreeView& table = sheet.findChild<ui::CheckOverviewView*>()->Table();
    ASSERT_EQ(RowCount(table), 35);
    EXPECT_EQ(CurrentLine(table), "1300") << "it follows the sheet's row";
    EXPECT_FALSE(table.selectionModel()->hasSelection()) << "following the sheet selects nothing";
    // 复制 copies what the tab in front shows: the whole tab, unless the user
    // selected lines, and then those under the headers.
    const QByteArray all = BatchToolOutput({"--checks"});
    const QByteArray headers = all.left(all.indexOf('\n') + 1);
    const auto copied = [&] {
        QTest::mouseClick(sheet.findChild<QPushButton*>("SheetCopy"), Qt::LeftButton);
        return QGuiApplication::clipboard()->text().toUtf8();
    };
    EXPECT_EQ(copied(), all) << "no line selected";
    table.selectionModel()->select(table.model()->index(7, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(copied(), headers + "1300\t300\t450\t0\tA10@170\tB10@170\tA8@300\n")
        << "one line selected";
    table.selectAll();
    EXPECT_EQ(copied(), all) << "every line selected";
    table.clearSelection();

    ExpectEnterLeadsToTheSheetOf2500(table, sheet);
}

TEST_F(SheetChecksTest, SettingsInTheSheetWindowApplyAtOnceAndEverywhere) {
    ui::SheetWindow& sheet = OpenSheet(19);  // 2500: all six pass on a blinding layer
    auto& tabs = *sheet.findChild<QTabWidget*>("SheetTabs");
    tabs.setCurrentIndex(1);
    auto& overview = *sheet.findChild<ui::CheckOverviewView*>();
    EXPECT_EQ(CellText(overview.Table(), 19, 3), "6");

    RulesItem(sheet, u"有垫层"_qs).trigger();
    EXPECT_EQ(CellText(overview.Table(), 19, 3), "0");
    tabs.setCurrentIndex(0);
    // 12@100 leaves 50 - 6 = 44 of the 70 asked for without blinding.
    EXPECT_TRUE(SheetText(sheet).contains(u"c − d/2 44 ≥ 70 ✗ 差 26"));
    QTest::mouseClick(sheet.findChild<QPushButton*>("SheetCopy"), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toUtf8(),
              BatchToolOutput({"--sheet", "2500", "--no-blinding"}));

    RulesItem(sheet, u"不检查"_qs).trigger();
    EXPECT_FALSE(SheetText(sheet).contains(u"构造检查"));
    EXPECT_EQ(sheet.findChild<QComboBox*>("SheetLayouts")->count(), 6) << "nothing to suggest";
    tabs.setCurrentIndex(1);
    EXPECT_EQ(RowCount(overview.Table()), 0);

    // The list's menu shows the same choice, and the choice is remembered.
    QMenu& listMenu = *ActionOf(List(), u"构造检查规则"_qs).menu();
    EXPECT_TRUE(ActionOf(listMenu, u"不检查"_qs).isChecked());
    EXPECT_FALSE(ActionOf(listMenu, u"有垫层"_qs).isChecked());
    EXPECT_FALSE(ActionOf(listMenu, u"有垫层"_qs).isEnabled());
    EXPECT_EQ(ui::LoadCheckSettings(), (CheckSettings{RuleSet::None, false}));
}

}  // namespace
}  // namespace tavrel::testing
