// 打印… and 导出 PDF… in a list's context menu, and Ctrl+P anywhere in its
// window: the calculation document of the last run, shown in the print
// preview on its way to the printer, or written to a PDF file. Both ask
// for the title block first (项目信息).
#pragma once

#include <functional>
#include <optional>

#include <QObject>
#include <QString>

#include "calculation_document.h"

class QAbstractItemView;
class QWidget;

namespace tavrel::ui {

class PrintActions : public QObject {
    Q_OBJECT
public:
    // The last run as the document shows it; nothing before the first run.
    using Source = std::function<std::optional<document::RunPrintout>()>;
    using Warn = std::function<void(QWidget* parent, const QString& text)>;
    // The PDF file to write, or an empty text when the user cancelled.
    using ChoosePdfFile = std::function<QString(QWidget* parent)>;

    // Adds the actions to `list`, whose context menu shows its actions.
    PrintActions(QWidget& window, QAbstractItemView& list, Source source, Warn warn);

    // Tests answer the save dialog themselves.
    void SetPdfFileChooser(ChoosePdfFile choose) { m_choosePdfFile = std::move(choose); }

    void Print();
    void ExportPdf();

private:
    // The run and the title block, or nothing when there is no run yet or
    // the user cancelled 项目信息.
    std::optional<std::pair<document::RunPrintout, document::TitleBlock>> Ask();

    QWidget& m_window;
    Source m_source;
    Warn m_warn;
    ChoosePdfFile m_choosePdfFile;
};

}  // namespace tavrel::ui
