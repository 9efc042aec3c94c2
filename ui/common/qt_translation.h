// Qt's own texts (the file dialog, the buttons of message boxes) in
// Chinese, like the rest of the window.
#pragma once

class QCoreApplication;

namespace tavrel::ui {

// Loads Qt's Chinese translation whatever the locale says; the window is
// Chinese on every desktop. Qt's file dialogs also show sizes and dates as a
// Chinese desktop does ("186 字节", "2026/12/12 21:30") unless the system's
// locale is Chinese already, and open wide enough for their columns.
// Returns false when the translation is not installed, and Qt's texts stay
// English.
bool InstallQtChinese(QCoreApplication& app);

}  // namespace tavrel::ui
