// The main window's link to the open project: its commands (工程…, new,
// open, save, in the list's context menu and as Ctrl+N/O/S), loading a mark
// into the boxes and the list, the boxes' edits going back into the mark,
// the window's title naming the project and the mark, and the question
// before closing with changes not saved.
#pragma once

#include <array>
#include <functional>

#include <QObject>
#include <QPointer>

#include "project_dialogs.h"
#include "title_block.h"

class QAction;
class QLineEdit;
class QMainWindow;
class QTreeWidget;

namespace tavrel::ui {

class ProjectModel;
class ProjectWindow;
class WindowModel;

inline constexpr char kProjectMenuCaption[] = "工程";

class ProjectLink : public QObject {
    Q_OBJECT
public:
    // `boxes` and `list` are the main window's; `calculate` runs them as the
    // Calculate button does.
    ProjectLink(QMainWindow& window, const std::array<QLineEdit*, 9>& boxes, QTreeWidget& list,
                WindowModel& model, std::function<void()> calculate, ShowWarning warn);

    ProjectModel& Model() { return *m_project; }
    void SetDialogs(ProjectDialogs dialogs) { m_dialogs = std::move(dialogs); }
    const ProjectDialogs& Dialogs() const { return m_dialogs; }

    // The commands, from either window; `parent` carries their dialogs.
    void NewProject(QWidget* parent);
    void OpenProject(QWidget* parent, QString path = {});
    bool SaveProject(QWidget* parent);
    bool SaveProjectAs(QWidget* parent);
    // True when the project may be closed: nothing unsaved, or the person
    // saved it or chose to drop the changes.
    bool MayLeaveProject(QWidget* parent);

    ProjectWindow& ShowProjectWindow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the project window holds typed but not yet taken, taken before
    // a save or the question whether to save.
    void CommitEdits();
    void LoadMark(int index);
    void SelectCurrentRow();
    void UpdateTitle();
    // The window's title block: the project's with the mark's name while a
    // mark is on show.
    void ShareTitle();
    void TakeTitle(const TitleBlock& title);
    QAction* AddAction(const char* caption, QKeySequence shortcut, std::function<void()> run);

    QMainWindow& m_window;
    const std::array<QLineEdit*, 9>& m_boxes;
    QTreeWidget& m_list;
    WindowModel& m_model;
    std::function<void()> m_calculate;
    ProjectDialogs m_dialogs;
    ProjectModel* m_project;
    QPointer<ProjectWindow> m_projectWindow;
    bool m_running = false;  // a run empties and fills the list
};

}  // namespace tavrel::ui
