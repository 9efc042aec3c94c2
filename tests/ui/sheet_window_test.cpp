// The calculation sheet window: how the list opens it, that it follows the
// list, and what it copies.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QPushButton>
#include <QTextBrowser>

#include "sheet_window.h"
#include "window_fixture.h"

namespace tavrel::testing {
namespace {

class SheetWindowTest : public WindowTest {
protected:
    ui::SheetWindow* Sheet() { return form.findChild<ui::SheetWindow*>("SheetWindow"); }
    double ShownWidth() { return Sheet() && Sheet()->Sheet() ? Sheet()->Sheet()->width : 0; }
    QTreeWidgetItem* RowItem(int index) { return List().topLevelItem(index); }
    QAction* SheetAction() {
        for (QAction* action : List().actions())
            if (action->text() == u"计算过程") return action;
        return nullptr;
    }
};

TEST_F(SheetWindowTest, DoubleClickEnterOrMenuOpensTheSheetOfTheRow) {
    Calculate();
    QTreeWidget& list = List();
    ASSERT_EQ(Sheet(), nullptr) << "made only when first opened";

    // Double click on 2000 (the 15th row): the widget gets a click first,
    // then the double click, as from a real mouse.
    const QPoint row2000 = list.visualItemRect(RowItem(14)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, row2000);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, row2000);
    ASSERT_NE(Sheet(), nullptr);
    EXPECT_TRUE(Sheet()->isVisible());
    EXPECT_TRUE(Sheet()->isWindow());
    EXPECT_EQ(ShownWidth(), 2000);
    EXPECT_EQ(Sheet()->windowTitle(), u"计算过程：2000 mm");

    // Enter on the current row, once the window was closed by Escape.
    QTest::keyClick(Sheet()->findChild<QTextBrowser*>("SheetText"), Qt::Key_Escape);
    EXPECT_FALSE(Sheet()->isVisible());
    list.setCurrentItem(RowItem(0));
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_TRUE(Sheet()->isVisible());
    EXPECT_EQ(ShownWidth(), 600);

    Sheet()->close();
    list.setCurrentItem(RowItem(7));
    ASSERT_NE(SheetAction(), nullptr);
    EXPECT_EQ(list.contextMenuPolicy(), Qt::ActionsContextMenu);
    SheetAction()->trigger();
    EXPECT_TRUE(Sheet()->isVisible());
    EXPECT_EQ(ShownWidth(), 1300);
}

TEST_F(SheetWindowTest, FollowsTheCurrentRowAndKeepsTheLayoutChosen) {
    Calculate();
    List().setCurrentItem(RowItem(14));
    SheetAction()->trigger();
    auto& layouts = *Sheet()->findChild<QComboBox*>("SheetLayouts");
    ASSERT_EQ(layouts.count(), 8) << "the six of the design, then the two suggested";
    EXPECT_EQ(layouts.currentIndex(), 6) << "the suggested grade I bars first";
    EXPECT_EQ(layouts.itemText(3), u"II 级 1： 6@ 60");
    layouts.setCurrentIndex(4);

    List().setCurrentItem(RowItem(20));
    EXPECT_EQ(ShownWidth(), 2600);
    EXPECT_EQ(layouts.currentIndex(), 4);
    EXPECT_TRUE(Sheet()
                    ->findChild<QTextBrowser*>("SheetText")
                    ->toPlainText()
                    .contains(u"计算过程：条基宽度 b = 2600 mm"));

    // A closed sheet does not follow, and is not opened by moving.
    Sheet()->close();
    List().setCurrentItem(RowItem(3));
    EXPECT_FALSE(Sheet()->isVisible());
    EXPECT_EQ(ShownWidth(), 2600);
}

// The copy is the batch tool's sheet for the same inputs, byte for byte.
TEST_F(SheetWindowTest, CopyPutsTheSheetAsTextOnTheClipboard) {
    Box("Text3").setText(QStringLiteral("2030"));
    Calculate();
    List().setCurrentItem(RowItem(15));  // 2100, designed at 2130
    SheetAction()->trigger();
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(Sheet()->findChild<QPushButton*>("SheetCopy"), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toUtf8(),
              BatchToolOutput({"--width1", "2030", "--sheet", "2100"}));

    // 全部位数: every digit, shown and copied, as --exact writes it.
    Sheet()->findChild<QCheckBox*>("SheetExact")->setChecked(true);
    EXPECT_TRUE(
        Sheet()->findChild<QTextBrowser*>("SheetText")->toPlainText().contains(u"（逐步："));
    QTest::mouseClick(Sheet()->findChild<QPushButton*>("SheetCopy"), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toUtf8(),
              BatchToolOutput({"--width1", "2030", "--sheet", "2100", "--exact"}));
}

TEST_F(SheetWindowTest, NextRunKeepsTheWidthOrShowsWhereItFailed) {
    Calculate();
    List().setCurrentItem(RowItem(14));
    SheetAction()->trigger();

    Box("Text1").setText(QStringLiteral("500"));
    Calculate();
    EXPECT_EQ(ShownWidth(), 2000);
    EXPECT_EQ(Sheet()->Sheet()->section->h0, 650) << "the new run's design";
    EXPECT_EQ(List().currentItem(), RowItem(14));

    // A failed run: 2000 is still listed, and with no row chosen the sheet
    // shows the width that failed, in the warning's words.
    Box("Text3").setText(QStringLiteral("2050"));
    Calculate();
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(ShownWidth(), 2000);
    List().setCurrentItem(nullptr);
    EXPECT_EQ(ShownWidth(), 2200);
    const SheetSection& last = Sheet()->Sheet()->sections.back();
    EXPECT_EQ(last.heading, "计算中止");
    EXPECT_EQ(QString::fromStdString(last.lines.front()), warnings[0].split(u'\n').front());
    EXPECT_FALSE(Sheet()->findChild<QComboBox*>("SheetLayouts")->isEnabled()) << "nothing to draw";
}

}  // namespace
}  // namespace tavrel::testing
