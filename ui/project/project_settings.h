// What the window remembers of projects between starts, in the same
// settings file as the rest: the five projects opened or saved last, and
// whether the last one reopens at start.
#pragma once

#include <QStringList>

namespace tavrel::ui {

inline constexpr int kRecentProjects = 5;

// Newest first.
QStringList LoadRecentProjects();
// Puts `path` first, drops it further down and anything past five.
void RememberRecentProject(const QString& path);

bool LoadReopenLastProject();
void SaveReopenLastProject(bool reopen);

}  // namespace tavrel::ui
