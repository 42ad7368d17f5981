#pragma once

#include "ScriptedRandom.h"
#include "app/forms/Accessible.h"
#include "app/forms/Runtime.h"
#include "app/menu/Form3.h"

#include <QCoreApplication>

#include <memory>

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
        runtime.setClock(clock);
        runtime.setMessageBox([this](const QString& text, const QString& caption) {
            messages.push_back({text, caption});
        });
        runtime.setShell([this](const QString& program) {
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
    std::shared_ptr<vemo::ManualClock> clock = std::make_shared<vemo::ManualClock>();
    ScriptedRandom* random = nullptr;
    vemo::Runtime runtime;
};
