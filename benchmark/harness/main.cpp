// vemo_bench: measures the game against its floor programs under an X server of its own: time
// from exec to the window mapped and painted, resident memory, idle CPU time, wake-ups and
// repaints, and the time from a click to the window or the repaint it causes. Rounds alternate
// game and floors, with each font set in turn; the table gives, per font set, medians, ranges
// and the ratio of the medians.
//
//   vemo_bench --vemo PATH --floor-menu PATH --floor-game PATH --floor-bare PATH
//              --floor-label PATH [--fonts NAME=FILE]... [--other PATH] [--rounds N]
//              [--shots N] [--settle S] [--idle S] [--log-dir DIR] [--csv FILE]
//
// --fonts gives a font set: its name and its fontconfig configuration (FONTCONFIG_FILE), empty
// for the machine's own; the machine's alone if none is given. --other starts another program
// too (such as knavalbattle) and measures its first window beside floor_label.
//   vemo_bench --until-painted TITLE [--timeout S] [--log-dir DIR] -- COMMAND...
//
// The second form starts COMMAND, waits until its window TITLE is mapped and painted, then ends
// it with SIGTERM (as callgrind-startup needs).

#include "options.h"
#include "processes.h"
#include "report.h"
#include "rounds.h"
#include "until_painted.h"
#include "xserver.h"

#include <iostream>

namespace bench {
namespace {

int bench(const Options& o, const Signals& signals) {
    const std::string qt = qtVersionOf(o.floorMenu);
    Xvfb server(o.logDir + "/xvfb.log", signals);
    XSession x(server.takeConnection(), signals);
    Samples samples;
    Context c{x, server.pid(), server.display(), o.logDir, o.settle, o.idle, o.shots, &samples, ""};
    const Results results = runRounds(o, c);
    if (!o.csv.empty())
        writeCsv(o.csv, results);
    printReport(o, qt, results);
    return 0;
}

} // namespace
} // namespace bench

int main(int argc, char* argv[]) {
    try {
        const bench::Options o = bench::parse(argc, argv);
        const bench::Signals signals;
        return o.untilPainted.empty() ? bench::bench(o, signals) : bench::untilPainted(o, signals);
    } catch (const bench::Interrupted&) {
        std::cerr << "\nvemo_bench: interrupted\n";
        return 130;
    } catch (const std::exception& e) {
        std::cerr << "vemo_bench: " << e.what() << "\n";
        return 1;
    }
}
