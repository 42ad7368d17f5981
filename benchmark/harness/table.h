#pragma once

// The table of one font set: each figure's median with its range beside its floor's, the ratio
// of the medians and of each round's own, and whether the figure meets its target.

#include "measure.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// The values of one figure over the rounds.
struct Series {
    std::vector<double> values;
    double median() const;
    double min() const;
    double max() const;
};

// What a figure is held to.
enum class Target {
    none,
    ratio102, // to its floor, at most 1.02 ×, and so on
    ratio105,
    ratio125,
    ratio150,
    paintedLimit, // the font set's limit for exec → painted against the label floor
    zero,
    frame,
    oneASecond,
    tenMs,
    spread150,
    floorPlus1ms,
    tenthMiB
};

struct Row {
    std::string label;
    std::string unit;
    std::string vemoKey;
    std::string floorKey; // empty: no floor figure
    Target target;
};

struct Section {
    std::string title; // empty: the section is left out
    std::vector<Row> rows;
};

// The sections of every table; other names the other program measured, if any (sections.cpp).
std::vector<Section> sections(const std::string& other);

// Prints the table: results by figure, and the figures of each round for the paired ratios;
// paintedLimit is the font set's target for exec → painted against floor_label.
void printTable(const std::vector<Section>& sections, const std::map<std::string, Series>& results,
                const std::vector<std::pair<int, Figures>>& byRound, double paintedLimit);

} // namespace bench
