#include "project_settings.h"

#include "window_settings.h"

namespace tavrel::ui {
namespace {

// Through the settings file's own reader, which never opens a FIFO or a
// device and keeps every other line as written. One path per key, since a
// path may hold any character a list would need to quote.
const QString kProjectsGroup = QStringLiteral(u"projects");
const QString kReopenKey = QStringLiteral(u"reopenLast");

QString RecentKey(int i) { return QStringLiteral(u"recent%1").arg(i + 1); }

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
    return LoadSetting(kProjectsGroup, kReopenKey) == QStringLiteral(u"true");
}

void SaveReopenLastProject(bool reopen) {
    SaveSetting(kProjectsGroup, kReopenKey,
                reopen ? QStringLiteral(u"true") : QStringLiteral(u"false"));
}

}  // namespace tavrel::ui
