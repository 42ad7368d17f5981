#pragma once

#include "Tile.h"
#include "app/forms/Controls.h"

namespace vemo {

// A clickable cell of a board. Its state is the tile whose picture it shows, and nothing else;
// before the first board reset it shows none.
//
// From the keyboard, Space or Enter on the focused cell clicks it; the board says where the other
// keys move the focus. The focused cell draws its focus frame on the ring of pixels just inside
// its grid line, which is plain background in every tile, so the frame never hides a tile.
class Cell final : public Picture {
public:
    // onMoveKey: true when the key (with its modifiers) is one of the board's moves.
    using MoveKey = std::function<bool(int key, Qt::KeyboardModifiers modifiers)>;

    Cell(QWidget& parent, QPoint topLeftTwips, std::function<void()> onClick,
         MoveKey onMoveKey = {});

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

    const Tile* tile_ = nullptr;
    MoveKey onMoveKey_;
};

} // namespace vemo
