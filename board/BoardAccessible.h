#pragma once

class QString;
class QWidget;

namespace vemo {

class Cell;
class GameScreen;
class Tile;

// What screen readers see of the program's windows, through Qt's accessibility:
// - every window lists its controls without the titles' shadows, lines and unnamed pictures;
//   named pictures read as images; the About box reads as a dialog, whose texts screen readers
//   read when it opens;
// - each board of a game screen is a list of its 25 cells named "Ľavá doska" or "Pravá doska",
//   which also tells the cells' rows and columns as a 5 x 5 table; a cell is an item that says
//   its number and what its owner sees ("políčko 7, loď"; a hidden ship reads as water), and
//   its default action clicks it. Screen readers read a list's focused item alone, where they
//   read a table's whole row;
// - the three score labels and their frame read as one line: "Skóre: Ty 1, PC 2"; the win counts
//   say whose they are;
// - while a screen reader listens, a game screen tells its news as notifications: what a move did
//   (a ship placed, a shot with its shooter, board and cell, the other side's answer) with what
//   the screen then shows differently (the game started, whose turn, the score, the result,
//   "Štart" usable), as one notification once the screen is still; and why a press on a cell did
//   nothing.
// Positions are told in the screen's own pixels, also when Qt scales the windows: the program's
// own interfaces stand in for Qt's also for labels and buttons, which Qt 6.4 tells unscaled.
// Installed once, before the first window is made.
void installAccessibility();

// A cell shows something else to its owner: tells screen readers.
void cellChanged(Cell& cell);
// The cell was pressed from the keyboard or by its action, and showed the tile before: when the
// press did nothing, screen readers hear why.
void cellPressed(Cell& cell, const Tile* before);
// A key did nothing on the game screen: screen readers hear why.
void refused(QWidget& screen, const QString& why);
// The score line reads differently now.
void scoreChanged(GameScreen& screen);

// The control is a copy of another for the eye only (a title's shadow): screen readers skip it.
void hideFromScreenReaders(QWidget& widget);
// The label is news when it shows (whose turn, a result; the prompt to place the first fleet,
// which is news only with a new game, not as the screen opens): screen readers hear it then.
void announceWhenShown(QWidget& label, bool prompt = false);
// The label reads with whose it is first.
void readWithOwner(QWidget& label, const QString& whose);
// The window reads as a dialog, whose texts screen readers read when it opens.
void readAsDialog(QWidget& form);

} // namespace vemo
