#include "print_actions.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTreeWidget>

#include "project_info_dialog.h"
#include "window_model.h"

namespace tavrel::ui {
namespace {

const QString kPrintCaption = QStringLiteral(u"打印…");
const QString kExportCaption = QStringLiteral(u"导出 PDF…");
const QString kExportTitle = QStringLiteral(u"导出 PDF");
const QString kProposedName = QStringLiteral(u"计算书.pdf");
const QString kPdfFilter = QStringLiteral(u"PDF (*.pdf)");
const QString kCannotWrite = QStringLiteral(u"无法写入 PDF 文件。\n文件：%1\n原因：%2");

QString ShowPdfSaveDialog(QWidget* parent) {
    QFileDialog dialog(parent, kExportTitle, QDir::current().filePath(kProposedName), kPdfFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral(u"pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

// Dialogs open over the window the user asked from: the main window or the
// sheet window.
QWidget* AskingWindow(QWidget& fallback) {
    QWidget* active = QApplication::activeWindow();
    return active ? active : &fallback;
}

}  // namespace

PrintActions::PrintActions(QWidget& window, QTreeWidget& list, WindowModel& model, ShowWarning warn)
    : QObject(&list),
      m_window(window),
      m_list(list),
      m_model(model),
      m_warn(std::move(warn)),
      m_choosePdfFile(ShowPdfSaveDialog) {
    auto* separator = new QAction(&list);
    separator->setSeparator(true);
    list.addAction(separator);

    m_print = new QAction(kPrintCaption, &list);
    m_print->setObjectName(QStringLiteral(u"print"));
    m_print->setShortcut(QKeySequence::Print);
    m_print->setShortcutContext(Qt::WindowShortcut);
    connect(m_print, &QAction::triggered, this, &PrintActions::Print);
    list.addAction(m_print);

    m_exportPdf = new QAction(kExportCaption, &list);
    m_exportPdf->setObjectName(QStringLiteral(u"exportPdf"));
    connect(m_exportPdf, &QAction::triggered, this, &PrintActions::ExportPdf);
    list.addAction(m_exportPdf);
}

std::vector<double> PrintActions::SelectedWidths() const {
    std::vector<int> rows;
    for (const QModelIndex& index : m_list.selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    std::vector<double> widths;
    for (int row : rows)
        if (const std::optional<double> width = m_model.WidthOfRow(row)) widths.push_back(*width);
    return widths;
}

std::optional<std::pair<document::RunPrintout, document::TitleBlock>> PrintActions::Ask(
    QWidget* parent) {
    const std::optional<QString>& lastWarning = m_model.LastWarning();
    if (!lastWarning) {
        QApplication::beep();
        return std::nullopt;
    }
    const std::vector<double> selected = SelectedWidths();
    ProjectInfoDialog dialog(m_model.Title(), static_cast<int>(selected.size()), parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    m_model.SetTitle(dialog.Title());

    std::vector<double> sheets;
    switch (dialog.Sheets()) {
        case SheetChoice::Selected: sheets = selected; break;
        case SheetChoice::All:
            for (const ResultRow& row : m_model.Run().rows)
                sheets.push_back(row.width.NumberValue());
            break;
        case SheetChoice::None: break;
    }
    return std::pair{document::PrintoutOf(m_model.Run(), *lastWarning, sheets, m_model.Checks()),
                     dialog.Title()};
}

void PrintActions::Print() {
    QWidget* parent = AskingWindow(m_window);
    const auto asked = Ask(parent);
    if (!asked) return;
    QPrinter printer(QPrinter::HighResolution);
    document::SetUpPage(printer);
    QPrintPreviewDialog preview(&printer, parent);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter* device) {
        document::PaintDocument(asked->first, asked->second, *device);
    });
    preview.exec();
}

void PrintActions::ExportPdf() {
    QWidget* parent = AskingWindow(m_window);
    const auto asked = Ask(parent);
    if (!asked) return;
    const QString path = m_choosePdfFile(parent);
    if (path.isEmpty()) return;
    QString error;
    if (document::WritePdf(asked->first, asked->second, path, error) == 0)
        m_warn(parent, kCannotWrite.arg(QDir::toNativeSeparators(path), error));
}

}  // namespace tavrel::ui
