#pragma once

#include "Tile.h"
#include "app/forms/Controls.h"

#include <functional>

namespace vemo {

// A clickable cell of a board: cell n of its board, which is its parent. Its state is the tile
// whose picture it shows, and nothing else; before the first board reset it shows none.
//
// From the keyboard, Space or Enter on the focused cell presses it; the board says where the
// other keys move the focus. The focused cell draws its focus frame on the ring of pixels just
// inside its grid line, which is plain background in every tile, so the frame never hides a tile.
class Cell final : public Picture {
    Q_OBJECT
public:
    // A cell's side: a 25-pixel tile.
    static constexpr int side = 375;

    // topLeftTwips: where the cell stands in its board, which stands where the window begins.
    // onClick runs on a click; onMoveKey gets a key with its modifiers and says whether it moved
    // the focus on the board.
    Cell(QWidget& board, int n, QPoint topLeftTwips, std::function<void()> onClick,
         std::function<bool(int, Qt::KeyboardModifiers)> onMoveKey);

    int number() const { return n_; }

    // The cell shows that very tile from now on.
    void setPicture(const Tile& tile);
    // Whether the cell shows that tile: compared by identity, never by image content.
    bool shows(const Tile& tile) const { return tile_ == &tile; }
    const Tile* tile() const { return tile_; }

    // A press from the keyboard or by a screen reader's action: a click, as the mouse makes it,
    // which says when it did nothing.
    void press();

    // The focus frame, in the cell's own pixels.
    static QRect focusFrame() { return {1, 1, 23, 23}; }

signals:
    // The cell shows its owner something else: the tile it shows now reads differently.
    void changed();
    // A press left the cell showing what it showed: the click did nothing.
    void pressedInVain();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void keyboardUsed();
    void tellNewName();

    const int n_;
    std::function<bool(int, Qt::KeyboardModifiers)> onMoveKey_;
    const Tile* tile_ = nullptr;
    bool nameHeld_ = false; // its new name is told once the focus leaves it
};

} // namespace vemo
