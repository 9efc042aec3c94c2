// 打印… and 导出 PDF… in the results list's context menu and in the sheet
// window, and Ctrl+P in either window: the calculation document of the last
// run, shown in the print preview on its way to the printer, or written to
// a PDF file. Both ask first for the title block and for which rows get
// their calculation sheets (项目信息).
#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QList>
#include <QObject>
#include <QString>

#include "calculation_document.h"
#include "show_warning.h"

class QAction;
class QTreeWidget;
class QWidget;

namespace tavrel::ui {

class WindowModel;

class PrintActions : public QObject {
    Q_OBJECT
public:
    // The PDF file to write, or an empty text when the user cancelled.
    using ChoosePdfFile = std::function<QString(QWidget* parent)>;

    // The document is of `model`'s run, whose rows `list` shows, checked
    // under the model's settings, with the model's title block; `warn`
    // tells when a PDF cannot be written. Adds the actions to the list's
    // context menu.
    PrintActions(QWidget& window, QTreeWidget& list, WindowModel& model, ShowWarning warn);

    // 打印… and 导出 PDF…, for another window to offer too.
    QList<QAction*> Actions() const { return {m_print, m_exportPdf}; }

    // Tests answer the save dialog themselves.
    void SetPdfFileChooser(ChoosePdfFile choose) { m_choosePdfFile = std::move(choose); }

    // Whether to go on printing a run whose warning is `warning`: asked once
    // per run. Tests answer it themselves.
    using AskToGoOn = std::function<bool(QWidget* parent, const QString& warning)>;
    void SetAskToGoOn(AskToGoOn ask) { m_askToGoOn = std::move(ask); }

    void Print();
    void ExportPdf();

private:
    // The document's contents and title block, or nothing when there is no
    // run yet or the user cancelled 项目信息.
    std::optional<std::pair<document::RunPrintout, TitleBlock>> Ask(QWidget* parent);
    std::vector<double> SelectedWidths() const;

    QWidget& m_window;
    QTreeWidget& m_list;
    WindowModel& m_model;
    ShowWarning m_warn;
    ChoosePdfFile m_choosePdfFile;
    AskToGoOn m_askToGoOn;
    // The user chose to go on with the last run's warning.
    bool m_warningAccepted = false;
    QAction* m_print = nullptr;
    QAction* m_exportPdf = nullptr;
};

}  // namespace tavrel::ui
