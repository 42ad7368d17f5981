#include "NoDisplay.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace vemo {

namespace {

// The display the platform plugin would have opened, for the message.
std::string displayNamed() {
    const QByteArray x11 = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    if (x11.isEmpty() && wayland.isEmpty())
        return "neither DISPLAY nor WAYLAND_DISPLAY is set";
    std::string named;
    if (!x11.isEmpty())
        named = "DISPLAY=" + x11.toStdString();
    if (!wayland.isEmpty())
        named += (named.empty() ? "" : ", ") + ("WAYLAND_DISPLAY=" + wayland.toStdString());
    return named;
}

// What the xcb and Wayland plugins and the plugin loader say before Qt gives up.
bool isConnectionFailure(const QMessageLogContext& context, const QString& message) {
    const QLatin1StringView category(context.category ? context.category : "");
    return (category == QLatin1StringView("qt.qpa.xcb") &&
            message.startsWith(QLatin1StringView("could not connect to display"))) ||
           message.startsWith(QLatin1StringView("Failed to create wl_display")) ||
           (category == QLatin1StringView("qt.qpa.plugin") &&
            message.startsWith(QLatin1StringView("Could not load the Qt platform plugin")));
}

void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        // The only fatal error of the application object's construction: no platform plugin
        // could start. _Exit: Qt is half made, and nothing of it may run at exit.
        std::fprintf(stderr,
                     "vemo: Vemo is a desktop program, and no display could be opened (%s).\n",
                     displayNamed().c_str());
        std::_Exit(1);
    }
    if (isConnectionFailure(context, message))
        return;
    const QString line = qFormatLogMessage(type, context, message) + QLatin1Char('\n');
    std::fputs(line.toLocal8Bit().constData(), stderr);
}

} // namespace

NoDisplayExit::NoDisplayExit() : previous_(qInstallMessageHandler(handleMessage)) {}

NoDisplayExit::~NoDisplayExit() {
    qInstallMessageHandler(previous_);
}

} // namespace vemo
