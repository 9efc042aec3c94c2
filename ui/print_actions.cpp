#include "print_actions.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTreeWidget>

#include "check_settings_menu.h"
#include "project_info_dialog.h"
#include "window_settings.h"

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

PrintActions::PrintActions(QWidget& window, QTreeWidget& list, const RunRecord& record,
                           const std::optional<QString>& lastWarning, ShowWarning warn,
                           const CheckSettingsMenu* checkSettings)
    : QObject(&list),
      m_window(window),
      m_list(list),
      m_record(record),
      m_lastWarning(lastWarning),
      m_warn(std::move(warn)),
      m_checkSettings(checkSettings),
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
    // The list's rows are the record's, in the same order.
    for (int row : rows)
        if (static_cast<std::size_t>(row) < m_record.rows.size())
            widths.push_back(m_record.rows[static_cast<std::size_t>(row)].width.NumberValue());
    return widths;
}

std::optional<std::pair<document::RunPrintout, document::TitleBlock>> PrintActions::Ask(
    QWidget* parent) {
    if (!m_lastWarning) {
        QApplication::beep();
        return std::nullopt;
    }
    const std::vector<double> selected = SelectedWidths();
    document::TitleBlock title = LoadTitleBlock();
    title.date = QDate::currentDate().toString(Qt::ISODate);
    ProjectInfoDialog dialog(title, static_cast<int>(selected.size()), parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    SaveTitleBlock(dialog.Title());

    std::vector<double> sheets;
    switch (dialog.Sheets()) {
        case SheetChoice::Selected: sheets = selected; break;
        case SheetChoice::All:
            for (const ResultRow& row : m_record.rows) sheets.push_back(row.width.NumberValue());
            break;
        case SheetChoice::None: break;
    }
    return std::pair{document::PrintoutOf(m_record, *m_lastWarning, sheets,
                                          ChosenCheckSettings(m_checkSettings)),
                     dialog.Title()};
}

void PrintActions::Print() {
    QWidget* parent = AskingWindow(m_window);
    const auto asked = Ask(parent);
    if (!asked) return;
    const auto& [run, title] = *asked;
    QPrinter printer(QPrinter::HighResolution);
    document::SetUpPage(printer);
    QPrintPreviewDialog preview(&printer, parent);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [&](QPrinter* device) { document::PaintDocument(run, title, *device); });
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
