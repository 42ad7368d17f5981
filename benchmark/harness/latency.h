#pragma once

// A game screen's answers to clicks: a cell painted after a click, "Štart" enabled after the
// last ship, and the computer's answer to a shot.

#include "measure.h"

#include <initializer_list>

namespace bench {

// A click on a cell and the time until the cell is painted, in ms (NaN if it was not).
double cellClick(const Context& c, Window w, int boardX, int n);

// A fleet placed on the cells; then, if it enables "Štart", the time from the last ship painted
// to the control button painted, enabled by the victory watcher (NaN otherwise).
double placeFleet(const Context& c, Window w, int boardX, std::initializer_list<int> cells,
                  bool enablesStart);

// "Štart", and time for the computer to hide its fleet (four ticks of 100 ms).
void pressStart(const Context& c, Window w);

// The player shoots at the right board, cell after cell, and each shot's time to the cell painted
// and to the computer's answer painted on the left board goes to the samples (pc.shot,
// pc.answer). A shot that paints nothing, or gets no answer, ends the game: "Znova", a new fleet
// (its time to "Štart" in pc.start), "Štart".
void shootAndAnswer(const Context& c, Window w);

} // namespace bench
