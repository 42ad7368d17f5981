#include "Timer.h"

#include "Form.h"
#include "Runtime.h"

#include <algorithm>

namespace vemo {

using std::chrono::milliseconds;

Timer::Timer(Form& form, int intervalMs, bool enabled, Role role, std::function<void()> onTick)
    : QObject(&form), form_(form), interval_(intervalMs), enabled_(enabled), role_(role),
      order_(form.runtime().newTimerOrder()), onTick_(std::move(onTick)) {
    form.addTimer(*this);
}

Timer::~Timer() {
    if (armed_ && !asleep_)
        form_.runtime().cancelTick(*this);
    form_.removeTimer(*this);
}

void Timer::setEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    sync();
    form_.noteChange();
}

void Timer::setRunning(bool running) {
    running_ = running;
    sync();
}

void Timer::sync() {
    const bool armed = enabled_ && running_;
    if (armed == armed_)
        return;
    Runtime& runtime = form_.runtime();
    if (armed_ && !asleep_)
        runtime.cancelTick(*this);
    armed_ = armed;
    asleep_ = false;
    if (armed) {
        epoch_ = runtime.clock().now();
        delivered_ = epoch_;
        due_ = epoch_ + milliseconds(interval_);
        runtime.scheduleTick(*this);
    }
}

void Timer::fire() {
    const bool changed = form_.run(onTick_);
    // A watcher's tick that changed nothing would do the same on the unchanged state.
    if (armed_ && !asleep_ && watches() && !changed && form_.runtime().watchersSleep()) {
        asleep_ = true;
        form_.runtime().cancelTick(*this);
    }
}

void Timer::deliver(Clock::Time now) {
    delivered_ = due_;
    fire();
    if (armed_ && !asleep_) {
        // Ticks missed while the program was busy are not made up, as with Qt's own timers; after
        // a tick taken a little early, the next is the grid's after that tick's own time.
        due_ = gridPointAfter(std::max(now, delivered_));
        form_.runtime().scheduleTick(*this);
    }
}

Clock::Time Timer::gridPointAfter(Clock::Time t) const {
    const Clock::Time interval = milliseconds(interval_);
    const auto passed = t < epoch_ ? 0 : (t - epoch_) / interval;
    return epoch_ + (passed + 1) * interval;
}

void Timer::wake() {
    if (!armed_ || !asleep_)
        return;
    asleep_ = false;
    // The first grid point whose tick has not come yet: one at this very moment is still to
    // come if the run time has not reached it in this moment's ticks.
    Runtime& runtime = form_.runtime();
    const Clock::Time interval = milliseconds(interval_);
    Clock::Time at = gridPointAfter(runtime.tickCursor()) - interval;
    if (!runtime.tickStillToCome(at, order_))
        at += interval;
    // Nor one that has come already: the epoch's, which never ticks, or one taken a little early,
    // before the clock reached its time.
    if (at <= delivered_)
        at = delivered_ + interval;
    due_ = at;
    runtime.scheduleTick(*this);
}

} // namespace vemo
