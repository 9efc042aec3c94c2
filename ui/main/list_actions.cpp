#include "list_actions.h"

#include <utility>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QTreeWidget>

#include "captions.h"
#include "check_settings_menu.h"
#include "current_design_menu.h"
#include "export_actions.h"
#include "loads_window.h"
#include "print_actions.h"
#include "results_list.h"
#include "sheet_window.h"
#include "window_model.h"

namespace tavrel::ui {

void AddListActions(QWidget& window, QTreeWidget& list, WindowModel& model, ShowWarning warn) {
    // For engineers who move the table into a spreadsheet. Ctrl+C anywhere
    // in the window; a text box takes its own Ctrl+C first and copies its text.
    auto* copy = new QAction(QString::fromUtf8(kCopyCaption), &list);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(copy, &QAction::triggered, &list, [&list, &model] {
        QGuiApplication::clipboard()->setText(CopyTextOfList(list, model.Run().rows));
    });
    list.addAction(copy);
    list.setContextMenuPolicy(Qt::ActionsContextMenu);

    auto* sheets = new SheetLink(list, model, window);
    auto* printing = new PrintActions(window, list, model, warn);
    sheets->OfferActions(printing->Actions());
    AddLoadsAction(window, list, model);
    sheets->OfferExports(new ExportActions(list, model, std::move(warn)));
    auto* separator = new QAction(&list);
    separator->setSeparator(true);
    list.addAction(separator);
    list.addAction((new CheckSettingsMenu(model, &window))->menuAction());
    list.addAction((new CurrentDesignMenu(model, &window))->menuAction());
}

}  // namespace tavrel::ui
