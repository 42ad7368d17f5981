#pragma once

// The floor programs, and any other program, beside the game: each one's first window.

#include "measure.h"
#include "places.h"

#include <string>

namespace bench {

// A floor program, or with an empty title another program, whose first window is measured: its
// start and its idle cost, under key.
Figures runFloor(const Context& c, const std::string& path, const std::string& title,
                 const std::string& key, Size size);

} // namespace bench
