#pragma once

// Start-up: from exec, or from a click, to a new window mapped and painted, the CPU time it took,
// and how long the window stood on the screen unpainted.

#include "measure.h"
#include "places.h"

#include <string>

namespace bench {

// Waits for a new window of that title (any title if empty) to be mapped and then painted;
// times from `from`, and the CPU time the program has used since it had used cpuBeforeNs, as
// KEY.mapped, KEY.painted, KEY.paintCpu and KEY.unpainted. A size of 0 x 0 is not checked.
Window awaitWindow(const Context& c, Child& program, const std::string& title, double since,
                   double from, double cpuBeforeNs, Figures& f, const std::string& key, Size size);

// The program's first window, timed from its exec.
Window awaitFirstWindow(const Context& c, Child& program, const std::string& title, Figures& f,
                        const std::string& key, Size size);

// A click at a point of a window, and the window it opens, timed from the click's release and
// with the CPU time from before the press.
Window awaitClickedWindow(const Context& c, Child& program, Window from, Point at,
                          const std::string& title, Figures& f, const std::string& key, Size size);

} // namespace bench
