// The calculation sheet window: how the list opens it, that it follows the
// list, and what it copies.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>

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

// In a narrow window each formula breaks only before an "=", and Qt breaks
// nothing further; widening the window joins lines again.
TEST_F(SheetWindowTest, NarrowPaneBreaksFormulasOnlyAtEquals) {
    Calculate();
    List().setCurrentItem(RowItem(7));  // 1300
    SheetAction()->trigger();
    auto& text = *Sheet()->findChild<QTextBrowser*>("SheetText");
    const auto blocks = [&] {
        QStringList shown;
        for (QTextBlock block = text.document()->begin(); block.isValid(); block = block.next()) {
            // The lines, not the headings, which wrap as text does.
            if (block.blockFormat().nonBreakableLines()) {
                EXPECT_LE(block.layout()->lineCount(), 1)
                    << block.text().toStdString() << " in " << text.viewport()->width();
            }
            shown << block.text();
        }
        return shown;
    };
    const int character = Sheet()->fontMetrics().averageCharWidth();
    Sheet()->resize(character * 160, Sheet()->height());
    const qsizetype wide = blocks().size();
    // "d1 = 2 × (取整(0.5 × d150) − 1) = 2 × (取整(3.8) − 1) = 4 mm" of 七、
    // fits a wide pane whole.
    EXPECT_TRUE(blocks().contains(u"d1 = 2 × (取整(0.5 × d150) − 1) = 2 × (取整(3.8) − 1) = 4 mm"));

    // The text pane about 60 characters wide, beside the drawing.
    Sheet()->resize(character * 160 - (text.viewport()->width() - character * 60),
                    Sheet()->height());
    const QStringList narrow = blocks();
    EXPECT_GT(narrow.size(), wide);
    // The formula of 七、, in pieces that each start with "=" after the
    // first, and nothing lost between them.
    const QString formula = u"d1 = 2 × (取整(0.5 × d150) − 1) = 2 × (取整(3.8) − 1) = 4 mm"_qs;
    qsizetype at = 0;
    while (at < narrow.size() && !(formula.startsWith(narrow[at]) && narrow[at] != formula)) ++at;
    ASSERT_LT(at, narrow.size()) << narrow.join(u'\n').toStdString();
    QString joined = narrow[at];
    while (joined.size() < formula.size() && at + 1 < narrow.size() &&
           narrow[at + 1].startsWith(u"= "))
        joined += u' ' + narrow[++at];
    EXPECT_EQ(joined, formula);
    for (const QString& block : narrow) EXPECT_FALSE(block.startsWith(u"m")) << "a split unit";

    Sheet()->resize(character * 160, Sheet()->height());
    EXPECT_LT(blocks().size(), narrow.size());
}

// Tab goes as the eye does: the text, 配筋, the tabs, then the buttons left
// to right, ending with 复制.
TEST_F(SheetWindowTest, TabOrderFollowsTheScreen) {
    Calculate();
    List().setCurrentItem(RowItem(7));
    SheetAction()->trigger();
    QStringList order;
    QWidget* widget = Sheet()->findChild<QTextBrowser*>("SheetText");
    do {
        if (widget->isVisible() && (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy())
            order << (widget->objectName().isEmpty()
                          ? QString::fromUtf8(widget->metaObject()->className())
                          : widget->objectName());
        widget = widget->nextInFocusChain();
    } while (widget != Sheet()->findChild<QTextBrowser*>("SheetText"));
    ASSERT_GE(order.size(), 5) << order.join(u' ').toStdString();
    EXPECT_EQ(order.mid(0, 3),
              QStringList({u"SheetText"_qs, u"SheetLayouts"_qs, u"qt_tabwidget_tabbar"_qs}))
        << order.join(u' ').toStdString();
    EXPECT_EQ(order.mid(3, 3), QStringList({u"SheetCheckRules"_qs, u"SheetCurrentDesignSettings"_qs,
                                            u"SheetExact"_qs}));
    EXPECT_EQ(order.back(), u"SheetCopy") << order.join(u' ').toStdString();

    // An overview's table, made when its tab first comes to the front, is
    // reached right after the tabs and before the buttons; the other
    // overview's, made later, too.
    // From the sheet's text, the tab coming to the front hands the focus on
    // to its table, as it does to a page that was there all along.
    Sheet()->findChild<QTextBrowser*>("SheetText")->setFocus();
    const auto afterTabs = [&](int tab) {
        Sheet()->findChild<QTabWidget*>("SheetTabs")->setCurrentIndex(tab);
        const QWidget* focused = Sheet()->focusWidget();
        EXPECT_EQ(focused ? focused->objectName() : QString(),
                  tab == 1 ? u"CheckOverview"_qs : u"CurrentDesignOverview"_qs);
        QStringList names;
        QWidget* widget = Sheet()->findChild<QTabBar*>("qt_tabwidget_tabbar");
        while (names.size() < 2) {
            widget = widget->nextInFocusChain();
            if (widget->isVisible() && (widget->focusPolicy() & Qt::TabFocus))
                names << widget->objectName();
        }
        return names;
    };
    EXPECT_EQ(afterTabs(2), QStringList({u"CurrentDesignOverview"_qs, u"SheetCheckRules"_qs}));
    EXPECT_EQ(afterTabs(1), QStringList({u"CheckOverview"_qs, u"SheetCheckRules"_qs}));
}

}  // namespace
}  // namespace tavrel::testing
