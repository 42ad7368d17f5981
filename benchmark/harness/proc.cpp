/*
 * Turns the text files under /proc into numbers. statusField picks one figure out of a "key:
 * value" text, and both memory functions are that search on one file. sampleProc adds to it the
 * process's stat line and a walk over its task folder, one entry a thread.
 */
#include "proc.h"

#include <dirent.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace bench {

namespace {

// The first match counts: "voluntary_ctxt_switches:" is also found inside the nonvoluntary line,
// and comes out right because the kernel writes the voluntary line first.
double statusField(const std::string& status, const std::string& key) {
    const auto at = status.find(key + ":");
    if (at == std::string::npos)
        return nan;
    // strtod skips the blanks after the colon and stops before a unit such as " kB".
    return std::strtod(status.c_str() + at + key.size() + 1, nullptr);
}

} // namespace

ProcSample sampleProc(pid_t pid) {
    ProcSample s;
    const std::string base = "/proc/" + std::to_string(pid);
    const std::string stat = readFile(base + "/stat");
    // The command name may itself hold blanks and brackets, so only the last ")" surely ends it.
    const auto close = stat.rfind(')');
    if (close == std::string::npos)
        return s;
    // After the command name: state is field 3; utime and stime are fields 14 and 15.
    std::istringstream fields(stat.substr(close + 2));
    std::vector<std::string> f;
    for (std::string x; fields >> x;)
        f.push_back(x);
    if (f.size() < 13)
        return s;
    // f[0] is field 3, so fields 14 and 15 are f[11] and f[12].
    s.ticks = std::stod(f[11]) + std::stod(f[12]);
    DIR* dir = opendir((base + "/task").c_str());
    if (!dir)
        return s;
    double run = 0, switches = 0;
    while (const dirent* e = readdir(dir)) {
        if (e->d_name[0] == '.')
            continue;
        const std::string task = base + "/task/" + e->d_name;
        const std::string status = readFile(task + "/status");
        switches += statusField(status, "voluntary_ctxt_switches") +
                    statusField(status, "nonvoluntary_ctxt_switches");
        // The first number in schedstat is the thread's time on a CPU, in nanoseconds.
        run += std::strtod(readFile(task + "/schedstat").c_str(), nullptr);
    }
    closedir(dir);
    s.runNs = run;
    s.switches = switches;
    return s;
}

double rssKb(pid_t pid) {
    return statusField(readFile("/proc/" + std::to_string(pid) + "/status"), "VmRSS");
}

double anonymousKb(pid_t pid) {
    return statusField(readFile("/proc/" + std::to_string(pid) + "/smaps_rollup"), "Anonymous");
}

} // namespace bench
