#pragma once

class QWidget;

namespace vemo {

class Cell;
class GameScreen;

// What screen readers see of the program's windows, through Qt's accessibility:
// - every window lists its controls without the titles' shadows, lines and unnamed pictures;
//   named pictures read as images;
// - each board of a game screen is a table of 5 x 5 cells named "Ľavá doska" or "Pravá doska";
//   a cell is a table cell that says its board, number and what its owner sees (a hidden ship
//   reads as water), and its default action clicks it;
// - the three score labels and their frame read as one line: "Skóre: Ty 1, PC 2";
// - a board's description names the last shot that fell on it ("Posledný výstrel: políčko 7,
//   zásah") and changes with a description-changed event; each game screen has a notification,
//   the news of the last shot on either board ("Ľavá doska, políčko 7, zásah"), that shows itself
//   with every shot, so that the other side's shot is heard without reading the 25 cells (screen
//   readers speak a notification that shows; the name and description events of Qt 6.4 carry
//   no text for them to speak); the result lines are notifications too.
// Positions are told in the screen's own pixels, also when Qt scales the windows: the program's
// own interfaces stand in for Qt's also for labels and buttons, which Qt 6.4 tells unscaled.
// Installed once, before the first window is made.
void installAccessibility();

// A cell shows something else to its owner: tells screen readers, and its board.
void cellChanged(Cell& cell);
// The score line reads differently now.
void scoreChanged(GameScreen& screen);

// The control is a copy of another for the eye only (a title's shadow): screen readers skip it.
void hideFromScreenReaders(QWidget& widget);
// The label is news when it shows (a game's result): a notification, which screen readers
// speak as it shows.
void announceWhenShown(QWidget& label);

} // namespace vemo
