#pragma once

#include <QSize>
#include <QString>
#include <QtGlobal>

namespace vemo {

// The smallest scale the game runs at: below half size the smallest text of its windows (11
// pixels high at scale 1) could not be read.
inline constexpr qreal minimumScale = 0.5;

// The fewest bits of colour Qt can paint the windows with on X11 (15 and 16, 24, 30 and 32).
inline constexpr int minimumDepth = 15;

// Once the application object is made and before any window is: the line that ends the program
// when its screens cannot show its windows, empty when they can. That is a scale (Qt's from
// QT_SCALE_FACTOR and QT_SCREEN_SCALE_FACTORS, or the desktop's) that is not a number from
// minimumScale up, or at which a window of the size given (the menu's, in pixels at scale 1)
// fits no screen; or a screen with fewer than minimumDepth bits of colour.
QString screenFault(QSize window);

// While it lives, Qt's messages go to a handler of the program's; the one before it is put back
// when it goes.
class MessageHandlerScope {
public:
    explicit MessageHandlerScope(QtMessageHandler handler)
        : previous_(qInstallMessageHandler(handler)) {}
    ~MessageHandlerScope() { qInstallMessageHandler(previous_); }
    MessageHandlerScope(const MessageHandlerScope&) = delete;
    MessageHandlerScope& operator=(const MessageHandlerScope&) = delete;

private:
    QtMessageHandler previous_;
};

// While it lives (around the construction of the application object), a platform plugin that
// cannot start ends the program with one line on stderr and exit code 1, where Qt would abort:
// the display that was tried (-display, DISPLAY, WAYLAND_DISPLAY), or, where no plugin of the
// name asked for is installed, that, or, where the plugin's file cannot be loaded, why (out of
// memory, as a rule). A thread that Qt cannot start ends it the same way (see ThreadFailureExit).
// Qt's own warnings about a failed connection are left out.
class NoDisplayExit : MessageHandlerScope {
public:
    NoDisplayExit();
};

// While it lives (from the application object's construction to the menu's showing), a thread
// that Qt cannot start (for want of memory) ends the program with one line on stderr and exit
// code 1, where Qt would run on with no window; the application object's construction does the
// same under NoDisplayExit.
class ThreadFailureExit : MessageHandlerScope {
public:
    ThreadFailureExit();
};

} // namespace vemo
