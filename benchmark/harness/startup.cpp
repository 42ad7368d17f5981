/*
 * Times how a window appears, in two waits: first for its mapping, then for the first damage after
 * that. awaitWindow does the work and stores the figures; the other two only choose its starting
 * points, the exec or a click. A wait that runs out ends in Failure, and figures stored before it
 * stay in f.
 */
#include "startup.h"

#include "proc.h"

#include <cmath>
#include <iostream>
#include <optional>

namespace bench {

Window awaitWindow(const Context& c, Child& program, const std::string& title, double since,
                   double from, double cpuBeforeNs, Figures& f, const std::string& key, Size size) {
    std::optional<Window> w;
    const bool mapped = c.x.pump(now() + 20.0, [&] {
        w = c.x.mappedSince(title, since);
        return w.has_value() || !program.running();
    });
    // The wait also ends when the program exits, so w is checked as well.
    if (!mapped || !w)
        throw Failure("no window \"" + title + "\" was mapped" +
                      (program.running() ? " within 20 s" : ": the program exited"));
    const XSession::Seen* seen = c.x.window(*w);
    if (!seen)
        throw Failure("window \"" + title + "\" went away as soon as it was mapped");
    // Copied out before the next pump, so that nothing is read through seen after more events have
    // come in.
    const double mappedAt = seen->mapped;
    f[key + ".mapped"] = (mappedAt - from) * 1000;
    double painted = nan;
    c.x.pump(now() + 10.0, [&] {
        painted = c.x.firstDamageSince(*w, mappedAt);
        return !std::isnan(painted);
    });
    if (std::isnan(painted))
        throw Failure("window \"" + title + "\" was mapped but not painted within 10 s");
    // Read as soon as the paint is noticed; nanoseconds become ms.
    f[key + ".paintCpu"] = (sampleProc(program.pid()).runNs - cpuBeforeNs) / 1e6;
    f[key + ".painted"] = (painted - from) * 1000;
    // How long the window stood on the screen, mapped, before anything was drawn in it.
    f[key + ".unpainted"] = (painted - mappedAt) * 1000;
    // A wrong size is only noted, and the figures stand.
    const auto [wd, ht] = c.x.size(*w);
    if (size.width > 0 && (wd != size.width || ht != size.height))
        std::cerr << "note: window \"" << title << "\" is " << wd << " x " << ht << ", not "
                  << size.width << " x " << size.height << "\n";
    return *w;
}

Window awaitFirstWindow(const Context& c, Child& program, const std::string& title, Figures& f,
                        const std::string& key, Size size) {
    // A new process starts with no CPU time used, hence the 0.
    const double start = program.startedAt();
    return awaitWindow(c, program, title, start, start, 0, f, key, size);
}

Window awaitClickedWindow(const Context& c, Child& program, Window from, Point at,
                          const std::string& title, Figures& f, const std::string& key, Size size) {
    // Windows count from the press but are timed from the release, so one mapped 2 ms before the
    // release gives -2 ms.
    double pressed = 0;
    const double cpu = sampleProc(program.pid()).runNs;
    const double released = click(c, from, at.x, at.y, &pressed);
    return awaitWindow(c, program, title, pressed, released, cpu, f, key, size);
}

} // namespace bench
