// The questions the project's commands ask a person: which file to open,
// where to save, whether to keep unsaved changes. Tests pass their own, so
// that nothing waits on a person.
#pragma once

#include <functional>

#include <QString>

#include "export_file.h"
#include "show_warning.h"

class QWidget;

namespace tavrel::ui {

enum class UnsavedChanges { Save, Discard, Cancel };

struct ProjectDialogs {
    // A file to open; empty when cancelled.
    std::function<QString(QWidget* parent)> chooseOpen;
    // Where to save the project (or the book's PDF), starting from `suggested`;
    // empty when cancelled.
    std::function<QString(QWidget* parent, const QString& suggested)> chooseSave;
    std::function<QString(QWidget* parent, const QString& suggested)> choosePdf;
    // Where 导出 DXF… and 导出 Excel… write; empty when cancelled.
    ChooseExportFile chooseExport;
    // The project `name` has changes not saved: save them, drop them, or stay.
    std::function<UnsavedChanges(QWidget* parent, const QString& name)> askUnsaved;
    ShowWarning warn;
};

// File dialogs and a question box, with `warn` for failures.
ProjectDialogs StandardProjectDialogs(ShowWarning warn);

}  // namespace tavrel::ui
