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
// - while a screen reader listens, a game screen tells its news as notifications. A shot is told
//   at once, its result first ("Zásah, políčko 4"; the computer's answer as "PC: vedľa, políčko
//   16", when it lands; in the two-player game with whose shot it was), then what it ends or
//   changes: the result of the game, the score, in the two-player game whose turn. A ship placed
//   is told at once too. The rest (the fleet hidden, the game started, whose turn, "Štart"
//   usable) is told as one notification once the screen is still; why a press on a cell did
//   nothing, at once. A shot that comes soon after the last one, whose news the key has cut
//   short, goes over the quick shots' results after its own. For a while after a game ends, the
//   first Space or Enter on "Znova" tells the result again instead of pressing it.
// Installed with the first board, over the forms' own (installAccessibility).
void installBoardAccessibility();

// A cell shows something else to its owner: tells screen readers.
void cellChanged(Cell& cell);
// The cell was pressed from the keyboard or by its action, and showed the tile before: when the
// press did nothing, screen readers hear why.
void cellPressed(Cell& cell, const Tile* before);
// A key did nothing on the game screen: screen readers hear why.
void refused(QWidget& screen, const QString& why);
// A Space or Enter on "Znova": true when it is held, as it came before the end of the game could
// be heard; screen readers then hear the result again.
bool heldBeforeTheResult(GameScreen& screen);
// The score line reads differently now.
void scoreChanged(GameScreen& screen);

} // namespace vemo
