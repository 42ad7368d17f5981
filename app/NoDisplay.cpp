#include "NoDisplay.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace vemo {

namespace {

// The value after a Qt option (-platform, -display; Qt takes them with two dashes too) on the
// command line the program was started with. Read from /proc: by the time Qt gives up, it has
// taken its own options out of argv.
QByteArray qtOption(const QByteArray& name) {
    QFile file(QStringLiteral("/proc/self/cmdline"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> arguments = file.readAll().split('\0');
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == '-' + name || arguments[i] == "--" + name)
            return arguments[i + 1];
    }
    return {};
}

// The platform plugins Qt was asked to try, by name, in order: "xcb;wayland", "wayland:opts".
QStringList platformsTried() {
    QByteArray asked = qtOption("platform");
    if (asked.isEmpty())
        asked = qgetenv("QT_QPA_PLATFORM");
    QStringList names;
    for (const QString& entry : QString::fromLocal8Bit(asked).split(QLatin1Char(';')))
        if (const QString name = entry.section(QLatin1Char(':'), 0, 0).trimmed(); !name.isEmpty())
            names.append(name);
    return names;
}

QString variable(const char* name) {
    const QByteArray value = qgetenv(name);
    return value.isEmpty() ? QStringLiteral("%1 is not set").arg(QLatin1StringView(name))
                           : QStringLiteral("%1=%2").arg(QLatin1StringView(name),
                                                         QString::fromLocal8Bit(value));
}

// The X display: the one given with -display, else the environment's.
QString x11Display() {
    const QByteArray given = qtOption("display");
    return given.isEmpty() ? variable("DISPLAY")
                           : QStringLiteral("-display %1").arg(QString::fromLocal8Bit(given));
}

bool isWayland(const QString& platform) {
    return platform.startsWith(QLatin1StringView("wayland"));
}

// The displays that the platforms tried would have opened, for the message.
QString displaysNamed(const QStringList& tried) {
    QStringList named;
    if (tried.isEmpty()) {
        // Qt chooses between its X11 and Wayland plugins: the displays that are named.
        if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qtOption("display").isEmpty())
            named.append(x11Display());
        if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            named.append(variable("WAYLAND_DISPLAY"));
        if (named.isEmpty())
            return QStringLiteral("neither DISPLAY nor WAYLAND_DISPLAY is set");
    }
    if (tried.contains(QLatin1StringView("xcb")))
        named.append(x11Display());
    if (std::any_of(tried.begin(), tried.end(), isWayland))
        named.append(variable("WAYLAND_DISPLAY"));
    return named.join(QLatin1StringView(", "));
}

// The line that ends the program when no platform plugin could start. Qt's fatal message lists
// the plugins that are installed: where none of those tried is among them, the plugin is the
// cause, not the display.
QString noPlatformLine(const QString& fatalMessage) {
    static const QRegularExpression availableLine(
        QStringLiteral("Available platform plugins are: (.*)\\."));
    const QRegularExpressionMatch match = availableLine.match(fatalMessage);
    const QStringList tried = platformsTried();
    const QString names = tried.join(QLatin1StringView("\", \""));
    // A plugin that gave up by itself says why.
    if (!match.hasMatch())
        return QStringLiteral("vemo: the Qt platform plugin \"%1\" could not start: %2")
            .arg(names, fatalMessage.trimmed());
    const QStringList available = match.captured(1).split(QStringLiteral(", "));
    if (!tried.isEmpty() && std::none_of(tried.begin(), tried.end(), [&](const QString& name) {
            return available.contains(name);
        }))
        return QStringLiteral("vemo: there is no Qt platform plugin \"%1\" (installed: %2).")
            .arg(names, available.join(QLatin1StringView(", ")));
    const bool onDisplay = tried.isEmpty() || tried.contains(QLatin1StringView("xcb")) ||
                           std::any_of(tried.begin(), tried.end(), isWayland);
    if (!onDisplay)
        return QStringLiteral("vemo: the Qt platform plugin \"%1\" could not start.").arg(names);
    return QStringLiteral("vemo: Vemo is a desktop program, and no display could be opened (%1).")
        .arg(displaysNamed(tried));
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
        std::fprintf(stderr, "%s\n", noPlatformLine(message).toLocal8Bit().constData());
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
