#include "app/Form3.h"
#include "app/Platform.h"
#include "app/forms/Runtime.h"

#include "version.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    vemo::preferX11();
    QApplication app(argc, argv);
    // Ties the windows to the desktop entry (and its icon) on Wayland desktops.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(vemo::version::appId));
    vemo::Runtime runtime;
    runtime.Show<vemo::Form3>();
    return app.exec();
}
