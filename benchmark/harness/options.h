#pragma once

// The harness's command line.

#include <string>
#include <vector>

namespace bench {

// A set of fonts the programs run with: a name and the fontconfig configuration that lists it
// (empty: the machine's own configuration).
struct FontSet {
    std::string name, file;
};

struct Options {
    std::string vemo, floorMenu, floorGame, floorBare, floorLabel;
    std::vector<FontSet> fontSets;
    std::string other; // another program to start beside them (such as knavalbattle), if any
    std::string logDir = ".";
    std::string csv;
    int rounds = 5;
    int shots = 20;
    double settle = 1.0;
    double idle = 3.0;
    double timeout = 180;
    std::string untilPainted; // title; with `command`
    std::vector<std::string> command;
};

// Throws Failure when the arguments are wrong.
Options parse(int argc, char* argv[]);

} // namespace bench
