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
    // Qt tries the platforms in this order.
    qputenv(platformVariable, "xcb;wayland");
    qAddPreRoutine(forgetChoice);
}

} // namespace vemo
