// 导出 DXF… and 导出 Excel…, wherever they are offered (the list's context
// menu, the sheet window, the project window): the save dialog that asks
// where the file goes, and the message when it cannot be written, worded
// as the PDF's.
#pragma once

#include <filesystem>
#include <functional>

#include <QString>

#include "show_warning.h"

class QWidget;

namespace tavrel::ui {

enum class ExportFormat { Dxf, Xlsx };

// The file to write for `format`, proposed as `proposedName`; empty when
// the user cancelled. Tests answer it themselves.
using ChooseExportFile =
    std::function<QString(QWidget* parent, ExportFormat format, const QString& proposedName)>;

// The report's save dialog (ShowSaveDialog) with the format's filter,
// opening in the folder of the last file exported through this chooser.
ChooseExportFile ExportSaveDialog();

// "无法写入 PDF 文件。\n文件：…\n原因：…" for the kind of file ("PDF", "DXF",
// "Excel"), the path as the system writes it, and the reason.
QString CannotWriteText(const QString& kind, const QString& path, const QString& reason);

// Asks `choose` where the file goes and writes it there with `write`, which
// throws FileWriteError when it cannot; that failure is told through
// `warn`, and the file that was there stays as it was. False when the user
// cancelled or the file could not be written.
bool ExportFile(QWidget* parent, ExportFormat format, const QString& proposedName,
                const ChooseExportFile& choose, const ShowWarning& warn,
                const std::function<void(const std::filesystem::path& path)>& write);

}  // namespace tavrel::ui
