#include "window_keys.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

namespace tavrel::ui {

void AddRunKeys(QWidget& window, QPushButton& calculate) {
    // Ctrl+Return is the main keyboard's Enter, Ctrl+Enter the keypad's.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_Return),
          QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto* shortcut = new QShortcut(keys, &window);
        shortcut->setContext(Qt::WindowShortcut);
        // As a click, so that the run starts exactly as the button starts it.
        QObject::connect(shortcut, &QShortcut::activated, &calculate, &QPushButton::click);
    }
}

void AddContextMenuKey(QAbstractItemView& list) {
    auto* shortcut = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), &list);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &list, [&list] {
        // Where the Menu key puts it: at the current row, or the list's corner.
        const QRect row = list.visualRect(list.currentIndex());
        const QPoint at = row.isValid() ? row.center() : QPoint(0, 0);
        QContextMenuEvent event(QContextMenuEvent::Keyboard, at, list.viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(&list, &event);
    });
}

}  // namespace tavrel::ui
