/*
 * Drives the whole measurement and collects what it yields. runRounds calls runRound once for the
 * warm-up and once for each counted round; a round goes through the font sets and, in each,
 * through the programs. The context carries the set's configuration into the runs and their
 * samples out again, while figures come back as return values. Each value is kept twice, pooled by
 * figure for medians and by round for paired ratios and the CSV.
 */
#include "rounds.h"

#include "floors.h"
#include "games.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <iostream>

namespace bench {

namespace {

// One round: every program with each font set, in the order that interleaves the game and its
// floors. A run that fails is said and leaves its figures out.
void runRound(const Options& o, Context& c, Figures& f, Samples& roundSamples) {
    for (const FontSet& set : o.fontSets) {
        c.fontconfigFile = set.file;
        // The sample store is shared by all runs, so it is emptied before each set; otherwise one
        // set's samples would be filed under the next one's name too.
        c.samples->clear();
        std::cerr << " [" << set.name << "]";
        // Only Failure is caught: Interrupted passes through and ends all the rounds. Figures are
        // stored after run has returned, so a run that throws adds none.
        const auto step = [&](const char* name, const std::function<Figures()>& run) {
            std::cerr << " " << name << std::flush;
            try {
                for (const auto& [k, v] : run())
                    f[set.name + "/" + k] = v;
            } catch (const Failure& e) {
                std::cerr << " (failed: " << e.what() << ")";
            }
        };
        step("vemo/pc", [&] { return runVemoPc(c, o.vemo); });
        step("floor_menu",
             [&] { return runFloor(c, o.floorMenu, "floor_menu", "floorMenu", menuSize); });
        step("vemo/2p", [&] { return runVemo2p(c, o.vemo); });
        step("floor_bare",
             [&] { return runFloor(c, o.floorBare, "floor_bare", "floorBare", menuSize); });
        step("floor_game",
             [&] { return runFloor(c, o.floorGame, "floor_game", "floorGame", gameSize); });
        step("vemo/about", [&] { return runVemoAbout(c, o.vemo); });
        step("floor_label",
             [&] { return runFloor(c, o.floorLabel, "floor_label", "floorLabel", menuSize); });
        // No title and no size are given for this program, as the harness has no fixed ones for
        // it.
        if (!o.other.empty())
            step("other", [&] { return runFloor(c, o.other, "", "other", Size{0, 0}); });
        for (const auto& [k, vs] : *c.samples)
            roundSamples[set.name + "/" + k] = vs;
    }
}

} // namespace

Results runRounds(const Options& o, Context& c) {
    Results r;
    for (int round = 0; round <= o.rounds; ++round) {
        std::cerr << (round == 0
                          ? std::string("warm-up")
                          : "round " + std::to_string(round) + "/" + std::to_string(o.rounds))
                  << ":";
        Figures f;
        Samples roundSamples;
        runRound(o, c, f, roundSamples);
        std::cerr << "\n";
        // The warm-up runs everything in full, and its figures and samples are then dropped.
        if (round == 0)
            continue;
        // NaN must stay out of the pooled series: it has no place in an order, and the median
        // sorts the values.
        for (const auto& [k, v] : f)
            if (!std::isnan(v))
                r.byFigure[k].values.push_back(v);
        for (const auto& [k, vs] : roundSamples)
            for (double v : vs)
                if (!std::isnan(v))
                    r.byFigure[k].values.push_back(v);
        // The round keeps its NaN figures; they reach the CSV as "-".
        r.rounds.emplace_back(round, f);
        r.samples.emplace_back(round, roundSamples);
    }
    return r;
}

void writeCsv(const std::string& path, const Results& r) {
    std::ofstream csv(path);
    csv << "round,figure,value\n";
    for (const auto& [round, f] : r.rounds)
        for (const auto& [k, v] : f)
            csv << round << "," << k << "," << number(v, 3) << "\n";
    for (const auto& [round, f] : r.samples)
        for (const auto& [k, vs] : f)
            for (double v : vs)
                csv << round << "," << k << "," << number(v, 3) << "\n";
}

} // namespace bench
