/*
 * Drives the game through three scripted runs, each of which launches its own process and returns
 * its own figures. The order of clicks matters: a window has to be awaited before it is clicked,
 * and the ships have to be placed before the control button starts the game. Repeated timings go
 * to the shared samples in the context instead, so c.samples must be set for the run against the
 * computer.
 */
#include "games.h"

#include "idle.h"
#include "latency.h"
#include "memory.h"
#include "startup.h"

namespace bench {

namespace {

// The menu of a program started afresh, let settle; its start is runVemoPc's to measure.
Window settledMenu(const Context& c, Child& program) {
    // awaitFirstWindow needs somewhere to write its figures; these are dropped, so the menu's
    // start does not appear twice in a round.
    Figures menuFigures;
    const Window menu = awaitFirstWindow(c, program, menuTitle, menuFigures, "menu", menuSize);
    c.x.wait(c.settleSeconds);
    return menu;
}

} // namespace

Figures runVemoPc(const Context& c, const std::string& vemo) {
    Figures f;
    auto program = launch(c, {vemo}, "vemo");
    const Window menu = awaitFirstWindow(c, *program, menuTitle, f, "menu", menuSize);
    measureIdle(c, *program, menu, f, "menu");
    const Window game =
        awaitClickedWindow(c, *program, menu, versusComputer, gameTitle, f, "pc", gameSize);
    measureIdle(c, *program, game, f, "pc");
    // This timed click also places the first ship, which is why placeFleet below gets only 13 and
    // 19 of the fleet 7, 13, 19.
    f["pc.cell"] = cellClick(c, game, leftBoardX, 7);
    (*c.samples)["pc.start"].push_back(placeFleet(c, game, leftBoardX, {13, 19}, true));
    pressStart(c, game);
    measureIdle(c, *program, game, f, "pcGame");
    shootAndAnswer(c, game);
    return f;
}

Figures runVemo2p(const Context& c, const std::string& vemo) {
    Figures f;
    auto program = launch(c, {vemo}, "vemo");
    const Window menu = settledMenu(c, *program);
    const Window game =
        awaitClickedWindow(c, *program, menu, twoPlayers, gameTitle, f, "2p", gameSize);
    measureIdle(c, *program, game, f, "2p");
    f["2p.cell"] = cellClick(c, game, leftBoardX, 7);
    placeFleet(c, game, leftBoardX, {13, 19}, false);
    // Only the second fleet completes the placing, so only this call waits for the control button
    // and returns a time.
    f["2p.start"] = placeFleet(c, game, rightBoardX, {7, 13, 19}, true);
    pressStart(c, game);
    measureIdle(c, *program, game, f, "2pGame");
    f["2p.shot"] = cellClick(c, game, rightBoardX, 1);
    return f;
}

Figures runVemoAbout(const Context& c, const std::string& vemo) {
    Figures f;
    auto program = launch(c, {vemo}, "vemo-about", {{"PATH", "/nonexistent"}});
    const Window menu = settledMenu(c, *program);
    const Window about =
        awaitClickedWindow(c, *program, menu, aboutButton, aboutTitle, f, "about", aboutSize);
    measureMessageBox(c, *program, about, f);
    return f;
}

} // namespace bench
