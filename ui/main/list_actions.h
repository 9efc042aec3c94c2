// The results list's context menu, every entry over the window's model:
// 复制 (Ctrl+C anywhere in the window), 计算过程 (the sheet window), 打印…
// (Ctrl+P), 导出 PDF… and 导出 Excel…, and the 构造检查规则 submenu.
#pragma once

#include "show_warning.h"

class QTreeWidget;
class QWidget;

namespace tavrel::ui {

class WindowModel;

// `list` shows `model`'s run; `window` is the main window, which the sheet
// window belongs to; `warn` tells when a PDF or an export cannot be written.
void AddListActions(QWidget& window, QTreeWidget& list, WindowModel& model, ShowWarning warn);

}  // namespace tavrel::ui
