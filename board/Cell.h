#pragma once

#include "Tile.h"
#include "app/forms/Controls.h"

namespace vemo {

class Board;

// A clickable cell of a board: cell n of its board. Its state is the tile whose picture it shows,
// and nothing else; before the first board reset it shows none.
//
// From the keyboard, Space or Enter on the focused cell clicks it; the board says where the other
// keys move the focus. The focused cell draws its focus frame on the ring of pixels just inside
// its grid line, which is plain background in every tile, so the frame never hides a tile.
class Cell final : public Picture {
    Q_OBJECT
public:
    // topLeftTwips: where the cell stands in its board, which stands where the window begins.
    Cell(Board& board, int n, QPoint topLeftTwips);

    Board& board() const { return board_; }
    int number() const { return n_; }

    // The cell shows that very tile from now on.
    void setPicture(const Tile& tile);
    // Whether the cell shows that tile: compared by identity, never by image content.
    bool shows(const Tile& tile) const { return tile_ == &tile; }
    const Tile* tile() const { return tile_; }

    // The focus frame, in the cell's own pixels.
    static QRect focusFrame() { return {1, 1, 23, 23}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void keyboardUsed();

    Board& board_;
    const int n_;
    const Tile* tile_ = nullptr;
};

} // namespace vemo
