#include "export_file.h"

#include <memory>

#include <QDir>
#include <QFileInfo>

#include "save_dialog.h"
#include "whole_file.h"

namespace tavrel::ui {

ChooseExportFile ExportSaveDialog() {
    // Shared by the copies of the chooser, as the report's chooser shares it.
    auto lastFolder = std::make_shared<QString>();
    return [lastFolder](QWidget* parent, ExportFormat format, const QString& proposedName) {
        const bool dxf = format == ExportFormat::Dxf;
        const SaveDialogSettings settings{proposedName.toStdString(), dxf ? "DXF" : "Excel",
                                          dxf ? "*.dxf" : "*.xlsx", true};
        const QString folder = lastFolder->isEmpty() ? QDir::currentPath() : *lastFolder;
        const std::optional<std::string> chosen = ShowSaveDialog(parent, settings, folder);
        if (!chosen) return QString();
        const QString path = QString::fromStdString(*chosen);
        *lastFolder = QFileInfo(path).absolutePath();
        return path;
    };
}

QString CannotWriteText(const QString& kind, const QString& path, const QString& reason) {
    return QStringLiteral(u"无法写入 %1 文件。\n文件：%2\n原因：%3")
        .arg(kind, EscapedForWarning(QDir::toNativeSeparators(path)), EscapedForWarning(reason));
}

bool ExportFile(QWidget* parent, ExportFormat format, const QString& proposedName,
                const ChooseExportFile& choose, const ShowWarning& warn,
                const std::function<void(const std::filesystem::path& path)>& write) {
    const QString path = choose(parent, format, proposedName);
    if (path.isEmpty()) return false;
    try {
        write(std::filesystem::path(path.toStdString()));
        return true;
    } catch (const FileWriteError& failed) {
        warn(parent, CannotWriteText(format == ExportFormat::Dxf ? QStringLiteral("DXF")
                                                                 : QStringLiteral("Excel"),
                                     path, QString::fromStdString(failed.Reason())));
        return false;
    }
}

}  // namespace tavrel::ui
