#include "NoDisplay.h"

#include "CommandLine.h"

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QList>
#include <QRegularExpression>
#include <QScreen>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>

#include <dlfcn.h>
#include <sys/mman.h>

namespace vemo {

namespace {

// The value after a Qt option (-platform, -display; Qt takes them with two dashes too) on the
// command line the program was started with, empty as given; std::nullopt when it is not there.
// Read from /proc: by the time Qt gives up, it has taken its own options out of argv.
std::optional<QByteArray> qtOption(const QByteArray& name) {
    QFile file(QStringLiteral("/proc/self/cmdline"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> arguments = file.readAll().split('\0');
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == '-' + name || arguments[i] == "--" + name)
            return arguments[i + 1];
    }
    return std::nullopt;
}

// The platform plugins Qt was asked to try, by name, in order: "xcb;wayland", "wayland:opts".
// A name given empty (-platform '') is one too.
QStringList platformsTried() {
    const std::optional<QByteArray> given = qtOption("platform");
    if (given && given->isEmpty())
        return {QString()};
    const QByteArray asked = given ? *given : qgetenv("QT_QPA_PLATFORM");
    QStringList names;
    for (const QString& entry : QString::fromLocal8Bit(asked).split(QLatin1Char(';')))
        if (const QString name = entry.section(QLatin1Char(':'), 0, 0).trimmed(); !name.isEmpty())
            names.append(name);
    return names;
}

QString variable(const char* name) {
    const QByteArray value = qgetenv(name);
    return value.isEmpty()
               ? QStringLiteral("%1 is not set").arg(QLatin1StringView(name))
               : QStringLiteral("%1=%2").arg(QLatin1StringView(name),
                                             shownArgument(QString::fromLocal8Bit(value)));
}

// The X display: the one given with -display, else the environment's.
QString x11Display() {
    const std::optional<QByteArray> given = qtOption("display");
    return !given || given->isEmpty()
               ? variable("DISPLAY")
               : QStringLiteral("-display %1").arg(shownArgument(QString::fromLocal8Bit(*given)));
}

bool isWayland(const QString& platform) {
    return platform.startsWith(QLatin1StringView("wayland"));
}

// The displays that the platforms tried would have opened, for the message.
QString displaysNamed(const QStringList& tried) {
    QStringList named;
    if (tried.isEmpty()) {
        // Qt chooses between its X11 and Wayland plugins: the displays that are named.
        if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qtOption("display").value_or("").isEmpty())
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

// Whether the program is out of memory: a block the size of a thread's stack cannot be mapped.
bool outOfMemory() {
    constexpr std::size_t block = 8 << 20;
    void* mapped = mmap(nullptr, block, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapped == MAP_FAILED)
        return true;
    munmap(mapped, block);
    return false;
}

// Why the file of the platform plugin of that name cannot be loaded, as the dynamic loader says;
// empty when it can, or when the plugin's file is not known.
QString loadFailure(const QString& platform) {
    const QString file =
        platform == QLatin1StringView("xcb")           ? QStringLiteral("libqxcb.so")
        : platform == QLatin1StringView("wayland")     ? QStringLiteral("libqwayland-generic.so")
        : platform == QLatin1StringView("wayland-egl") ? QStringLiteral("libqwayland-egl.so")
                                                       : QString();
    if (file.isEmpty())
        return {};
    const QString path =
        QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms/") + file;
    if (!QFile::exists(path))
        return {};
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (handle) {
        dlclose(handle);
        return {};
    }
    const char* error = dlerror();
    return QString::fromLocal8Bit(error ? error : "");
}

// The line that ends the program when no platform plugin could start. Qt's fatal message lists
// the plugins that are installed: where none of those tried is among them, the plugin is the
// cause, not the display; so it is where a plugin's file cannot be loaded (for want of memory,
// say), which Qt reports as a display that could not be opened.
QString noPlatformLine(const QString& fatalMessage) {
    static const QRegularExpression availableLine(
        QStringLiteral("Available platform plugins are: (.*)\\."));
    const QRegularExpressionMatch match = availableLine.match(fatalMessage);
    const QStringList tried = platformsTried();
    const QString names = shownArgument(tried.join(QLatin1StringView("\", \"")));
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
    // Qt's own choice, with nothing asked for, is its X11 plugin.
    for (const QString& name : tried.isEmpty() ? QStringList{QStringLiteral("xcb")} : tried) {
        if (const QString failure = loadFailure(name); !failure.isEmpty())
            return QStringLiteral("vemo: %1the Qt platform plugin \"%2\" could not be loaded (%3).")
                .arg(outOfMemory() ? QStringLiteral("out of memory: ") : QString(), name,
                     shownArgument(failure));
    }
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

// Ends the program with the line. _Exit: Qt is half made, and nothing of it may run at exit.
[[noreturn]] void endWith(const QString& line) {
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::_Exit(1);
}

// Without its threads (the X11 plugin's event reader, the accessibility bus's) Qt would run on
// with no window: a thread that cannot start ends the program.
void endOnThreadFailure(const QString& message) {
    static const QRegularExpression threadError(
        QStringLiteral("^QThread::start: Thread creation error \\((.*)\\)"));
    if (const QRegularExpressionMatch match = threadError.match(message); match.hasMatch())
        endWith(QStringLiteral("vemo: %1Qt could not start a thread (%2).")
                    .arg(outOfMemory() ? QStringLiteral("out of memory: ") : QString(),
                         match.captured(1)));
}

void print(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const QString line = qFormatLogMessage(type, context, message) + QLatin1Char('\n');
    std::fputs(line.toLocal8Bit().constData(), stderr);
}

void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    try {
        // The only fatal error of the application object's construction: no platform plugin
        // could start.
        if (type == QtFatalMsg)
            endWith(noPlatformLine(message));
        endOnThreadFailure(message);
        if (!isConnectionFailure(context, message))
            print(type, context, message);
    } catch (const std::bad_alloc&) {
        std::fputs("vemo: out of memory.\n", stderr);
        std::_Exit(1);
    }
}

void handleStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    try {
        endOnThreadFailure(message);
    } catch (const std::bad_alloc&) {
        std::fputs("vemo: out of memory.\n", stderr);
        std::_Exit(1);
    }
    print(type, context, message);
}

} // namespace

namespace {

// The scale as Qt was asked for it, for the message: the variables of Qt's that set it.
QString scaleNamed(qreal scale) {
    QStringList set;
    for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"})
        if (qEnvironmentVariableIsSet(name))
            set.append(variable(name));
    const QString number = QString::number(scale);
    return set.isEmpty() ? number
                         : QStringLiteral("%1 (%2)").arg(number, set.join(QLatin1StringView(", ")));
}

} // namespace

QString screenFault(QSize window) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return {};
    const QString range = QStringLiteral("the game takes a scale from %1 up to the largest at "
                                         "which its menu (%2 by %3 pixels at scale 1) fits the "
                                         "screen")
                              .arg(minimumScale)
                              .arg(window.width())
                              .arg(window.height());
    for (const QScreen* screen : screens) {
        const qreal scale = screen->devicePixelRatio();
        if (!std::isfinite(scale) || scale < minimumScale)
            return QStringLiteral("vemo: the scale %1 cannot be used: %2.")
                .arg(scaleNamed(scale), range);
    }
    // Qt gives each screen's size in pixels of its scale.
    if (std::none_of(screens.begin(), screens.end(), [&](const QScreen* screen) {
            return screen->geometry().width() >= window.width() &&
                   screen->geometry().height() >= window.height();
        }))
        return QStringLiteral("vemo: the scale %1 is too large for the screen: %2.")
            .arg(scaleNamed(screens.front()->devicePixelRatio()), range);
    const int depth = QGuiApplication::primaryScreen()->depth();
    if (depth < minimumDepth)
        return QStringLiteral("vemo: the screen's %1-bit colour cannot show the game's windows: "
                              "they need %2 bits or more.")
            .arg(depth)
            .arg(minimumDepth);
    return {};
}

NoDisplayExit::NoDisplayExit() : MessageHandlerScope(handleMessage) {}

ThreadFailureExit::ThreadFailureExit() : MessageHandlerScope(handleStartMessage) {}

} // namespace vemo
