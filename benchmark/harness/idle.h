#pragma once

// A program at rest: its memory after the settle time, then its CPU time, wake-ups and repaints,
// and the X server's CPU time, over the idle time.

#include "measure.h"

#include <string>

namespace bench {

// KEY.rss and KEY.anon, then KEY.cpuTicks, KEY.cpuRun, KEY.wakeups, KEY.repaints (of window w)
// and KEY.server, per second.
void measureIdle(const Context& c, Child& program, Window w, Figures& f, const std::string& key);

} // namespace bench
