#include "save_dialog.h"

#include <memory>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace tavrel::ui {

std::optional<std::string> ShowSaveDialog(QWidget* parent, const SaveDialogSettings& settings,
                                          const QString& folder) {
    // A new dialog each time, so the proposed name is set anew and no
    // earlier name is offered again.
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QString patterns = QString::fromStdString(settings.filterPattern);
    if (patterns.toLower() != patterns) patterns += u' ' + patterns.toLower();
    dialog.setNameFilter(QString::fromStdString(settings.filterName) + QStringLiteral(u" (") +
                         patterns + u')');
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setDefaultSuffix(QString());
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !settings.overwritePrompt);
    dialog.setDirectory(folder);
    dialog.selectFile(QString::fromStdString(settings.proposedName));

    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.front().isEmpty()) return std::nullopt;
    return chosen.front().toStdString();
}

ChooseReportFile SaveDialogChooser(QWidget* parent) {
    // Shared by the copies of the chooser that every run takes.
    auto lastFolder = std::make_shared<QString>();
    return [parent, lastFolder](const SaveDialogSettings& settings) {
        const QString folder = lastFolder->isEmpty() ? QDir::currentPath() : *lastFolder;
        std::optional<std::string> chosen = ShowSaveDialog(parent, settings, folder);
        if (chosen) *lastFolder = QFileInfo(QString::fromStdString(*chosen)).absolutePath();
        return chosen;
    };
}

}  // namespace tavrel::ui
