// The open project beside the window's model: its marks, the file it came
// from, whether it has changes not yet saved, and the mark the main window
// works on. The project window and the main window's link to it read it
// here and follow its signals.
#pragma once

#include <optional>
#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>

#include "project.h"
#include "schedule.h"

namespace tavrel::ui {

class ProjectModel : public QObject {
    Q_OBJECT
public:
    // An empty, unnamed project that nobody has opened.
    explicit ProjectModel(QObject* parent = nullptr);

    // Whether the main window works on a project: one was made or opened.
    bool IsOpen() const { return m_open; }
    const project::Project& Project() const { return m_project; }
    // Empty for a project never saved.
    const QString& Path() const { return m_path; }
    // The file's name without its folder, or 未命名 for a new project.
    QString DisplayName() const;
    bool IsModified() const { return m_modified; }

    // The schedule's row of mark `index`, kept until the mark changes.
    const project::ScheduleRow& ScheduleRowOf(int index) const;
    project::Schedule Schedule() const;

    // The mark the main window shows, if any.
    std::optional<int> CurrentMark() const { return m_current; }
    const project::Mark* CurrentMarkData() const;

    // A new project with one mark, J-1.
    void NewProject();
    // Reads the file; on failure returns why and changes nothing.
    QString Open(const QString& path);
    // Writes to `path` (empty: the project's own file); returns why not, or
    // empty. A project that would not open again is not written.
    QString Save(const QString& path = {});

    // Marks, by index. Names stay unique and within what the file keeps: a
    // rename to a name in use, or one that TitleFieldFault refuses, fails.
    int AddMark();
    int DuplicateMark(int index);
    bool RenameMark(int index, const QString& name);
    // What the windows say when RenameMark fails, with the name as %1.
    static inline const QString kNameRefused = QStringLiteral(u"基础编号“%1”已有或为空");
    void DeleteMark(int index);
    // Moves the mark one place up (-1) or down (+1); returns its new index.
    int MoveMark(int index, int step);
    void SetMarkLength(int index, double length);
    // Which bars the schedule lists for the mark.
    void SetMarkBars(int index, project::BarGrade grade, project::MainBars bars);
    // The blinding layer: the cover limit of the suggestions and the
    // blinding concrete of every mark.
    void SetBlinding(bool blinding);
    void SetTitle(const project::ProjectTitle& title);

    // The main window now shows mark `index` (none: no mark).
    void SetCurrentMark(std::optional<int> index);
    // The main window's inputs changed: the current mark follows.
    void SetCurrentTexts(const std::array<std::string, 9>& texts);
    // A run from the loads: its texts, and the loads and soil behind them.
    void SetCurrentLoads(const std::array<std::string, 9>& texts, const LoadInputs& loads);
    void SetCurrentWidth(double width);

    // The projects opened or saved last, newest first, at most five.
    QStringList RecentProjects() const;

Q_SIGNALS:
    // Everything may have changed: a new or opened project, marks added,
    // removed or moved.
    void ProjectReset();
    // One mark's name, inputs, width or length changed.
    void MarkChanged(int index);
    void TitleChanged();
    void CurrentMarkChanged();
    void ModifiedChanged();
    // Asks the main window to show mark `index`: its texts, a run, its row.
    void LoadMarkRequested(int index);

public:
    void RequestLoadMark(int index) { Q_EMIT LoadMarkRequested(index); }

private:
    void SetModified(bool modified);
    void MarkEdited(int index);
    // A field of the current mark, if there is one and it changes.
    template <typename Value>
    void SetCurrentField(Value project::Mark::*field, const Value& value);
    void Reset(project::Project project, QString path, bool modified);
    void Remember(const QString& path);
    std::string FreeName(const std::string& base) const;

    project::Project m_project;
    QString m_path;
    bool m_open = false;
    bool m_modified = false;
    std::optional<int> m_current;
    mutable std::vector<std::optional<project::ScheduleRow>> m_rows;
};

}  // namespace tavrel::ui
