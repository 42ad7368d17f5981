#pragma once

#include "ManualClock.h"
#include "ScriptedRandom.h"
#include "app/forms/Accessible.h"
#include "app/forms/Runtime.h"
#include "app/forms/Timer.h"
#include "app/menu/Form3.h"

#include <QCoreApplication>

#include <chrono>
#include <memory>

// How often a timer ticks: the time from its start to its first tick on the run time's clock,
// which stands still meanwhile. A disabled timer is started for the reading and stopped again.
inline int tickIntervalMs(vemo::Timer& timer, const vemo::Runtime& runtime) {
    const bool enabled = timer.enabledForTesting();
    timer.setEnabled(false);
    timer.setEnabled(true);
    const vemo::Clock::Time interval = timer.due() - runtime.clock().now();
    timer.setEnabled(enabled);
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(interval).count());
}

// A run time for tests: no timer ticks by itself, the random numbers are scripted, message
// boxes and launches are recorded, and the end of the program is only counted.
struct TestRuntime {
    TestRuntime() : runtime([this] { ++quits; }) {
        vemo::installAccessibility();
        auto scripted = std::make_unique<ScriptedRandom>();
        random = scripted.get();
        runtime.setRandom(std::move(scripted));
        runtime.setStartForm<vemo::Form3>();
        // A clock that no one advances: no timer ticks unless a test fires it. A test moves it
        // on only to tell time that passes between moves.
        runtime.setClockForTesting(clock);
        runtime.setMessageBoxForTesting([this](const QString& text, const QString& caption) {
            messages.push_back({text, caption});
        });
        runtime.setShellForTesting([this](const QString& program) {
            launched.push_back(program);
            return launchSucceeds;
        });
    }

    // Lets the queued work run: the end-of-program check and the deletion of unloaded forms.
    static void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    int quits = 0;
    std::vector<std::pair<QString, QString>> messages;
    std::vector<QString> launched;
    bool launchSucceeds = true;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    ScriptedRandom* random = nullptr;
    vemo::Runtime runtime;
};
