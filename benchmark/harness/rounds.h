#pragma once

// The rounds: a warm-up, then every program with each font set in turn, round after round; and
// every value taken, as CSV.

#include "measure.h"
#include "options.h"
#include "table.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// Figures are kept under "set/figure" keys: every round runs all programs with each set.
struct Results {
    std::map<std::string, Series> byFigure; // every counted round's values, samples included
    std::vector<std::pair<int, Figures>> rounds;
    std::vector<std::pair<int, Samples>> samples;
};

Results runRounds(const Options& o, Context& c);

// round,figure,value: each round's figures, then every sample.
void writeCsv(const std::string& path, const Results& r);

} // namespace bench
