#pragma once

#include "Cell.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace vemo {

class RandomSource;

// A board of 5 x 5 cells numbered 1 to 25 row by row from the top left. Cell n lies in row
// (n - 1) / 5 and column (n - 1) % 5, at a pitch of 360 twips: one pixel less than a cell, so the
// black frames of neighbouring tiles fall on each other and draw single grid lines.
//
// A board is a widget of its window that owns its cells and draws nothing, spanning the window
// from its top left corner, so that its cells stand where they stand in the window; its mask is
// the cells' square, so that every pixel outside it goes on to what lies beneath.
//
// For the keyboard a board is one Tab stop: its current cell, the one it last had the focus on
// (cell 1 at first). The arrow keys, Home and End move the focus within the board.
class Board final : public QWidget {
    Q_OBJECT
public:
    static constexpr int cells = 25;
    static constexpr int top = 480;
    static constexpr int pitch = 360;
    static constexpr int cellSide = Cell::side;

    // prefix names the cells ("p" gives p1 ... p25), spokenName is the board's name for screen
    // readers; onClick gets the cell number.
    Board(QWidget& parent, const char* prefix, const QString& spokenName, int leftTwips,
          std::function<void(int)> onClick);

    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    Cell& operator()(int n) { return *cells_.at(n - 1); }
    const Cell& operator()(int n) const { return *cells_.at(n - 1); }
    // The board a cell stands on: its parent.
    static Board& of(const Cell& cell) { return *static_cast<Board*>(cell.parentWidget()); }
    // The board's name for screen readers.
    const QString& spokenName() const { return spokenName_; }

    // Top left corner of cell n in twips.
    static QPoint cellTwips(int leftTwips, int n);

    // The cell a key moves the focus to from cell n: arrows by one cell, stopping at the edges;
    // Home and End to the first and last cell of the row; Ctrl+Home and Ctrl+End to cells 1
    // and 25. 0 when the key is none of these.
    static int keyTarget(int n, int key, Qt::KeyboardModifiers modifiers);

    // Makes cell n the board's Tab stop and gives it the focus.
    void focus(int n);
    // The board's Tab stop.
    int current() const { return current_; }
    // The Tab stop goes back to cell 1 (a cell that has the focus keeps it until the player moves
    // on): where a fleet was placed tells nothing to the one who comes to shoot at it.
    void restartTabStop();
    // Whether one of the board's cells has the focus of its window.
    bool hasFocusedCell() const;

signals:
    // An arrow at the board's edge moved the focus nowhere.
    void edgeReached();

private:
    // What screen readers see of a board and its cells (BoardAccessible.cpp), installed with the
    // first board, before its cells are made.
    static void installAccessibility();
    // From cell n: a key, true when the key is one of the board's moves.
    bool moveKey(int n, int key, Qt::KeyboardModifiers modifiers);

    QString spokenName_;
    std::function<void(int)> onClick_;
    std::vector<std::unique_ptr<Cell>> cells_;
    int current_ = 1;
};

// Board reset: every cell shows water, p1 ... p25 first, then c1 ... c25.
void resetBoards(Board& left, Board& right, const Tile& voda);

// The look of a hit: one draw r; Int(2r) = 0 gives lod2, 1 gives lod3.
const Tile& hitTile(const TileSet& tiles, RandomSource& random);

// A cell draw: Int(25r) = n addresses cell n + 1.
int drawCell(RandomSource& random);

} // namespace vemo
