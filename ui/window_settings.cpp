#include "window_settings.h"

#include <QSettings>
#include <QStandardPaths>

namespace tavrel::ui {
namespace {

constexpr char kRulesKey[] = "checks/rules";
constexpr char kBlindingKey[] = "checks/blindingLayer";
constexpr char kChecksGroup[] = "checks";
const QString kProjectKey = QStringLiteral(u"titleBlock/project");
const QString kMarkKey = QStringLiteral(u"titleBlock/mark");
const QString kDesignerKey = QStringLiteral(u"titleBlock/designer");
const QString kCheckerKey = QStringLiteral(u"titleBlock/checker");
const QString kApproverKey = QStringLiteral(u"titleBlock/approver");
const QString kOfficeKey = QStringLiteral(u"titleBlock/office");

}  // namespace

QString SettingsPath() {
    // Named outright, not after the program file, which may be renamed.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral(u"/tavrel/tavrel.conf");
}

CheckSettings LoadCheckSettings() {
    const QSettings settings(SettingsPath(), QSettings::IniFormat);
    CheckSettings loaded;
    const QByteArray key = settings.value(kRulesKey).toString().toUtf8();
    if (const auto rules = RuleSetFromKey(std::string_view(key.data(), std::size_t(key.size()))))
        loaded.rules = *rules;
    loaded.blindingLayer = settings.value(kBlindingKey, loaded.blindingLayer).toBool();
    return loaded;
}

void SaveCheckSettings(const CheckSettings& checks) {
    QSettings settings(SettingsPath(), QSettings::IniFormat);
    settings.setValue(kRulesKey, QString::fromUtf8(RuleSetKey(checks.rules)));
    settings.setValue(kBlindingKey, checks.blindingLayer);
}

void ForgetCheckSettings() { QSettings(SettingsPath(), QSettings::IniFormat).remove(kChecksGroup); }

document::TitleBlock LoadTitleBlock() {
    const QSettings settings(SettingsPath(), QSettings::IniFormat);
    return {settings.value(kProjectKey).toString(),
            settings.value(kMarkKey).toString(),
            settings.value(kDesignerKey).toString(),
            settings.value(kCheckerKey).toString(),
            {},
            settings.value(kApproverKey).toString(),
            settings.value(kOfficeKey).toString()};
}

void SaveTitleBlock(const document::TitleBlock& title) {
    QSettings settings(SettingsPath(), QSettings::IniFormat);
    settings.setValue(kProjectKey, title.project);
    settings.setValue(kMarkKey, title.mark);
    settings.setValue(kDesignerKey, title.designer);
    settings.setValue(kCheckerKey, title.checker);
    settings.setValue(kApproverKey, title.approver);
    settings.setValue(kOfficeKey, title.office);
}

}  // namespace tavrel::ui
