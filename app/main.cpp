#include "app/CommandLine.h"
#include "app/Form3.h"
#include "app/NoDisplay.h"
#include "app/Platform.h"
#include "app/forms/Accessible.h"
#include "app/forms/Runtime.h"

#include "version.h"

#include <QApplication>

#include <memory>
#include <optional>

int main(int argc, char* argv[]) {
    // --help and --version need no display: they are answered before Qt opens one.
    if (const auto exitCode = vemo::answerCommandLine(vemo::argumentList(argc, argv), false))
        return *exitCode;
    vemo::preferX11();
    std::optional<vemo::NoDisplayExit> noDisplay(std::in_place);
    QApplication app(argc, argv);
    noDisplay.reset();
    if (const auto exitCode = vemo::answerCommandLine(QCoreApplication::arguments(), true))
        return *exitCode;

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
    return app.exec();
}
