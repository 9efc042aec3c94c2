// The detailing checks' settings in the list's context menu: what they
// start as, that every choice is remembered, and that they change nothing
// the design shows.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <set>
#include <utility>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

#include <QClipboard>
#include <QGuiApplication>
#include "check_settings_menu.h"
#include "code_grades.h"
#include "project_info_dialog.h"
#include "project_settings.h"
#include "settings_keys.h"
#include "window_fixture.h"
#include "window_model.h"
#include "window_settings.h"

namespace tavrel::testing {
namespace {

class CheckSettingsTest : public WindowTest {
protected:
    QMenu& RulesMenu() { return *ActionOf(List(), u"构造检查规则"_qs).menu(); }
};

TEST_F(CheckSettingsTest, StartsWithTheRulesOnAndABlindingLayer) {
    QMenu& menu = RulesMenu();
    EXPECT_TRUE(ActionOf(menu, "GB 50007-2011").isChecked());
    EXPECT_FALSE(ActionOf(menu, u"不检查"_qs).isChecked());
    EXPECT_TRUE(ActionOf(menu, u"有垫层"_qs).isChecked());
    EXPECT_TRUE(ActionOf(menu, u"有垫层"_qs).isEnabled());
    EXPECT_EQ(ui::LoadCheckSettings(), CheckSettings{});
}

TEST_F(CheckSettingsTest, EveryChoiceIsRememberedForTheNextStart) {
    QMenu& menu = RulesMenu();
    ActionOf(menu, u"有垫层"_qs).trigger();
    EXPECT_EQ(ui::LoadCheckSettings(), (CheckSettings{RuleSet::Gb50007_2011, false}));

    ActionOf(menu, u"不检查"_qs).trigger();
    EXPECT_FALSE(ActionOf(menu, "GB 50007-2011").isChecked());
    // Without rules there is no cover to choose for.
    EXPECT_FALSE(ActionOf(menu, u"有垫层"_qs).isEnabled());
    EXPECT_EQ(ui::LoadCheckSettings(), (CheckSettings{RuleSet::None, false}));

    // A new window, as after a restart, opens with the same choices.
    ui::WindowModel restartedModel;
    ui::CheckSettingsMenu restarted(restartedModel);
    EXPECT_TRUE(ActionOf(restarted, u"不检查"_qs).isChecked());
    EXPECT_FALSE(ActionOf(restarted, u"有垫层"_qs).isChecked());
    EXPECT_EQ(restartedModel.Checks(), (CheckSettings{RuleSet::None, false}));
}

TEST_F(CheckSettingsTest, UnknownStoredValuesReadAsTheDefaults) {
    QSettings(ui::SettingsPath(), QSettings::IniFormat)
        .setValue(QStringLiteral("checks/rules"), QStringLiteral("GB 99999"));
    EXPECT_EQ(ui::LoadCheckSettings(), CheckSettings{});
}

// Each setting is declared once with what a missing line means; that
// meaning must be the default the code starts from, or a first start and a
// start with an emptied file would differ.
TEST(SettingsDeclaration, FallbacksAreTheCodesDefaults) {
    const auto fallback = [](const ui::SettingKey& key) {
        return QString::fromUtf16(key.fallback.data(), qsizetype(key.fallback.size()));
    };
    const auto text = [](std::string_view name) {
        return QString::fromUtf8(name.data(), qsizetype(name.size()));
    };
    const CurrentDesignSettings design;
    EXPECT_EQ(fallback(ui::setting::kRules), text(RuleSetKey(CheckSettings{}.rules)));
    EXPECT_EQ(fallback(ui::setting::kConcrete), text(InfoOf(design.concrete).name));
    EXPECT_EQ(fallback(ui::setting::kSteel), text(InfoOf(design.steel).name));
    EXPECT_EQ(fallback(ui::setting::kWallMaterial), text(InfoOf(design.wall).key));
    EXPECT_EQ(ui::SwitchValue(ui::setting::kBlindingLayer, std::nullopt),
              CheckSettings{}.blindingLayer);
    EXPECT_EQ(ui::SwitchValue(ui::setting::kInSheet, std::nullopt),
              ui::CurrentDesignChoice{}.inSheet);
    EXPECT_FALSE(ui::SwitchValue(ui::setting::kReopenLast, std::nullopt));

    std::set<std::pair<std::u16string_view, std::u16string_view>> keys;
    for (const ui::SettingKey& key : ui::kDeclaredSettings)
        EXPECT_TRUE(keys.insert({key.group, key.key}).second)
            << QString::fromUtf16(key.key.data(), qsizetype(key.key.size())).toStdString();
}

// One reading of an on/off line for every switch: the reopening of the last
// project once took only "true" as on, where the checks took "1" as well.
TEST(SettingsDeclaration, EverySwitchReadsTheSameWay) {
    const struct {
        std::optional<QString> line;
        bool on;
    } cases[] = {
        {u"true"_qs, true},   {u"1"_qs, true},  {u"yes"_qs, true}, {u"false"_qs, false},
        {u"FALSE"_qs, false}, {u"0"_qs, false}, {u""_qs, false},
    };
    for (const auto& c : cases) {
        for (const ui::SettingKey& key : ui::kDeclaredSettings) {
            if (key.type != ui::SettingType::Switch) continue;
            EXPECT_EQ(ui::SwitchValue(key, c.line), c.on) << c.line->toStdString();
        }
        ui::SaveSetting(ui::setting::kReopenLast.Group(), ui::setting::kReopenLast.Key(), c.line);
        EXPECT_EQ(ui::LoadReopenLastProject(), c.on) << c.line->toStdString();
    }
    for (const bool on : {true, false})
        EXPECT_EQ(ui::SwitchValue(ui::setting::kReopenLast, ui::SwitchText(on)), on);
    ui::SaveSetting(ui::setting::kReopenLast.Group(), ui::setting::kReopenLast.Key(), std::nullopt);
}

// A FIFO in the settings file's place once kept the window from opening
// for good; now the window opens with the defaults, and the first change
// that cannot be remembered says so, once.
struct FifoSettingsFile {
    FifoSettingsFile() {
        QDir().mkpath(QFileInfo(ui::SettingsPath()).absolutePath());
        QFile::remove(ui::SettingsPath());
        EXPECT_EQ(::mkfifo(QFile::encodeName(ui::SettingsPath()).constData(), 0600), 0);
    }
    ~FifoSettingsFile() { QFile::remove(ui::SettingsPath()); }
};

class FifoSettingsTest : private FifoSettingsFile, public CheckSettingsTest {};

TEST_F(FifoSettingsTest, WindowOpensWithTheDefaultsAndSaysOnceThatNothingIsKept) {
    EXPECT_TRUE(ActionOf(RulesMenu(), "GB 50007-2011").isChecked());
    ActionOf(RulesMenu(), u"不检查"_qs).trigger();
    ActionOf(RulesMenu(), u"GB 50007-2011"_qs).trigger();
    ASSERT_EQ(warnings.size(), 1) << warnings.join(u'\n').toStdString();
    EXPECT_TRUE(warnings[0].startsWith(u"设置无法保存，下次启动时不会记住：不是普通文件"_qs))
        << warnings[0].toStdString();
    EXPECT_TRUE(QFileInfo(ui::SettingsPath()).exists());
    EXPECT_FALSE(QFileInfo(ui::SettingsPath()).isFile()) << "still the FIFO";
}

// The checks stand beside the design: the list and its copy are the batch
// tool's whatever the settings say.
TEST_F(CheckSettingsTest, ListIsTheSameWithChecksOnAndOff) {
    const QByteArray expected = BatchToolOutput({"--list"});
    QMenu& menu = RulesMenu();
    for (const QString& choice : {u"有垫层"_qs, u"不检查"_qs, u"GB 50007-2011"_qs}) {
        ActionOf(menu, choice).trigger();
        Calculate();
        List().clearSelection();
        List().actions().at(0)->trigger();  // 复制
        EXPECT_EQ(QGuiApplication::clipboard()->text().toUtf8(), expected) << choice.toStdString();
    }
}

}  // namespace
}  // namespace tavrel::testing
