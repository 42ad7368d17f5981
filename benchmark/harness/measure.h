#pragma once

// What every measurement shares: the figures of a round, what a round runs in, a program started
// on its X server, a click and a wait for a paint.

#include "processes.h"
#include "xserver.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// Figures of one round, by key; a missing figure is NaN.
using Figures = std::map<std::string, double>;
// Figures taken many times a round (the computer's answers), every value kept.
using Samples = std::map<std::string, std::vector<double>>;

struct Context {
    XSession& x;
    pid_t serverPid;
    std::string display;
    std::string logDir;
    double settleSeconds = 1.0;
    double idleSeconds = 3.0;
    int shots = 20; // the player's shots a round, for the computer's answers
    Samples* samples = nullptr;
    std::string fontconfigFile; // the font set's configuration; empty: the machine's own
};

// A program started on the context's X server with its font set, its output in logName.log; the
// pointer is parked first.
std::unique_ptr<Child> launch(const Context& c, const std::vector<std::string>& argv,
                              const std::string& logName,
                              std::vector<std::pair<std::string, std::string>> env = {});

// A left click at client pixel (x, y): the pointer goes there first and rests, the button is
// held briefly; the returned time stamp is the release, where a click takes effect.
double click(const Context& c, Window w, int x, int y, double* pressedAt = nullptr);
// A click in the middle of the area.
double clickAt(const Context& c, Window w, const XSession::Area& a);

// The first damage in the area since then, within the bound; NaN if none came.
double awaitDamage(const Context& c, Window w, double since, const XSession::Area& area,
                   double bound);

} // namespace bench
