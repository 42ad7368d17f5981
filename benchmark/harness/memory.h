#pragma once

// The "System Info" message box's cost in private memory, over the About box.

#include "measure.h"

namespace bench {

// With the About box up and settled (box.before), the message box opened from it and painted
// (box.mapped, box.painted, ...) and settled (box.during), then closed with Return and settled
// (box.after); box.cost is what the open box holds.
void measureMessageBox(const Context& c, Child& program, Window about, Figures& f);

} // namespace bench
