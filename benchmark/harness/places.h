#pragma once

// Where the harness finds the game's windows and clicks in them, in client pixels. Where the
// cells lie comes from the game's build (cells.h, written from the boards' own geometry); the
// rest is the windows' design.

#include "cells.h"
#include "xserver.h"

#include <string>

namespace bench {

struct Size {
    int width, height;
};
struct Point {
    int x, y;
};

inline const std::string menuTitle = "Vemo - menu";
inline const std::string aboutTitle = "Vemo - about";
// Both game screens and the message box.
inline const std::string gameTitle = "Vemo";

constexpr Size menuSize{308, 216};
constexpr Size aboutSize{250, 200};
constexpr Size gameSize{303, 223};

// The menu's buttons, and "System Info" on the About box.
constexpr Point versusComputer{152, 68};
constexpr Point twoPlayers{152, 108};
constexpr Point aboutButton{152, 148};
constexpr Point systemInfo{201, 179};

// A game screen's boards, by the left edge of their cells, and cell n (1 to 25) of either.
constexpr int leftBoardX = cells::leftBoard, rightBoardX = cells::rightBoard;
constexpr XSession::Area cellArea(int boardX, int n) {
    return {boardX + cells::corners[n - 1].dx, cells::corners[n - 1].y, cells::side, cells::side};
}
// The left board's cells, all of them.
constexpr XSession::Area leftBoard{
    leftBoardX, cellArea(leftBoardX, 1).y, cellArea(leftBoardX, 25).x + cells::side - leftBoardX,
    cellArea(leftBoardX, 25).y + cells::side - cellArea(leftBoardX, 1).y};
// A game screen's control button ("Štart", "Koniec", "Znova").
constexpr XSession::Area controlButton{72, 192, 73, 25};

} // namespace bench
