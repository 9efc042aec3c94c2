// Keys that reach the window's commands from wherever the focus is: F5 and
// Ctrl+Enter run 计算 from any box (Enter keeps its own meaning), and
// Shift+F10 opens the list's context menu as the Menu key does.
#pragma once

class QAbstractItemView;
class QPushButton;
class QWidget;

namespace tavrel::ui {

void AddRunKeys(QWidget& window, QPushButton& calculate);

void AddContextMenuKey(QAbstractItemView& list);

}  // namespace tavrel::ui
