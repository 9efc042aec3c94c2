// tavrel: shows Form1 and ends when it closes.
#include <QApplication>

#include "form1.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Lets the desktop match the window to its desktop entry and icon
    // (packaging/org.example.Tavrel.desktop).
    QGuiApplication::setDesktopFileName(QStringLiteral(u"org.example.Tavrel"));
    tavrel::ui::Form1 form;
    form.show();
    return app.exec();
}
