#pragma once

#include "app/forms/Clock.h"

// A clock that stands still until the test moves it on. With it, timers tick only when the test
// asks the run time for the ticks that have come due (vemo::Runtime::runDueTicks).
class ManualClock final : public vemo::Clock {
public:
    Time now() const override { return now_; }
    void setNow(Time t) { now_ = t; }

private:
    Time now_{0};
};
