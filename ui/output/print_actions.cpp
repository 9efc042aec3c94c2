#include "print_actions.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QShortcut>
#include <QToolButton>
#include <QTreeWidget>

#include "design_tabs.h"
#include "export_file.h"
#include "project_info_dialog.h"
#include "window_model.h"

namespace tavrel::ui {
namespace {

const QString kPrintCaption = QStringLiteral(u"打印…");
const QString kExportCaption = QStringLiteral(u"导出 PDF…");
const QString kExportTitle = QStringLiteral(u"导出 PDF");
const QString kProposedName = QStringLiteral(u"计算书.pdf");
const QString kPdfFilter = QStringLiteral(u"PDF (*.pdf)");

QString ShowPdfSaveDialog(QWidget* parent) {
    QFileDialog dialog(parent, kExportTitle, QDir::current().filePath(kProposedName), kPdfFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral(u"pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

// The warning box's question: the run's warning, then whether to go on.
bool AskWhetherToGoOn(QWidget* parent, const QString& warning) {
    return QMessageBox::question(parent, QStringLiteral(u"Tavrel"),
                                 QStringLiteral(u"上次计算有警告：\n\n") + warning +
                                     QStringLiteral(u"\n\n仍要打印或导出这次计算吗？"),
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

// The preview's own 打印 by keyboard: Ctrl+P, and Tab reaching its tool
// buttons, which take no focus of their own.
void PrintByKeyboard(QPrintPreviewDialog& preview) {
    const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction* action : preview.findChildren<QAction*>()) {
        if (action->text() != print) continue;
        auto* shortcut = new QShortcut(QKeySequence::Print, &preview);
        QObject::connect(shortcut, &QShortcut::activated, action, &QAction::trigger);
        break;
    }
    for (QToolButton* button : preview.findChildren<QToolButton*>())
        button->setFocusPolicy(Qt::TabFocus);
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
      m_choosePdfFile(ShowPdfSaveDialog),
      m_askToGoOn(AskWhetherToGoOn) {
    // A new run's warning is asked about anew.
    connect(&m_model, &WindowModel::RunChanged, this, [this] { m_warningAccepted = false; });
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

std::optional<std::pair<document::RunPrintout, TitleBlock>> PrintActions::Ask(QWidget* parent) {
    const std::optional<QString>& lastWarning = m_model.LastWarning();
    if (!lastWarning) {
        QApplication::beep();
        return std::nullopt;
    }
    if (!lastWarning->isEmpty() && !m_warningAccepted) {
        if (!m_askToGoOn(parent, *lastWarning)) return std::nullopt;
        m_warningAccepted = true;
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
    // A design's chapter goes with the sheets that carry its section.
    const LoadsDesign* loads = m_model.Loads() ? &*m_model.Loads() : nullptr;
    return std::pair{document::PrintoutOf(m_model.Run(), *lastWarning, sheets, m_model.Checks(),
                                          DesignsInSheet(m_model), loads),
                     dialog.Title()};
}

void PrintActions::Print() {
    QWidget* parent = AskingWindow(m_window);
    const auto asked = Ask(parent);
    if (!asked) return;
    QPrinter printer(QPrinter::HighResolution);
    document::SetUpPage(printer);
    QPrintPreviewDialog preview(&printer, parent);
    PrintByKeyboard(preview);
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
        m_warn(parent, CannotWriteText(QStringLiteral("PDF"), path, error));
}

}  // namespace tavrel::ui
