/*
 * Turns the command line into Options in one pass, then checks the result as a whole. Bad input
 * ends in an exception, which main reports before it returns 1. A repeated option overwrites its
 * earlier value, except that font sets add up in the order given.
 */
#include "options.h"

#include "support.h"

namespace bench {

Options parse(int argc, char* argv[]) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the argument after the current option and moves i onto it, so the loop does not
        // read the value as an option. Call it once per option.
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                throw Failure(a + " needs a value");
            return argv[++i];
        };
        if (a == "--vemo")
            o.vemo = value();
        else if (a == "--floor-menu")
            o.floorMenu = value();
        else if (a == "--floor-game")
            o.floorGame = value();
        else if (a == "--floor-bare")
            o.floorBare = value();
        else if (a == "--floor-label")
            o.floorLabel = value();
        else if (a == "--other")
            o.other = value();
        else if (a == "--fonts") {
            // NAME=FILE: a font set and its fontconfig configuration; NAME= for the machine's
            const std::string v = value();
            // The split is at the first equals sign, so a file name may contain others. An empty
            // name is refused, while an empty file is kept: plain= gives the name plain and no
            // file.
            const auto eq = v.find('=');
            if (eq == std::string::npos || eq == 0)
                throw Failure("--fonts takes NAME=FILE (FILE empty for the machine's fonts)");
            o.fontSets.push_back({v.substr(0, eq), v.substr(eq + 1)});
        } else if (a == "--shots")
            o.shots = std::stoi(value());
        else if (a == "--log-dir")
            o.logDir = value();
        else if (a == "--csv")
            o.csv = value();
        else if (a == "--rounds")
            o.rounds = std::stoi(value());
        else if (a == "--settle")
            o.settle = std::stod(value());
        else if (a == "--idle")
            o.idle = std::stod(value());
        else if (a == "--timeout")
            o.timeout = std::stod(value());
        else if (a == "--until-painted")
            o.untilPainted = value();
        else if (a == "--") {
            // Everything after the double dash belongs to the command, even words that look like
            // options, so parsing stops here.
            o.command.assign(argv + i + 1, argv + argc);
            break;
        } else
            throw Failure("unknown argument " + a);
    }
    // The two forms need different things: waiting for a window takes a command, while the
    // benchmark takes the game and all four floor programs.
    if (!o.untilPainted.empty()) {
        if (o.command.empty())
            throw Failure("--until-painted needs a command after --");
    } else if (o.vemo.empty() || o.floorMenu.empty() || o.floorGame.empty() ||
               o.floorBare.empty() || o.floorLabel.empty()) {
        throw Failure("give --vemo, --floor-menu, --floor-game, --floor-bare and --floor-label");
    }
    // At least one font set must exist for the rounds, so the default has an empty file.
    if (o.fontSets.empty())
        o.fontSets.push_back({"machine", ""});
    if (o.rounds < 1)
        throw Failure("--rounds must be at least 1");
    // The negated comparisons also refuse NaN, which std::stod accepts as a number and which would
    // pass a plain test for being too small.
    if (!(o.settle >= 0) || !(o.idle > 0))
        throw Failure("--settle and --idle take seconds, --idle more than 0");
    return o;
}

} // namespace bench
