#include "app/program/CommandLine.h"
#include "app/menu/Form3.h"
#include "app/program/NoDisplay.h"
#include "app/program/Platform.h"
#include "app/forms/Accessible.h"
#include "app/forms/Design.h"
#include "app/forms/Runtime.h"

#include "version.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <new>
#include <optional>

namespace {

void sayOutOfMemory() {
    std::fputs("vemo: out of memory.\n", stderr);
}

// An allocation that fails where no handler of ours can catch it (in one of Qt's threads, or
// under a function that may not throw) still ends with the line for want of memory and status 1,
// not with an abort; any other exception left uncaught aborts as it would.
[[noreturn]] void endOnUncaughtException() {
    try {
        if (const std::exception_ptr exception = std::current_exception())
            std::rethrow_exception(exception);
    } catch (const std::bad_alloc&) {
        sayOutOfMemory();
        std::_Exit(1);
    } catch (...) {
    }
    std::abort();
}

void prepareForUncaughtExceptions(int, char**, char**) {
    std::set_terminate(endOnUncaughtException);
}

// The loader runs this before the libraries' own start-up code, where Qt already allocates.
#ifdef __ELF__
[[gnu::used, gnu::section(".preinit_array")]] constexpr void (*beforeTheLibraries)(
    int, char**, char**) = prepareForUncaughtExceptions;
#endif

int run(int argc, char* argv[]) {
    // --help and --version need no display: they are answered before Qt opens one.
    if (const auto exitCode = vemo::answerCommandLine(vemo::argumentList(argc, argv), false))
        return *exitCode;
    vemo::preferX11();
    std::optional<vemo::NoDisplayExit> noDisplay(std::in_place);
    QApplication app(argc, argv);
    noDisplay.reset();
    std::optional<vemo::ThreadFailureExit> threadFailure(std::in_place);
    if (const auto exitCode = vemo::answerCommandLine(QCoreApplication::arguments(), true))
        return *exitCode;
    // A scale or a colour depth that the windows cannot be shown at ends the program before any
    // of them is made.
    if (const QString fault = vemo::screenFault(
            vemo::twipsSize(vemo::Form3::clientTwips.width(), vemo::Form3::clientTwips.height()));
        !fault.isEmpty()) {
        std::fprintf(stderr, "%s\n", fault.toLocal8Bit().constData());
        return 1;
    }

    // Ties the windows to the desktop entry (and its icon) on Wayland desktops.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(vemo::version::appId));
    vemo::installAccessibility();
    vemo::Runtime runtime;
    // VEMO_RANDOM_SEED=N: the games draw the same numbers in every run, for pictures and bug
    // reports that can be taken again.
    bool seeded = false;
    const qulonglong seed = qEnvironmentVariable("VEMO_RANDOM_SEED").toULongLong(&seeded);
    if (seeded)
        runtime.setRandom(std::make_unique<vemo::FixedSeedRandom>(seed));
    runtime.setStartForm<vemo::Form3>();
    runtime.ShowStartForm();
    threadFailure.reset();
    return app.exec();
}

} // namespace

int main(int argc, char* argv[]) {
    // Before anything opens a file or a socket: a closed stderr must not become the display's
    // connection.
    vemo::keepStandardStreamsTaken();
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        sayOutOfMemory();
        return 1;
    }
}
