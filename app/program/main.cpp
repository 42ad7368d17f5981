#include "app/forms/Accessible.h"
#include "app/forms/Design.h"
#include "app/forms/Runtime.h"
#include "app/menu/Form3.h"
#include "app/program/CommandLine.h"
#include "app/program/NoDisplay.h"
#include "app/program/Platform.h"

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

// Memory that runs out during the start, or later, ends the program with one line and status 1
// at the failing allocation itself: Qt's objects are not made to be unwound half-built, so no
// std::bad_alloc is thrown through them from operator new, and one that Qt throws itself (and
// that nothing catches) ends the program the same way instead of aborting.
[[noreturn]] void endOutOfMemory() {
    sayOutOfMemory();
    std::_Exit(1);
}

[[noreturn]] void endOnUncaughtException() {
    try {
        if (const std::exception_ptr exception = std::current_exception())
            std::rethrow_exception(exception);
    } catch (const std::bad_alloc&) {
        endOutOfMemory();
    } catch (...) {
    }
    std::abort();
}

void prepareForOutOfMemory(int, char**, char**) {
    std::set_new_handler(endOutOfMemory);
    std::set_terminate(endOnUncaughtException);
}

// The loader runs this before the libraries' own start-up code, where Qt already allocates.
#ifdef __ELF__
[[gnu::used, gnu::section(".preinit_array")]] constexpr void (*beforeTheLibraries)(
    int, char**, char**) = prepareForOutOfMemory;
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

    // Before anything asks for a font (the accessibility bridge, the style): our Tahoma, with no
    // system font listed until a window needs one.
    vemo::loadTahoma();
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
    return run(argc, argv);
}
