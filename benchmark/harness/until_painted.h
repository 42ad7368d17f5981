#pragma once

// `vemo_bench --until-painted TITLE -- COMMAND...`: a command started on an X server of its own
// and ended once its window is painted, as callgrind-startup needs.

#include "options.h"
#include "processes.h"

namespace bench {

// Prints when the window was painted and the CPU time until then; 1 if it was not in time.
int untilPainted(const Options& o, const Signals& signals);

} // namespace bench
