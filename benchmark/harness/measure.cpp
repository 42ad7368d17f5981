/*
 * Holds the steps the measurements are built from: start a program, click in its window, wait for
 * a paint. A click hands back its release time, which callers pass to awaitDamage as the moment to
 * search from.
 */
#include "measure.h"

#include <cmath>

namespace bench {

std::unique_ptr<Child> launch(const Context& c, const std::vector<std::string>& argv,
                              const std::string& logName,
                              std::vector<std::pair<std::string, std::string>> env) {
    c.x.parkPointer();
    c.x.wait(0.05);
    env.insert(env.begin(), {{"DISPLAY", c.display}, {"QT_QPA_PLATFORM", "xcb"}});
    if (!c.fontconfigFile.empty())
        env.emplace_back("FONTCONFIG_FILE", c.fontconfigFile);
    return std::make_unique<Child>(
        Child::Setup{argv, env, c.logDir + "/" + logName + ".log", SIGKILL});
}

double click(const Context& c, Window w, int x, int y, double* pressedAt) {
    c.x.moveTo(w, x, y);
    c.x.wait(0.2);
    if (pressedAt)
        *pressedAt = now();
    c.x.button(true);
    c.x.wait(0.05);
    // Stamped before the release is sent, so a paint it causes cannot seem to come earlier than
    // the click.
    const double releasedAt = now();
    c.x.button(false);
    return releasedAt;
}

double clickAt(const Context& c, Window w, const XSession::Area& a) {
    return click(c, w, a.x + a.width / 2, a.y + a.height / 2);
}

double awaitDamage(const Context& c, Window w, double since, const XSession::Area& area,
                   double bound) {
    double t = nan;
    // The bound runs from this call, not from since, and the search is repeated until it finds
    // damage or time runs out.
    c.x.pump(now() + bound, [&] {
        t = c.x.firstDamageIn(w, since, area);
        return !std::isnan(t);
    });
    return t;
}

} // namespace bench
