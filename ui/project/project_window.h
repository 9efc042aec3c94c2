// 工程: the open project's marks as the schedule's table, with the title
// block above it. Marks are added, duplicated, renamed, deleted and moved
// here; double click or Enter loads one into the main window. 复制 puts the
// schedule on the clipboard for a spreadsheet; 打印… and 导出 PDF… make the
// project's book; 导出 DXF… draws every mark's section over the schedule for
// CAD and 导出 Excel… writes the schedule as a workbook.
#pragma once

#include <array>
#include <vector>

#include <QMainWindow>

class QLineEdit;
class QTableView;

namespace tavrel::ui {

class TableModel;

class ProjectLink;
class ProjectModel;

class ProjectWindow : public QMainWindow {
    Q_OBJECT
public:
    ProjectWindow(ProjectLink& link, QWidget* parent);
    // The title boxes lose the focus as the windows go, after the model.
    ~ProjectWindow() override;

    // The marks' table: one row per mark, then the total line.
    QTableView& Table() { return *m_table; }
    const TableModel& Marks() const { return *m_marks; }
    // The selected mark, if a mark's row is selected.
    std::optional<int> SelectedMark() const;
    void SelectMark(int index);
    // Takes what is typed but not yet committed (a title box, a name or a
    // length being edited) into the project, so that a save keeps it.
    void CommitEdits();

    // The schedule as tab-separated text, as 复制 puts it on the clipboard.
    QString ScheduleClipboardText() const;
    // The book as PDF at `path`; the reason when it cannot be written.
    QString ExportPdf(const QString& path) const;

private:
    void BuildMenus();
    void Fill();
    void FillRow(int index);
    void FillTotal();
    void ShowTitle();
    void TitleEdited();
    void CellEdited(int row, int column, const QString& text);
    void Rename();
    void UpdateWindowTitle();

    ProjectLink& m_link;
    ProjectModel& m_model;
    std::vector<QLineEdit*> m_titleBoxes;  // the project's title fields
    TableModel* m_marks = nullptr;
    QTableView* m_table = nullptr;
};

}  // namespace tavrel::ui
