// The window tests need a QApplication; listing them for CTest does not,
// so discovery works without any display at all.
#include <gtest/gtest.h>

#include <cstdio>

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "qt_translation.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    // What the window remembers goes to a test folder of this process, never
    // to the user's settings, and no test running beside it sees it: the
    // test mode's folder is under the home folder.
    const QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    // Qt's own dialogs as the program shows them.
    if (!tavrel::ui::InstallQtChinese(app)) {
        fprintf(stderr, "Qt's Chinese translation (qt6-translations-l10n) is not installed\n");
        return 1;
    }
    return RUN_ALL_TESTS();
}
