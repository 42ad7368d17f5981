/*
 * Takes two samples of the program and of the X server around one idle wait and turns the
 * differences into rates. The memory figures are read before that wait, once the program has
 * settled.
 */
#include "idle.h"

#include "proc.h"

#include <unistd.h>

namespace bench {

void measureIdle(const Context& c, Child& program, Window w, Figures& f, const std::string& key) {
    c.x.wait(c.settleSeconds);
    f[key + ".rss"] = rssKb(program.pid()) / 1024.0;
    f[key + ".anon"] = anonymousKb(program.pid()) / 1024.0;
    const ProcSample a = sampleProc(program.pid());
    const ProcSample sa = sampleProc(c.serverPid);
    const double t0 = now();
    c.x.wait(c.idleSeconds);
    const ProcSample b = sampleProc(program.pid());
    const ProcSample sb = sampleProc(c.serverPid);
    const double t1 = now();
    // The rates divide by the time that really passed, not by the idle seconds asked for.
    const double span = t1 - t0;
    if (!program.running())
        throw Failure("the program exited while idle");
    // Ticks become milliseconds of CPU per second: at 100 ticks a second, 3 ticks over 3 s give
    // 10.
    f[key + ".cpuTicks"] = (b.ticks - a.ticks) * 1000.0 / sysconf(_SC_CLK_TCK) / span;
    f[key + ".cpuRun"] = (b.runNs - a.runNs) / 1e6 / span;
    f[key + ".wakeups"] = (b.switches - a.switches) / span;
    f[key + ".repaints"] = c.x.damagesBetween(w, t0, t1) / span;
    f[key + ".server"] = (sb.runNs - sa.runNs) / 1e6 / span;
}

} // namespace bench
