#include "app/Form3.h"
#include "app/forms/Runtime.h"
#include "board/BoardAccessible.h"

#include "version.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Ties the windows to the desktop entry (and its icon) on Wayland desktops.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(vemo::version::appId));
    vemo::installAccessibility();
    vemo::Runtime runtime;
    runtime.Show<vemo::Form3>();
    return app.exec();
}
