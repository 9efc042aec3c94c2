// The detailing checks' settings in the list's context menu: what they
// start as, that every choice is remembered, and that they change nothing
// the design shows.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QSettings>

#include "check_settings_menu.h"
#include "project_info_dialog.h"
#include <QClipboard>
#include <QGuiApplication>
#include "window_fixture.h"

namespace tavrel::testing {
namespace {

class CheckSettingsTest : public WindowTest {
protected:
    QMenu& RulesMenu() {
        for (QAction* action : List().actions())
            if (action->menu() && action->text() == u"构造检查规则") return *action->menu();
        throw std::runtime_error("no 构造检查规则 in the list's context menu");
    }
    static QAction& Item(QMenu& menu, const QString& text) {
        for (QAction* action : menu.actions())
            if (action->text() == text) return *action;
        throw std::runtime_error("no menu item " + text.toStdString());
    }
};

TEST_F(CheckSettingsTest, StartsWithTheRulesOnAndABlindingLayer) {
    QMenu& menu = RulesMenu();
    EXPECT_TRUE(Item(menu, "GB 50007-2011").isChecked());
    EXPECT_FALSE(Item(menu, u"不检查"_qs).isChecked());
    EXPECT_TRUE(Item(menu, u"有垫层"_qs).isChecked());
    EXPECT_TRUE(Item(menu, u"有垫层"_qs).isEnabled());
    EXPECT_EQ(ui::LoadCheckSettings(), CheckSettings{});
}

TEST_F(CheckSettingsTest, EveryChoiceIsRememberedForTheNextStart) {
    QMenu& menu = RulesMenu();
    Item(menu, u"有垫层"_qs).trigger();
    EXPECT_EQ(ui::LoadCheckSettings(), (CheckSettings{RuleSet::Gb50007_2011, false}));

    Item(menu, u"不检查"_qs).trigger();
    EXPECT_FALSE(Item(menu, "GB 50007-2011").isChecked());
    // Without rules there is no cover to choose for.
    EXPECT_FALSE(Item(menu, u"有垫层"_qs).isEnabled());
    EXPECT_EQ(ui::LoadCheckSettings(), (CheckSettings{RuleSet::None, false}));

    // A new window, as after a restart, opens with the same choices.
    ui::CheckSettingsMenu restarted;
    EXPECT_TRUE(Item(restarted, u"不检查"_qs).isChecked());
    EXPECT_FALSE(Item(restarted, u"有垫层"_qs).isChecked());
    EXPECT_EQ(restarted.Settings(), (CheckSettings{RuleSet::None, false}));
}

TEST_F(CheckSettingsTest, UnknownStoredValuesReadAsTheDefaults) {
    QSettings(ui::SettingsPath(), QSettings::IniFormat)
        .setValue(QStringLiteral("checks/rules"), QStringLiteral("GB 99999"));
    EXPECT_EQ(ui::LoadCheckSettings(), CheckSettings{});
}

// The checks stand beside the design: the list and its copy are the batch
// tool's whatever the settings say.
TEST_F(CheckSettingsTest, ListIsTheSameWithChecksOnAndOff) {
    const QByteArray expected = BatchToolOutput({"--list"});
    QMenu& menu = RulesMenu();
    for (const QString& choice : {u"有垫层"_qs, u"不检查"_qs, u"GB 50007-2011"_qs}) {
        Item(menu, choice).trigger();
        Calculate();
        List().clearSelection();
        List().actions().at(0)->trigger();  // 复制
        EXPECT_EQ(QGuiApplication::clipboard()->text().toUtf8(), expected) << choice.toStdString();
    }
}

}  // namespace
}  // namespace tavrel::testing
