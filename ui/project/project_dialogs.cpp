#include "project_dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace tavrel::ui {
namespace {

const QString kProjectFilter = QStringLiteral(u"Tavrel 工程 (*.json);;所有文件 (*)");
const QString kPdfFilter = QStringLiteral(u"PDF 文件 (*.pdf)");

}  // namespace

ProjectDialogs StandardProjectDialogs(ShowWarning warn) {
    ProjectDialogs dialogs;
    dialogs.chooseOpen = [](QWidget* parent) {
        return QFileDialog::getOpenFileName(parent, QStringLiteral(u"打开工程"), {},
                                            kProjectFilter);
    };
    dialogs.chooseSave = [](QWidget* parent, const QString& suggested) {
        return QFileDialog::getSaveFileName(parent, QStringLiteral(u"保存工程"), suggested,
                                            kProjectFilter);
    };
    dialogs.choosePdf = [](QWidget* parent, const QString& suggested) {
        return QFileDialog::getSaveFileName(parent, QStringLiteral(u"导出 PDF"), suggested,
                                            kPdfFilter);
    };
    dialogs.chooseExport = ExportSaveDialog();
    dialogs.askUnsaved = [](QWidget* parent, const QString& name) {
        const auto answer = QMessageBox::question(
            parent, QStringLiteral(u"Tavrel"),
            QStringLiteral(u"工程“%1”有未保存的修改。要保存吗？").arg(name),
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
        return answer == QMessageBox::Save      ? UnsavedChanges::Save
               : answer == QMessageBox::Discard ? UnsavedChanges::Discard
                                                : UnsavedChanges::Cancel;
    };
    dialogs.warn = std::move(warn);
    return dialogs;
}

}  // namespace tavrel::ui
