// 导出 Excel… in the results list's context menu, and what the sheet window
// exports of the window's run: its drawing as DXF (导出 DXF…) and the checks
// overview as a workbook. The files carry the title block of 项目信息.
#pragma once

#include <utility>

#include <QObject>

#include "export_file.h"
#include "export_table.h"
#include "section_dxf.h"

class QTreeWidget;
class QWidget;

namespace tavrel::ui {

class WindowModel;

class ExportActions : public QObject {
    Q_OBJECT
public:
    // Exports `model`'s run; `warn` tells when a file cannot be written.
    // Adds 导出 Excel… to `list`'s context menu.
    ExportActions(QTreeWidget& list, WindowModel& model, ShowWarning warn);

    // Tests answer the save dialog themselves.
    void SetFileChooser(ChooseExportFile choose) { m_choose = std::move(choose); }

    // The results list as a workbook; nothing before the first run.
    void ExportList(QWidget* parent);
    // The detailing checks of every row as a workbook.
    void ExportCheckOverview(QWidget* parent);
    void ExportCurrentDesign(QWidget* parent);
    // A section as the sheet window draws it.
    void ExportSection(QWidget* parent, const exports::SectionToDraw& section);

private:
    std::vector<std::string> TitleBlockLines() const;
    void ExportWorkbook(QWidget* parent, exports::ExportTable table, const QString& proposedName);

    WindowModel& m_model;
    ShowWarning m_warn;
    ChooseExportFile m_choose;
};

}  // namespace tavrel::ui
