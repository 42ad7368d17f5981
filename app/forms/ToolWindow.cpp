#include "ToolWindow.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace vemo {

namespace {

#if QT_CONFIG(xcb)

// The window's type and state, set on the X server while the window is not mapped, so that the
// window manager reads them when it first manages it. Qt adds its own states to the ones there.
void setToolWindowProperties(xcb_connection_t* connection, xcb_window_t window) {
    constexpr std::array names{"_NET_WM_WINDOW_TYPE",        "_NET_WM_WINDOW_TYPE_UTILITY",
                               "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_STATE",
                               "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"};
    std::array<xcb_intern_atom_cookie_t, names.size()> cookies{};
    for (std::size_t i = 0; i < names.size(); ++i)
        cookies[i] = xcb_intern_atom(connection, 0,
                                     static_cast<std::uint16_t>(std::strlen(names[i])), names[i]);
    std::array<xcb_atom_t, names.size()> atoms{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(connection, cookies[i], nullptr), &std::free);
        if (!reply)
            return;
        atoms[i] = reply->atom;
    }
    // A utility window, with the normal type after it for window managers that know no other.
    const std::array types{atoms[1], atoms[2]};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atoms[0], XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(types.size()), types.data());
    const std::array states{atoms[4], atoms[5]};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atoms[3], XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(states.size()), states.data());
}

#endif

// Sets the window's X11 properties each time before it is shown: the Show event comes once the
// window exists on the X server and before Qt maps it, and a window manager clears the state of a
// window it no longer shows.
//
// And it passes the focus on when the window goes while it has it. A window manager gives the
// focus to the window that a closed one was transient for, or to the next of its focus chain;
// KWin keeps utility windows out of that chain, so the focus would go nowhere. It goes to the
// program's window that was shown or focused last, as it would on a window manager that keeps
// every window in its chain (mutter).
class ToolWindowProperties final : public QObject {
    Q_OBJECT

public:
    explicit ToolWindowProperties(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            lastUsed_ = Clock::now();
            setProperties();
            break;
        case QEvent::WindowActivate:
            lastUsed_ = Clock::now();
            break;
        case QEvent::Hide:
            // Qt has taken the activation away by the time the window hears it is hidden: no
            // window of the program active, and this one the last used, mean that it had it.
            if (onX11() && !QApplication::activeWindow() && usedLast())
                activateNext();
            break;
        default:
            break;
        }
        return false;
    }

private:
    using Clock = std::chrono::steady_clock;

    static bool onX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

    void setProperties() {
#if QT_CONFIG(xcb)
        // Only on X11: other platforms may answer with no connection.
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
        if (!connection || !onX11() || !window_.internalWinId())
            return;
        setToolWindowProperties(connection, static_cast<xcb_window_t>(window_.internalWinId()));
#endif
    }

    bool usedLast() const {
        const ToolWindowProperties* other = lastUsed(&window_);
        return !other || other->lastUsed_ <= lastUsed_;
    }

    // The program's other visible window used last, leaving out one.
    static const ToolWindowProperties* lastUsed(const QWidget* without) {
        const ToolWindowProperties* last = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window == without || !window->isVisible())
                continue;
            const auto* other =
                window->findChild<ToolWindowProperties*>(QString(), Qt::FindDirectChildrenOnly);
            if (other && (!last || other->lastUsed_ > last->lastUsed_))
                last = other;
        }
        return last;
    }

    void activateNext() const {
        if (const ToolWindowProperties* next = lastUsed(&window_))
            next->window_.activateWindow();
    }

    QWidget& window_;
    Clock::time_point lastUsed_;
};

} // namespace

void makeToolWindow(QWidget& window) {
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
    // Owned by the window.
    new ToolWindowProperties(window);
}

} // namespace vemo

#include "ToolWindow.moc"
