// Every line the window keeps in its settings file, declared once: its
// group, its key, what kind of value it holds and what a missing or
// unreadable line stands for. The readers and writers of window_settings,
// the recent projects and the loads window take their keys from here; two
// groups follow a table of their own: the title block's one key per field
// of kTitleFields, the loads window's one number per field of kLoadFields,
// named after the field's batch option.
#pragma once

#include <optional>
#include <string_view>

#include <QString>

namespace tavrel::ui {

enum class SettingType {
    Text,    // a name, kept exactly as typed
    Switch,  // on or off (SwitchValue)
    Number,  // a decimal number
    Choice,  // the key of one entry of a fixed list (a grade, a rule set, a soil)
    Path,    // a file's path
};

struct SettingKey {
    std::u16string_view group;
    std::u16string_view key;
    SettingType type;
    // What a missing, empty or unreadable line means, as the file would hold
    // it; empty for "nothing" (no name, no path, the code's own default).
    std::u16string_view fallback;

    QString Group() const { return QString::fromUtf16(group.data(), qsizetype(group.size())); }
    QString Key() const { return QString::fromUtf16(key.data(), qsizetype(key.size())); }
};

namespace setting {
// The detailing checks (构造检查规则).
inline constexpr SettingKey kRules{u"checks", u"rules", SettingType::Choice, u"gb50007-2011"};
inline constexpr SettingKey kBlindingLayer{u"checks", u"blindingLayer", SettingType::Switch,
                                           u"true"};
// The title block (项目信息): one Text per field of kTitleFields but the
// date, under the field's key, none by default.
inline constexpr std::u16string_view kTitleGroup = u"titleBlock";
// The design to today's codes (现行规范设计设置).
inline constexpr SettingKey kConcrete{u"currentDesign", u"concrete", SettingType::Choice, u"C25"};
inline constexpr SettingKey kSteel{u"currentDesign", u"steel", SettingType::Choice, u"HRB400"};
inline constexpr SettingKey kWallMaterial{u"currentDesign", u"wallMaterial", SettingType::Choice,
                                          u"brick"};
// Empty: the clear cover the design takes by itself.
inline constexpr SettingKey kClearCover{u"currentDesign", u"clearCover", SettingType::Number, u""};
inline constexpr SettingKey kInSheet{u"currentDesign", u"inSheet", SettingType::Switch, u"false"};
// Projects: the recent ones as recent1 … recent5, one path each.
inline constexpr SettingKey kRecentProject{u"projects", u"recent", SettingType::Path, u""};
inline constexpr SettingKey kReopenLast{u"projects", u"reopenLast", SettingType::Switch, u"false"};
// 由荷载确定宽度…: the soil row (empty: the first of Table 5.2.4's rows);
// its group holds one number per load field as well.
inline constexpr SettingKey kSoil{u"loads", u"soil", SettingType::Choice, u""};
}  // namespace setting

// Every declared key, for the tests and for forgetting a group whole.
inline constexpr SettingKey kDeclaredSettings[] = {
    setting::kRules,        setting::kBlindingLayer, setting::kConcrete, setting::kSteel,
    setting::kWallMaterial, setting::kClearCover,    setting::kInSheet,  setting::kRecentProject,
    setting::kReopenLast,   setting::kSoil,
};

// The one reading of an on/off line: "false", "0" and an empty line are
// off, anything else on; a missing line is the key's fallback.
bool SwitchValue(const SettingKey& key, const std::optional<QString>& text);
// How a switch is written.
QString SwitchText(bool on);

}  // namespace tavrel::ui
