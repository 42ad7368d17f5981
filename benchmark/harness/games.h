#pragma once

// The game's three runs a round, each from a fresh start.

#include "measure.h"
#include "places.h"

#include <string>

namespace bench {

// The menu, its start and idle cost, then "Hráč vs. PC": placing, a game waiting for the
// player's shot, and the computer's answers.
Figures runVemoPc(const Context& c, const std::string& vemo);

// "Hráč vs. hráč": placing, then a game waiting for player 1.
Figures runVemo2p(const Context& c, const std::string& vemo);

// The About box, and the "System Info" message box over it (no system information program is
// found): its memory.
Figures runVemoAbout(const Context& c, const std::string& vemo);

} // namespace bench
