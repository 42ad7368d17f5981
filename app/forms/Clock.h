#pragma once

#include <chrono>

namespace vemo {

// The monotonic time the forms' timers are reckoned in.
class Clock {
public:
    using Time = std::chrono::nanoseconds; // since an arbitrary start

    virtual ~Clock() = default;
    virtual Time now() const = 0;
};

// The program's clock.
class SteadyClock final : public Clock {
public:
    Time now() const override { return std::chrono::steady_clock::now().time_since_epoch(); }
};

// A clock that stands still until it is moved on. With it, timers tick only when the owner asks
// its Runtime for the ticks that have come due (Runtime::runDueTicks).
class ManualClock final : public Clock {
public:
    Time now() const override { return now_; }
    void setNow(Time t) { now_ = t; }

private:
    Time now_{0};
};

} // namespace vemo
