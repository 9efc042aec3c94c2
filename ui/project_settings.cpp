#include "project_settings.h"

#include <QSettings>

#include "window_settings.h"

namespace tavrel::ui {
namespace {

const QString kRecentKey = QStringLiteral(u"projects/recent");
const QString kReopenKey = QStringLiteral(u"projects/reopenLast");

}  // namespace

QStringList LoadRecentProjects() {
    return QSettings(SettingsPath(), QSettings::IniFormat).value(kRecentKey).toStringList();
}

void RememberRecentProject(const QString& path) {
    QStringList recent = LoadRecentProjects();
    recent.removeAll(path);
    recent.prepend(path);
    while (recent.size() > kRecentProjects) recent.removeLast();
    QSettings(SettingsPath(), QSettings::IniFormat).setValue(kRecentKey, recent);
}

bool LoadReopenLastProject() {
    return QSettings(SettingsPath(), QSettings::IniFormat).value(kReopenKey, false).toBool();
}

void SaveReopenLastProject(bool reopen) {
    QSettings(SettingsPath(), QSettings::IniFormat).setValue(kReopenKey, reopen);
}

}  // namespace tavrel::ui
