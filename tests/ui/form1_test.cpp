// Form1 as the engineer meets it: what it shows on opening, where every
// control stands, how the keyboard moves and what Calculate lists.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QStatusBar>
#include <QTimer>

#include "window_fixture.h"

namespace tavrel::testing {
namespace {

using namespace Qt::Literals::StringLiterals;

using Form1Test = WindowTest;

TEST_F(Form1Test, OpensWithTheInitialTextsAndAnEmptyList) {
    const struct {
        const char* name;
        const char* text;
    } boxes[] = {{"Text1", "100"},  {"Text2", "240"},  {"Text3", "2000"},
                 {"Text4", "300"},  {"Text5", "3000"}, {"Text6", "350"},
                 {"Text7", "4000"}, {"Text8", "400"},  {"Text10", "50"}};
    for (const auto& box : boxes) EXPECT_EQ(Box(box.name).text(), box.text) << box.name;

    const struct {
        const char* name;
        const char* caption;
    } captions[] = {{"Label1", "基底净反力(KN/M*M)"},
                    {"Label2", "砌体宽度(mm)"},
                    {"Label3", "宽度内条基高度"},
                    {"Label4", "保护层"}};
    for (const auto& label : captions)
        EXPECT_EQ(Find<QLabel>(label.name).text(), QString::fromUtf8(label.caption)) << label.name;
    EXPECT_EQ(Find<QPushButton>("Command1").text(), u"计算");
    EXPECT_EQ(Find<QPushButton>("Command3").text(), u"退出");
    EXPECT_EQ(form.windowTitle(), "Tavrel");

    const QCheckBox& check = Find<QCheckBox>("Check1");
    EXPECT_EQ(check.text(), u"结果存盘");
    EXPECT_EQ(check.checkState(), Qt::Unchecked);
    EXPECT_FALSE(check.isTristate());

    const QStringList headers = {"L", "I", "II", "Ho", "ASI", "ASI", "ASI", "ASII", "ASII", "ASII"};
    QTreeWidget& list = List();
    ASSERT_EQ(list.columnCount(), headers.size());
    for (int column = 0; column < headers.size(); ++column) {
        EXPECT_EQ(list.headerItem()->text(column), headers[column]);
        EXPECT_TRUE(list.header()->defaultAlignment() & Qt::AlignLeft);
    }
    EXPECT_EQ(list.topLevelItemCount(), 0);
    EXPECT_TRUE(warnings.isEmpty());
}

TEST_F(Form1Test, StatusBarShowsDateTimeAndWelcome) {
    const auto& bar = Find<QStatusBar>("StatusBar1");
    const QString date = bar.findChild<QLabel*>("Panel1")->text();
    const QString time = bar.findChild<QLabel*>("Panel2")->text();
    // Either side of midnight is today for this test.
    const QDate today = QDate::currentDate();
    EXPECT_TRUE(date == QLocale::system().toString(today, QLocale::ShortFormat) ||
                date == QLocale::system().toString(today.addDays(-1), QLocale::ShortFormat))
        << date.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]$"))
                    .match(time)
                    .hasMatch())
        << time.toStdString();
    EXPECT_EQ(bar.findChild<QLabel*>("Panel3")->text(),
              QStringLiteral(u"欢迎访问[Morlenda] http://www.example.org/"));
}

TEST_F(Form1Test, FocusStartsOnCalculateAndTabsInLayoutOrder) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "Command1");

    QStringList visited;
    for (int i = 0; i < 13; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(visited,
              QStringList({"Command3", "Text1", "Text2", "Text3", "Text4", "Text5", "Text6",
                           "Text7", "Text8", "Text10", "ListView1", "Check1", "Command1"}));
}

// Enter and Space press the focused button; Enter anywhere else presses
// nothing, since neither button is the window's default.
TEST_F(Form1Test, KeysPressOnlyTheFocusedButton) {
    QTest::keyClick(&Box("Text1"), Qt::Key_Return);
    QTest::keyClick(&Box("Text1"), Qt::Key_Escape);
    EXPECT_EQ(List().topLevelItemCount(), 0);
    EXPECT_TRUE(form.isVisible());

    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        List().clear();
        QTest::keyClick(&Find<QPushButton>("Command1"), key);
        EXPECT_EQ(List().topLevelItemCount(), 35) << "key " << key;
    }
}

