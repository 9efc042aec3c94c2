#include "print_actions.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSettings>

#include "project_info_dialog.h"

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

}  // namespace

PrintActions::PrintActions(QWidget& window, QAbstractItemView& list, Source source, Warn warn)
    : QObject(&list),
      m_window(window),
      m_source(std::move(source)),
      m_warn(std::move(warn)),
      m_choosePdfFile(ShowPdfSaveDialog) {
    auto* separator = new QAction(&list);
    separator->setSeparator(true);
    list.addAction(separator);

    auto* print = new QAction(kPrintCaption, &list);
    print->setObjectName(QStringLiteral(u"print"));
    print->setShortcut(QKeySequence::Print);
    print->setShortcutContext(Qt::WindowShortcut);
    connect(print, &QAction::triggered, this, &PrintActions::Print);
    list.addAction(print);

    auto* exportPdf = new QAction(kExportCaption, &list);
    exportPdf->setObjectName(QStringLiteral(u"exportPdf"));
    connect(exportPdf, &QAction::triggered, this, &PrintActions::ExportPdf);
    list.addAction(exportPdf);
}

std::optional<std::pair<document::RunPrintout, document::TitleBlock>> PrintActions::Ask() {
    std::optional<document::RunPrintout> run = m_source();
    if (!run) {
        QApplication::beep();
        return std::nullopt;
    }
    QSettings settings(SettingsPath(), QSettings::IniFormat);
    ProjectInfoDialog dialog(LoadTitleBlock(settings), &m_window);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    SaveTitleBlock(settings, dialog.Title());
    return std::pair{std::move(*run), dialog.Title()};
}

void PrintActions::Print() {
    const auto asked = Ask();
    if (!asked) return;
    const auto& [run, title] = *asked;
    QPrinter printer(QPrinter::HighResolution);
    document::SetUpPage(printer);
    QPrintPreviewDialog preview(&printer, &m_window);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [&](QPrinter* device) { document::PaintDocument(run, title, *device); });
    preview.exec();
}

void PrintActions::ExportPdf() {
    const auto asked = Ask();
    if (!asked) return;
    const QString path = m_choosePdfFile(&m_window);
    if (path.isEmpty()) return;
    QString error;
    if (document::WritePdf(asked->first, asked->second, path, error) == 0)
        m_warn(&m_window, kCannotWrite.arg(QDir::toNativeSeparators(path), error));
}

}  // namespace tavrel::ui
