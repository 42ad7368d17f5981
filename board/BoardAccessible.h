#pragma once

#include "app/forms/Accessible.h"

class QString;
class QWidget;

namespace vemo {

class Cell;
class GameScreen;
class Tile;

// What screen readers see of the boards and the game screens, beyond what every window shows:
// - each board of a game screen is a list of its 25 cells named "Ľavá doska" or "Pravá doska",
//   which also tells the cells' rows and columns as a 5 x 5 table; a cell is an item that says
//   its number and what its owner sees ("políčko 7, loď"; a hidden ship reads as water), and
//   its default action clicks it. Screen readers read a list's focused item alone, where they
//   read a table's whole row;
// - the score line reads as one line: "Skóre: Ty 1, PC 2";
// - while a screen reader listens, a game screen tells its news as notifications: what a move did
//   (a ship placed, a shot with its shooter, board and cell, the other side's answer) with what
//   the screen then shows differently (the game started, whose turn, the score, the result,
//   "Štart" usable), as one notification once the screen is still; and why a press on a cell did
//   nothing.
// Installed with the first board, over the forms' own (installAccessibility).
void installBoardAccessibility();

// A cell shows something else to its owner: tells screen readers.
void cellChanged(Cell& cell);
// The cell was pressed from the keyboard or by its action, and showed the tile before: when the
// press did nothing, screen readers hear why.
void cellPressed(Cell& cell, const Tile* before);
// A key did nothing on the game screen: screen readers hear why.
void refused(QWidget& screen, const QString& why);
// The score line reads differently now.
void scoreChanged(GameScreen& screen);

} // namespace vemo
