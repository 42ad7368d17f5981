/*
 * Times what a game window paints after a click, by waiting for damage in the area that should
 * change. Each wait counts from the release stamp or from an earlier paint, and a paint that never
 * comes travels on as NaN through the subtraction. The shooting loop builds on the same calls to
 * place fleets and restart games until it has enough answered shots.
 */
#include "latency.h"

#include "places.h"

#include <cmath>

namespace bench {

double cellClick(const Context& c, Window w, int boardX, int n) {
    const double released = clickAt(c, w, cellArea(boardX, n));
    return (awaitDamage(c, w, released, cellArea(boardX, n), 1.0) - released) * 1000;
}

double placeFleet(const Context& c, Window w, int boardX, std::initializer_list<int> cells,
                  bool enablesStart) {
    double shipPainted = nan;
    for (int n : cells) {
        const double released = clickAt(c, w, cellArea(boardX, n));
        // Each ship's paint is awaited before the next click; only the last one's time is kept, as
        // the start for the button's wait.
        shipPainted = awaitDamage(c, w, released, cellArea(boardX, n), 1.0);
    }
    if (!enablesStart)
        return nan;
    return (awaitDamage(c, w, shipPainted, controlButton, 1.0) - shipPainted) * 1000;
}

void pressStart(const Context& c, Window w) {
    clickAt(c, w, controlButton);
    c.x.wait(0.5);
}

void shootAndAnswer(const Context& c, Window w) {
    unsigned lcg = 12345; // a fixed sequence of pauses, so shots fall anywhere in a tick
    int next = 1;
    int taken = 0;
    // Restarts use up attempts too, so a game that stops answering cannot loop forever: 20 shots
    // allow at most 80 passes.
    for (int attempts = 0; taken < c.shots && attempts < 4 * c.shots; ++attempts) {
        const auto newGame = [&] {
            clickAt(c, w, controlButton);
            c.x.wait(0.1);
            const double enabled = placeFleet(c, w, leftBoardX, {7, 13, 19}, true);
            (*c.samples)["pc.start"].push_back(enabled);
            pressStart(c, w);
            next = 1;
        };
        // The board's cells run from 1 to 25; past the last one a new game begins.
        if (next > 25) {
            newGame();
            continue;
        }
        const int n = next++;
        const double released = clickAt(c, w, cellArea(rightBoardX, n));
        const double painted = awaitDamage(c, w, released, cellArea(rightBoardX, n), 0.5);
        if (std::isnan(painted)) {
            newGame();
            continue;
        }
        // The answer is also timed from the release, so it includes the time the shot's own paint
        // took.
        const double answered = awaitDamage(c, w, released, leftBoard, 0.5);
        if (std::isnan(answered)) {
            newGame();
            continue;
        }
        (*c.samples)["pc.shot"].push_back((painted - released) * 1000);
        (*c.samples)["pc.answer"].push_back((answered - released) * 1000);
        ++taken;
        // Unsigned overflow wraps, which the generator relies on. The upper bits choose a pause of
        // 0 to 149 ms; the first is 86 ms.
        lcg = lcg * 1103515245u + 12345u;
        c.x.wait((lcg >> 16) % 150 / 1000.0);
    }
}

} // namespace bench
