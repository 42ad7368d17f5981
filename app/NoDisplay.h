#pragma once

#include <QtGlobal>

namespace vemo {

// While it lives (around the construction of the application object), a platform plugin that
// cannot open its display ends the program with one line on stderr and exit code 1, where Qt
// would abort. Qt's own warnings about the failed connection are left out of that line.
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
