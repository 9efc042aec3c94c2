// 打印… and 导出 PDF… in the results list's context menu and in the sheet
// window, and Ctrl+P in either window: the calculation document of the last
// run, shown in the print preview on its way to the printer, or written to
// a PDF file. Both ask first for the title block and for which rows get
// their calculation sheets (项目信息).
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include <QList>
#include <QObject>
#include <QString>

#include "calculation_document.h"
#include "run_record.h"
#include "show_warning.h"

class QAction;
class QTreeWidget;
class QWidget;

namespace tavrel::ui {

class CheckSettingsMenu;

class PrintActions : public QObject {
    Q_OBJECT
public:
    // The PDF file to write, or an empty text when the user cancelled.
    using ChoosePdfFile = std::function<QString(QWidget* parent)>;

    // `record` is the window's record of the last run, whose rows `list`
    // shows in order; `lastWarning` what the warning said after it (none
    // before the first run, when there is nothing to print);
    // `checkSettings` how the document checks the detailing (nothing is
    // checked without it). Adds the actions to the list's context menu.
    PrintActions(QWidget& window, QTreeWidget& list, const RunRecord& record,
                 const std::optional<QString>& lastWarning, ShowWarning warn,
                 const CheckSettingsMenu* checkSettings = nullptr);

    // 打印… and 导出 PDF…, for another window to offer too.
    QList<QAction*> Actions() const { return {m_print, m_exportPdf}; }

    // Tests answer the save dialog themselves.
    void SetPdfFileChooser(ChoosePdfFile choose) { m_choosePdfFile = std::move(choose); }

    void Print();
    void ExportPdf();

private:
    // The document's contents and title block, or nothing when there is no
    // run yet or the user cancelled 项目信息.
    std::optional<std::pair<document::RunPrintout, document::TitleBlock>> Ask(QWidget* parent);
    std::vector<double> SelectedWidths() const;

    QWidget& m_window;
    QTreeWidget& m_list;
    const RunRecord& m_record;
    const std::optional<QString>& m_lastWarning;
    ShowWarning m_warn;
    const CheckSettingsMenu* m_checkSettings;
    ChoosePdfFile m_choosePdfFile;
    QAction* m_print = nullptr;
    QAction* m_exportPdf = nullptr;
};

}  // namespace tavrel::ui
