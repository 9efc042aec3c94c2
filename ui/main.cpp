// tavrel: shows Form1 and ends when it closes.
#include <csignal>

#include <QApplication>

#include "form1.h"
#include "qt_translation.h"

int main(int argc, char* argv[]) {
    // Past a file-size limit a PDF or the settings fail to save with EFBIG,
    // and the window says so, instead of the signal ending it.
    std::signal(SIGXFSZ, SIG_IGN);
    // The window reads no command line: Qt gets the program's name alone,
    // so that none of its own options (-style, -platform, ...) reach it.
    char programName[] = "tavrel";
    char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : programName, nullptr};
    int qtArgc = 1;
    QApplication app(qtArgc, qtArgv);
    tavrel::ui::InstallQtChinese(app);
    // Lets the desktop match the window to its desktop entry and icon
    // (packaging/org.example.Tavrel.desktop).
    QGuiApplication::setDesktopFileName(QStringLiteral(u"org.example.Tavrel"));
    tavrel::ui::Form1 form;
    form.show();
    return app.exec();
}
