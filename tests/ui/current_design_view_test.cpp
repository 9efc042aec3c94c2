// The design to today's codes in the calculation sheet window: its tab,
// worked only once it is looked at, the sheet's section when asked for, and
// the settings menu, remembered and shared with the list's context menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QBrush>
#include <QClipboard>
#include <QComboBox>
#include <QFont>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeView>

#include "current_design_view.h"
#include "sheet_window.h"
#include "window_fixture.h"
#include "window_settings.h"

namespace tavrel::testing {
namespace {

constexpr int kTab = 2;

class CurrentDesignViewTest : public WindowTest {
protected:
    // An item of the settings menu's submenu `setting`, or of the menu itself.
    static QAction& SettingsItem(const ui::SheetWindow& sheet, const QString& setting,
                                 const QString& text = {}) {
        QMenu& menu = *sheet.findChild<QToolButton*>("SheetCurrentDesignSettings")->menu();
        if (text.isEmpty()) return ActionOf(menu, setting);
        return ActionOf(*ActionOf(menu, setting).menu(), text);
    }
    static QByteArray Copied(const ui::SheetWindow& sheet) {
        QTest::mouseClick(sheet.findChild<QPushButton*>("SheetCopy"), Qt::LeftButton);
        return QGuiApplication::clipboard()->text().toUtf8();
    }
};

TEST_F(CurrentDesignViewTest, TabIsWorkedWhenSeenAndLeadsToTheSheet) {
    ui::SheetWindow& sheet = OpenSheet(7);
    auto& tabs = *sheet.findChild<QTabWidget*>("SheetTabs");
    EXPECT_EQ(tabs.tabText(kTab), u"现行规范设计");
    // Opening the sheet does nothing for a tab nobody looks at.
    EXPECT_EQ(sheet.findChild<ui::CurrentDesignView*>(), nullptr);

    tabs.setCurrentIndex(kTab);
    QTreeView& table = sheet.findChild<ui::CurrentDesignView*>()->Table();
    ASSERT_EQ(RowCount(table), 35);
    EXPECT_EQ(CurrentLine(table), "1300") << "it follows the sheet's row";
    // The worked example: C10@170 (462 mm²/m), C8@300.
    EXPECT_EQ(CellText(table, 7, 8), "C10@170");
    EXPECT_EQ(Copied(sheet), BatchToolOutput({"--current-design"}));

    ExpectEnterLeadsToTheSheetOf2500(table, sheet);
}

// q = 300: 1800 and 1900 mm are raised from 300 to 350 mm (V_s = 300 × 0.83
// = 249 > 224.9 at 1900); their height and note stand out in red.
TEST_F(CurrentDesignViewTest, RaisedHeightsAndNotesAreMarked) {
    Box("Text1").setText("300");
    ui::SheetWindow& sheet = OpenSheet(13);
    sheet.findChild<QTabWidget*>("SheetTabs")->setCurrentIndex(kTab);
    QTreeView& table = sheet.findChild<ui::CurrentDesignView*>()->Table();
    EXPECT_EQ(CellText(table, 13, 0), "1900");
    EXPECT_EQ(CellText(table, 13, 1), u"350（原 300）");
    EXPECT_EQ(CellColour(table, 13, 1), QColor(Qt::red));
    EXPECT_TRUE(table.model()->index(13, 1).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(CellText(table, 13, 11), u"条基高度应加大至 350 mm");
    EXPECT_EQ(CellColour(table, 13, 11), QColor(Qt::red));
    // 600: V_s = 300 × 0.18 = 54
    EXPECT_NE(CellColour(table, 0, 1), QColor(Qt::red));
    EXPECT_FALSE(table.model()->index(0, 1).data(Qt::FontRole).value<QFont>().bold());
}

TEST_F(CurrentDesignViewTest, SettingsApplyAtOnceAndAreRemembered) {
    ui::SheetWindow& sheet = OpenSheet(7);
    EXPECT_FALSE(SheetText(sheet).contains(u"按现行规范设计"))
        << "the sheet reads as it always has";
    auto& tabs = *sheet.findChild<QTabWidget*>("SheetTabs");
    tabs.setCurrentIndex(kTab);
    QTreeView& table = sheet.findChild<ui::CurrentDesignView*>()->Table();

    SettingsItem(sheet, u"钢筋"_qs, u"HPB300"_qs).trigger();
    EXPECT_EQ(CellText(table, 7, 8), "A10@170");
    // Without blinding the cover is 70: h0 = 300 − 70 − 5 = 225.
    ActionOf(*ActionOf(List(), u"构造检查规则"_qs).menu(), u"有垫层"_qs).trigger();
    EXPECT_EQ(CellText(table, 7, 2), "225");
    EXPECT_EQ(Copied(sheet),
              BatchToolOutput({"--current-design", "--steel", "HPB300", "--no-blinding"}));

    SettingsItem(sheet, u"计算过程中列出现行规范设计"_qs).trigger();
    tabs.setCurrentIndex(0);
    // The drawing offers the bars and, unless a layout was picked, draws them.
    auto& layouts = *sheet.findChild<QComboBox*>("SheetLayouts");
    EXPECT_EQ(layouts.itemText(layouts.count() - 1), u"现行规范：A10@170");
    EXPECT_EQ(layouts.currentIndex(), layouts.count() - 1);
    EXPECT_TRUE(SheetText(sheet).contains(
        u"十、按现行规范设计（GB 50007-2011、GB 50010-2010（2015 年版））"));
    EXPECT_EQ(Copied(sheet), BatchToolOutput({"--sheet", "1300", "--current-design", "--steel",
                                              "HPB300", "--no-blinding"}));

    // The list's menu shows the same choice, and the choice is remembered.
    QMenu& listMenu = *ActionOf(List(), u"现行规范设计设置"_qs).menu();
    EXPECT_TRUE(ActionOf(*ActionOf(listMenu, u"钢筋"_qs).menu(), u"HPB300"_qs).isChecked());
    const ui::CurrentDesignChoice remembered = ui::LoadCurrentDesignChoice();
    EXPECT_EQ(remembered.settings.steel, SteelGrade::HPB300);
    EXPECT_TRUE(remembered.inSheet);
}

// What the settings file holds, read back: known values as written, the rest
// as the defaults (C25, HRB400, brick, the least cover, no section).
TEST_F(CurrentDesignViewTest, StoredValuesReadBackOrAsTheDefaults) {
    const struct {
        const char* name;
        std::vector<std::pair<const char*, const char*>> stored;
        ui::CurrentDesignChoice expected;
    } cases[] = {
        {"every setting",
         {{"concrete", "C40"},
          {"steel", "HRB500"},
          {"wallMaterial", "concrete"},
          {"clearCover", "55"},
          {"inSheet", "true"}},
         {{ConcreteGrade::C40, SteelGrade::HRB500, WallMaterial::Concrete, 55}, true}},
        {"grades no longer in the tables",
         {{"concrete", "C12"}, {"steel", "HRB335"}, {"wallMaterial", "stone"}},
         {}},
        {"a cover that is no length", {{"clearCover", "-40"}, {"inSheet", "0"}}, {}},
        {"a cover beyond any footing", {{"clearCover", "1e300"}}, {}},
        {"the largest cover",
         {{"clearCover", "150"}},
         {{ConcreteGrade::C25, SteelGrade::HRB400, WallMaterial::Brick, 150}}},
    };
    for (const auto& c : cases) {
        ui::ForgetCurrentDesignChoice();
        for (const auto& [key, value] : c.stored)
            ui::SaveSetting(u"currentDesign"_qs, QString::fromUtf8(key), QString::fromUtf8(value));
        EXPECT_EQ(ui::LoadCurrentDesignChoice(), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace tavrel::testing