// F5 and Ctrl+Enter (either Enter key) run 计算 from a box; plain Enter
// there still runs nothing.
TEST_F(Form1Test, F5AndCtrlEnterRunFromAnyBox) {
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {
        {"F5", Qt::Key_F5, Qt::NoModifier},
        {"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier},
        {"Ctrl+Enter on the keypad", Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier}};
    for (const auto& k : keys) {
        List().clear();
        Box("Text8").setFocus();
        QTest::keyClick(&Box("Text8"), k.key, k.modifiers);
        EXPECT_EQ(List().topLevelItemCount(), 35) << k.name;
    }
}

// Shift+F10 opens the list's context menu at the current row, as the Menu
// key does; the menu offers what a right click offers.
TEST_F(Form1Test, ShiftF10OpensTheListsContextMenu) {
    Calculate();
    List().setFocus();
    List().setCurrentItem(List().topLevelItem(3));
    QStringList offered;
    QTimer::singleShot(50, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (const QAction* action : menu->actions())
                if (!action->isSeparator()) offered << action->text();
            menu->close();
        }
    });
    QTest::keyClick(&List(), Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_FALSE(offered.isEmpty()) << "no menu opened";
    QStringList expected;
    for (const QAction* action : List().actions())
        if (!action->isSeparator()) expected << action->text();
    EXPECT_EQ(offered, expected);
}

TEST_F(Form1Test, DefaultRunListsThirtyFiveRows) {
    Calculate();
    const QList<QStringList> rows = Rows();
    ASSERT_EQ(rows.size(), 35);
    for (int i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i][0], QString::number(600 + 100 * i));
    EXPECT_EQ(Row("600"), QStringList({"600", "34", "23", "250", " 6-300", " 6-300", " 6-300",
                                       " 6-300", " 6-300", " 6-300"}));
    EXPECT_EQ(Row("1300"), QStringList({"1300", "297", "201", "250", " 6@ 90", " 8@ 160",
                                        " 10@ 260", " 6@ 140", " 8@ 250", " 6-300"}));
    EXPECT_TRUE(warnings.isEmpty());
    EXPECT_TRUE(dialogSettings.empty()) << "no dialog without the save box";

    Calculate();
    EXPECT_EQ(Rows(), rows) << "a second run starts from an empty list";
}

// Rows listed before a failure stay; a failure before the first row leaves
// the list empty although the run before had filled it.
TEST_F(Form1Test, FailedRunWarnsAndKeepsWhatWasListed) {
    const struct {
        const char* name;
        const char* text3;
        int rows;
        const char* widthInWarning;
    } cases[] = {
        {"range pass fails at 400 mm", "400", 0, "400 mm"},
        {"row pass meets the undesigned 2200 mm", "2050", 16, "2200 mm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Box("Text3").setText(QStringLiteral("2000"));
        Calculate();
        ASSERT_EQ(List().topLevelItemCount(), 35);

        Box("Text3").setText(QString::fromLatin1(c.text3));
        Calculate();
        EXPECT_EQ(List().topLevelItemCount(), c.rows);
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_TRUE(warnings[0].contains(QString::fromLatin1(c.widthInWarning)))
            << warnings[0].toStdString();
        warnings.clear();
    }

    Box("Text3").setText(QStringLiteral("2000"));
    Calculate();
    EXPECT_EQ(List().topLevelItemCount(), 35) << "the window stays usable";
    EXPECT_TRUE(warnings.isEmpty());
}

// A box read as 0 is named by its caption after the run, in the one
// warning that also tells a failure, which such a box often causes.
TEST_F(Form1Test, BoxesWithoutANumberAreNamedInOneWarning) {
    const struct {
        const char* name;
        std::vector<std::pair<const char*, QString>> texts;
        QStringList says;
        bool failed;
    } cases[] = {
        {"number with a unit", {{"Text1", u"100kN"_s}}, {}, false},
        {"full-width digits",
         {{"Text4", u"３００"_s}},
         {u"第1段条基高度（全角数字不能识别，请改用半角数字）"_s},
         false},
        {"empty and letters",
         {{"Text2", u""_s}, {"Text10", u"abc"_s}},
         {u"已按 0 计算"_s, u"砌体宽度"_s, u"保护层"_s},
         false},
        {"empty range width, which fails the run",
         {{"Text3", u" "_s}},
         {u"计算中止"_s, u"条基宽度：0 mm"_s, u"已按 0 计算"_s, u"第1段宽度上限"_s},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const InputBoxInfo& info : kInputBoxes)
            Box(std::string(info.name).c_str()).setText(QString::fromUtf8(info.initialText));
        for (const auto& [box, text] : c.texts) Box(box).setText(text);
        warnings.clear();

        Calculate();

        ASSERT_EQ(warnings.size(), c.says.isEmpty() ? 0 : 1);
        for (const QString& part : c.says)
            EXPECT_TRUE(warnings[0].contains(part)) << warnings[0].toStdString();
        EXPECT_EQ(List().topLevelItemCount() == 0, c.failed);
    }
}

TEST_F(Form1Test, SaveBoxTogglesBetweenTwoStates) {
    TickSaveBox();
    EXPECT_EQ(Find<QCheckBox>("Check1").checkState(), Qt::Checked);
    TickSaveBox();
    EXPECT_EQ(Find<QCheckBox>("Check1").checkState(), Qt::Unchecked);
}

TEST_F(Form1Test, CopyPutsRowsOnTheClipboardInListOrder) {
    Calculate();
    QTreeWidget& list = List();
    QClipboard& clipboard = *QGuiApplication::clipboard();

    // Nothing selected: the whole table, exactly as the batch tool lists it.
    clipboard.clear();
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard.text().toUtf8(), BatchToolOutput({"--list"}));

    // Selected in reverse, copied in list order.
    list.clearSelection();
    list.topLevelItem(7)->setSelected(true);  // 1300
    list.topLevelItem(0)->setSelected(true);  // 600
    // 复制 comes first in the context menu.
    const QList<QAction*> actions = list.actions();
    EXPECT_EQ(list.contextMenuPolicy(), Qt::ActionsContextMenu);
    ASSERT_FALSE(actions.isEmpty());
    EXPECT_EQ(actions[0]->text(), u"复制");
    actions[0]->trigger();
    EXPECT_EQ(clipboard.text(),
              "L\tI\tII\tHo\tASI\tASI\tASI\tASII\tASII\tASII\n"
              "600\t34\t23\t250\t 6-300\t 6-300\t 6-300\t 6-300\t 6-300\t 6-300\n"
              "1300\t297\t201\t250\t 6@ 90\t 8@ 160\t 10@ 260\t 6@ 140\t 8@ 250\t 6-300\n");

    // Ctrl+C in a box copies the box's own text, not the table.
    QLineEdit& box = Box("Text1");
    box.setFocus();
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard.text(), "100");
}

