#pragma once

#include "support/GameScreens.h"
#include "support/Script.h"
#include "support/Soak.h"

#include <QCoreApplication>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Two copies of a game screen on one manual clock, with the same random numbers: one whose
// timers tick on their plain period, one whose watchers sleep after a tick that changed nothing.
// They take the same steps, clicks and keys as the platform delivers them, and must show exactly
// the same state (ScreenState) after every step and every tick.
class Twins {
public:
    Twins(Mode mode, std::uint64_t seed)
        : clock_(std::make_shared<ManualClock>()),
          plain_(mode, {.seed = seed, .clock = clock_, .watchersSleep = false}),
          sleeping_(mode, {.seed = seed, .clock = clock_, .watchersSleep = true}) {}

    // The index of the first step after which the copies differ, and how; nothing if none.
    SoakFailure run(const std::vector<Step>& steps) {
        if (auto why = differ())
            return std::make_pair(std::size_t(0), "after Load: " + *why);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const Step& step = steps[i];
            std::optional<std::string> why;
            if (step.act == Act::wait) {
                why = wait(std::chrono::milliseconds(step.target));
            } else {
                play(plain_, step, Delivery::platform);
                play(sleeping_, step, Delivery::platform);
                // The state is noted once an input event has been handled (by a queued call;
                // the paints the event loop would also do are left out, for speed).
                QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
                why = differ();
            }
            if (why)
                return std::make_pair(i, *why);
        }
        return std::nullopt;
    }

    long long wins() const { return sleeping_.screen().vyhier + sleeping_.screen().vyhier2; }
    long long plainTicks = 0;
    long long sleepingTicks = 0;
    long long asleep = 0; // watcher-times found asleep after a step

private:
    // The clock moves on from tick to tick of either copy; both show the same after each.
    std::optional<std::string> wait(std::chrono::milliseconds pause) {
        const vemo::Clock::Time until = clock_->now() + pause;
        for (;;) {
            const auto a = plain_.t.runtime.nextTick();
            const auto b = sleeping_.t.runtime.nextTick();
            std::optional<vemo::Clock::Time> next = a;
            if (b && (!next || *b < *next))
                next = b;
            if (!next || *next > until)
                break;
            clock_->setNow(*next);
            plainTicks += a == next;
            sleepingTicks += b == next;
            plain_.t.runtime.runDueTicks();
            sleeping_.t.runtime.runDueTicks();
            if (auto why = differ())
                return "at " +
                       std::to_string(std::chrono::milliseconds::rep(
                           clock_->now() / std::chrono::milliseconds(1))) +
                       " ms: " + *why;
        }
        clock_->setNow(until);
        return differ();
    }

    std::optional<std::string> differ() {
        for (const vemo::Timer* t : sleeping_.parts().timers())
            asleep += t->asleepForTesting();
        a_.read(plain_.parts());
        b_.read(sleeping_.parts());
        if (a_ == b_)
            return std::nullopt;
        if (a_.size() != b_.size())
            return "a different number of controls";
        std::size_t i = 0;
        while (i + 1 < a_.size() && !a_.differs(i, b_))
            ++i;
        return a_.name(i) + ": " + a_.value(i).toStdString() + " on plain timers, " +
               b_.value(i).toStdString() + " with sleeping watchers";
    }

    std::shared_ptr<ManualClock> clock_;
    Game plain_;
    Game sleeping_;
    ScreenState a_, b_; // kept, so that reading again needs no new memory
};
