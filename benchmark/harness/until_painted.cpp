/*
 * Runs one command on an X server of its own and reports how long after its start the titled
 * window first drew. Server, watching connection and program are set up in that order, so the root
 * is already watched when the program creates its window.
 */
#include "until_painted.h"

#include "proc.h"
#include "xserver.h"

#include <cmath>
#include <iostream>

namespace bench {

int untilPainted(const Options& o, const Signals& signals) {
    Xvfb server(o.logDir + "/xvfb-until-painted.log", signals);
    XSession x(server.takeConnection(), signals);
    x.parkPointer();
    x.wait(0.05);
    Child program(Child::Setup{o.command,
                               {{"DISPLAY", server.display()}, {"QT_QPA_PLATFORM", "xcb"}},
                               o.logDir + "/until-painted.log",
                               SIGKILL});
    const double start = program.startedAt();
    std::optional<Window> w;
    double painted = nan;
    x.pump(start + o.timeout, [&] {
        if (!w)
            w = x.mappedSince(o.untilPainted, start);
        // Damage counts from the window's map time on; nan means nothing has been painted yet. The
        // program's exit also satisfies the condition, and then leads to the same failure as a
        // timeout.
        if (w)
            if (const XSession::Seen* seen = x.window(*w))
                painted = x.firstDamageSince(*w, seen->mapped);
        return !std::isnan(painted) || !program.running();
    });
    if (std::isnan(painted)) {
        std::cerr << "vemo_bench: window \"" << o.untilPainted << "\" not painted within "
                  << o.timeout << " s\n";
        return 1;
    }
    std::cout << "painted " << number((painted - start) * 1000, 1) << " ms after exec, "
              << number(sampleProc(program.pid()).runNs / 1e6, 1) << " ms of CPU\n";
    // Valgrind writes its profile when the program ends: give it time.
    program.stop(60.0);
    return 0;
}

} // namespace bench
