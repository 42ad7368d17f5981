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

} // namespace vemo
