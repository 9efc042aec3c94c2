#include "project_settings.h"

#include "settings_keys.h"
#include "window_settings.h"

namespace tavrel::ui {
namespace {

// Through the settings file's own reader, which never opens a FIFO or a
// device and keeps every other line as written. One path per key, since a
// path may hold any character a list would need to quote.
QString RecentKey(int i) { return setting::kRecentProject.Key() + QString::number(i + 1); }
const QString kProjectsGroup = setting::kRecentProject.Group();

}  // namespace

QStringList LoadRecentProjects() {
    QStringList recent;
    for (int i = 0; i < kRecentProjects; ++i)
        if (const std::optional<QString> path = LoadSetting(kProjectsGroup, RecentKey(i));
            path && !path->isEmpty())
            recent << *path;
    return recent;
}

void RememberRecentProject(const QString& path) {
    QStringList recent = LoadRecentProjects();
    recent.removeAll(path);
    recent.prepend(path);
    for (int i = 0; i < kRecentProjects; ++i)
        SaveSetting(kProjectsGroup, RecentKey(i),
                    i < recent.size() ? std::optional<QString>(recent[i]) : std::nullopt);
}

bool LoadReopenLastProject() {
    return SwitchValue(setting::kReopenLast,
                       LoadSetting(setting::kReopenLast.Group(), setting::kReopenLast.Key()));
}

void SaveReopenLastProject(bool reopen) {
    SaveSetting(setting::kReopenLast.Group(), setting::kReopenLast.Key(), SwitchText(reopen));
}

}  // namespace tavrel::ui
