#pragma once

// What the harness prints at the end: a heading that says how the figures were taken, then one
// table per font set.

#include "options.h"
#include "rounds.h"

#include <string>

namespace bench {

// The Qt version the floors were built with, as floor_menu tells it.
std::string qtVersionOf(const std::string& floorMenu);

void printReport(const Options& o, const std::string& qt, const Results& r);

} // namespace bench
