#include "Platform.h"

#include <QCoreApplication>
#include <QtGlobal>

namespace vemo {

namespace {

constexpr char platformVariable[] = "QT_QPA_PLATFORM";

// Runs once the application object has chosen its platform.
void forgetChoice() {
    qunsetenv(platformVariable);
}

} // namespace

void preferX11() {
    if (!qEnvironmentVariableIsEmpty(platformVariable) || qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    // Qt tries the platforms in this order. Wayland is tried only where a compositor is named:
    // its client library would otherwise add its own complaint to the no-display message.
    qputenv(platformVariable,
            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? "xcb" : "xcb;wayland");
    qAddPreRoutine(forgetChoice);
}

} // namespace vemo
