/*
 * Reads the program's private memory before, during and after a message box, with a settle wait
 * ahead of each reading so that passing allocations do not count. The box has to be closed before
 * the last reading.
 */
#include "memory.h"

#include "places.h"
#include "proc.h"
#include "startup.h"

#include <X11/keysym.h>

namespace bench {

void measureMessageBox(const Context& c, Child& program, Window about, Figures& f) {
    c.x.wait(c.settleSeconds);
    f["box.before"] = anonymousKb(program.pid()) / 1024.0;
    const Window box =
        awaitClickedWindow(c, program, about, systemInfo, gameTitle, f, "box", Size{0, 0});
    c.x.wait(c.settleSeconds);
    f["box.during"] = anonymousKb(program.pid()) / 1024.0;
    c.x.key(XK_Return);
    const bool closed = c.x.pump(now() + 5.0, [&] {
        const XSession::Seen* seen = c.x.window(box);
        // A window the session no longer knows counts as closed, just like one that is unmapped.
        return !seen || !seen->isMapped;
    });
    if (!closed)
        throw Failure("the message box did not close on Return");
    c.x.wait(c.settleSeconds);
    f["box.after"] = anonymousKb(program.pid()) / 1024.0;
    f["box.cost"] = f["box.during"] - f["box.before"];
}

} // namespace bench
