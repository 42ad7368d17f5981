/*
 * Prints the closing report to standard output: one heading about the machine and the method, then
 * for each font set a line about its fonts and a table. The results hold all sets together under
 * prefixed keys, so printFontSet first cuts out its own set's figures, for the pooled series and
 * for the rounds alike, and hands both to printTable with the section list.
 */
#include "report.h"

#include "processes.h"

#include <sched.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>

namespace bench {

namespace {

// How many fonts fontconfig lists with that configuration (empty: the machine's own).
std::string fontCountOf(const std::string& file) {
    // The assignment stands before fc-list alone, so the shell sets the variable for that command
    // and leaves wc and the harness's own environment as they are.
    const std::string env = file.empty() ? "" : "FONTCONFIG_FILE='" + file + "' ";
    const std::string count = commandOutput(env + "fc-list : file 2>/dev/null | wc -l");
    // wc prints 0 even when fc-list fails, so "?" stands only for a command that printed nothing
    // at all.
    return count.empty() ? "?" : count;
}

// Counts the cores this process may run on, which can be fewer than the machine has; the number
// online is the fallback.
int coreCount() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return CPU_COUNT(&set);
    return static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
}

void printHeading(const Options& o, const std::string& qt) {
    // One clock tick in ms, spread over the idle span: with 100 ticks a second and 3 s idle, 10 ms
    // / 3 s gives steps of 3.3 ms/s.
    const double tickStep = 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK)) / o.idle;
    std::cout << "Vemo against its floors: " << coreCount() << " cores (nproc), Qt " << qt
              << ", Xvfb 1280x1024x24, " << o.rounds
              << " rounds after one warm-up; each round runs every program with each font set, "
                 "interleaved\n"
              << "Medians with [min–max]; ratio = vemo median / floor median; paired = median "
              << "of the rounds' own ratios.\nIdle = " << number(o.idle, 1) << " s after "
              << number(o.settle, 1) << " s of settling. CPU and wake-ups (context switches) "
              << "count all threads;\nutime+stime comes in clock ticks, steps of "
              << number(tickStep, 1) << " ms/s here; schedstat is exact.\n";
}

// The configuration's path as from the working folder, where it lies under it.
std::string shownPath(const std::string& file) {
    std::string shown = file;
    if (char* cwd = getcwd(nullptr, 0)) {
        // The added slash keeps /a/b from matching a file under /a/bc. getcwd allocated the text,
        // so it is freed here once copied.
        const std::string here = std::string(cwd) + "/";
        std::free(cwd);
        if (shown.compare(0, here.size(), here) == 0)
            shown = shown.substr(here.size());
    }
    return shown;
}

// One font set's table, from its figures under their own keys.
void printFontSet(const Options& o, const FontSet& set, const Results& r) {
    const std::string prefix = set.name + "/";
    // Gives the key without its set, or an empty text for another set's key: for the set "few",
    // "few/menu.rss" becomes "menu.rss" and "many/menu.rss" is skipped.
    const auto strip = [&](const std::string& k) {
        return k.compare(0, prefix.size(), prefix) == 0 ? k.substr(prefix.size()) : std::string();
    };
    std::map<std::string, Series> mine;
    for (const auto& [k, v] : r.byFigure)
        if (const std::string key = strip(k); !key.empty())
            mine[key] = v;
    std::vector<std::pair<int, Figures>> byRound;
    for (const auto& [round, f] : r.rounds) {
        Figures g;
        for (const auto& [k, v] : f)
            if (const std::string key = strip(k); !key.empty())
                g[key] = v;
        byRound.emplace_back(round, g);
    }
    // Kept as text because it may be "?", which is ruled out before std::stoi would throw on it.
    const std::string count = fontCountOf(set.file);
    // With thousands of fonts a Qt window with text pays for listing them all; the game
    // lists none, so it is held to a stricter share of that floor.
    const bool many = count != "?" && std::stoi(count) >= 1000;
    std::cout << "\nFont set \"" << set.name << "\": " << count << " fonts in fc-list ("
              << (set.file.empty() ? "the machine's fontconfig"
                                   : "FONTCONFIG_FILE=" + shownPath(set.file))
              << ")\n";
    // The program's bare name: "/opt/x/game" gives "game". Without a slash npos + 1 wraps round to
    // 0 and the whole text is kept.
    const std::string other = o.other.empty() ? "" : o.other.substr(o.other.find_last_of('/') + 1);
    printTable(sections(other), mine, byRound, many ? 0.6 : 1.0);
}

} // namespace

std::string qtVersionOf(const std::string& floorMenu) {
    const std::string version = commandOutput(floorMenu + " --qt-version 2>/dev/null");
    return version.empty() ? "unknown" : version;
}

void printReport(const Options& o, const std::string& qt, const Results& r) {
    printHeading(o, qt);
    for (const FontSet& set : o.fontSets)
        printFontSet(o, set, r);
}

} // namespace bench
