// The report's save dialog: a modal QFileDialog in save mode.
#pragma once

#include <optional>
#include <string>

#include <QString>

#include "report_file.h"

class QWidget;

namespace tavrel::ui {

// Proposes settings.proposedName in `folder` and offers the one filter, shown
// by its name alone and matching its pattern in capitals and in small
// letters (desktop file dialogs match case-sensitively, and a report saved
// elsewhere may be "jcout.txt"). Adds no suffix to a typed name and asks
// before replacing a file when settings.overwritePrompt is set. Returns the
// confirmed path (UTF-8), or nothing when the user cancelled.
std::optional<std::string> ShowSaveDialog(QWidget* parent, const SaveDialogSettings& settings,
                                          const QString& folder);

// The window's chooser: the save dialog, opening in the folder of the file
// last chosen through this chooser, and in the working folder until then.
ChooseReportFile SaveDialogChooser(QWidget* parent);

}  // namespace tavrel::ui