// Right after a run the focus is still on 计算; Ctrl+C there copies the
// table, as everywhere outside a text box.
TEST_F(Form1Test, CtrlCOnCalculateCopiesTheRows) {
    QPushButton& calculate = Find<QPushButton>("Command1");
    calculate.setFocus();
    QTest::keyClick(&calculate, Qt::Key_Space);
    ASSERT_EQ(QApplication::focusWidget(), &calculate);
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&calculate, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toUtf8(), BatchToolOutput({"--list"}));
}

// What a screen reader says: every box its caption with range and width or
// height, and its unit; buttons, save box and list what they do.
TEST_F(Form1Test, ControlsTellScreenReadersWhatTheyHold) {
    const struct {
        const char* name;
        const char* accessibleName;
        const char* unit;
    } boxes[] = {{"Text1", "基底净反力", "kN/m²"}, {"Text2", "砌体宽度", "mm"},
                 {"Text10", "保护层", "mm"},       {"Text3", "第1段宽度上限", "mm"},
                 {"Text4", "第1段条基高度", "mm"}, {"Text5", "第2段宽度上限", "mm"},
                 {"Text6", "第2段条基高度", "mm"}, {"Text7", "第3段宽度上限", "mm"},
                 {"Text8", "第3段条基高度", "mm"}};
    for (const auto& box : boxes) {
        const QLineEdit& edit = Box(box.name);
        EXPECT_EQ(edit.accessibleName(), QString::fromUtf8(box.accessibleName)) << box.name;
        EXPECT_TRUE(edit.accessibleDescription().endsWith(QString::fromUtf8(box.unit)))
            << box.name << ": " << edit.accessibleDescription().toStdString();
        // The tooltip a sighted user gets before a run says the same.
        EXPECT_EQ(edit.toolTip(), edit.accessibleDescription()) << box.name;
        EXPECT_TRUE(edit.toolTip().startsWith(QString::fromUtf8(box.accessibleName)));
    }
    // The values that work: a range's upper width on the 100 mm grid, up to 8500.
    EXPECT_TRUE(Box("Text7").toolTip().contains(u"100 的整数倍"_s));
    EXPECT_TRUE(Box("Text7").toolTip().contains(u"8500"_s));
    for (const char* name : {"Command1", "Command3", "Check1", "ListView1"}) {
        const QWidget& control = Find<QWidget>(name);
        EXPECT_FALSE(control.accessibleName().isEmpty()) << name;
        EXPECT_FALSE(control.accessibleDescription().isEmpty()) << name;
    }
}

TEST_F(Form1Test, ExitClosesAtOnceWithoutAsking) {
    Box("Text1").setText(QStringLiteral("123"));
    QTest::mouseClick(&Find<QPushButton>("Command3"), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(Form1Test, IconIsSixteenPixelsInSixteenColours) {
    const QImage icon = form.windowIcon().pixmap(16, 16).toImage();
    ASSERT_EQ(icon.size(), QSize(16, 16));
    QSet<QRgb> colours;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) colours.insert(icon.pixel(x, y));
    EXPECT_LE(colours.size(), 16);

    // The installed icon is the same picture as the window's.
    QImage installed(QStringLiteral(TAVREL_ICON_PNG));
    ASSERT_FALSE(installed.isNull());
    ASSERT_EQ(installed.size(), icon.size());
    int differing = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) differing += installed.pixel(x, y) != icon.pixel(x, y);
    EXPECT_EQ(differing, 0) << "pixels differ between ui/tavrel.png and ui/tavrel.xpm";
}

}  // namespace
}  // namespace tavrel::testing
