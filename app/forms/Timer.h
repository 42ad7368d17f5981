#pragma once

#include "Clock.h"

#include <QObject>

#include <functional>

namespace vemo {

class Form;

// A form's timer: an interval and an Enabled flag from the design, and a tick handler. While its
// form runs, an enabled timer ticks on the grid of its interval, counted from when it was
// enabled; a test fires ticks itself with fire().
//
// A watcher's tick acts on its form's state alone (its controls and the screen's variables), so
// a tick that changed nothing would change nothing again until that state changes. A watcher
// therefore sleeps after such a tick, and its form wakes it when anything on it changes
// (Form::noteChange); its next tick then comes on its grid, when it would have come had it never
// slept. A counting timer, whose ticks matter by their number, ticks all the time it is enabled.
class Timer final : public QObject {
public:
    enum class Role { counts, watches };

    Timer(Form& form, int intervalMs, bool enabled, Role role, std::function<void()> onTick);
    ~Timer() override;

    void setEnabled(bool enabled);
    bool watches() const { return role_ == Role::watches; }

    // One tick, as the run time would deliver it.
    void fire();

    // Called by the form: ticks start when it has loaded and stop when it unloads.
    void setRunning(bool running);
    // Called by the form when its state has changed: a sleeping watcher takes its grid again.
    void wake();

    // For the run time's schedule: when the next tick is due (while armed and awake), and the
    // order of timers whose ticks are due at the same time.
    Clock::Time due() const { return due_; }
    int order() const { return order_; }
    // The run time delivers the tick that is due; the next one is the first grid point after now.
    void deliver(Clock::Time now);

    // Test seams: only the tests call these. The Enabled flag, whether ticks are coming (enabled
    // while its form runs, asleep or awake), and whether it sleeps, which no player can tell.
    bool enabledForTesting() const { return enabled_; }
    bool tickingForTesting() const { return armed_; }
    bool asleepForTesting() const { return asleep_; }

private:
    void sync();
    Clock::Time gridPointAfter(Clock::Time t) const;

    Form& form_;
    int interval_;
    bool enabled_;
    Role role_;
    int order_;
    bool running_ = false;
    bool armed_ = false;
    bool asleep_ = false;
    Clock::Time epoch_{};
    Clock::Time due_{};
    Clock::Time delivered_{}; // the grid point of the last tick delivered; at first the epoch
    std::function<void()> onTick_;
};

} // namespace vemo
