#pragma once

#include <QtGlobal>

namespace vemo {

// While it lives (around the construction of the application object), a platform plugin that
// cannot start ends the program with one line on stderr and exit code 1, where Qt would abort:
// the display that was tried (-display, DISPLAY, WAYLAND_DISPLAY), or, where no plugin of the
// name asked for is installed, that. Qt's own warnings about a failed connection are left out.
class NoDisplayExit {
public:
    NoDisplayExit();
    ~NoDisplayExit();
    NoDisplayExit(const NoDisplayExit&) = delete;
    NoDisplayExit& operator=(const NoDisplayExit&) = delete;

private:
    QtMessageHandler previous_;
};

} // namespace vemo
