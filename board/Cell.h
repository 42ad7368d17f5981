#pragma once

#include "Tile.h"
#include "app/forms/Controls.h"

namespace vemo {

// A clickable cell of a board. Its state is the tile whose picture it shows, and nothing else;
// before the first board reset it shows none.
class Cell final : public Picture {
public:
    Cell(QWidget& parent, QPoint topLeftTwips, std::function<void()> onClick);

    // The cell shows that very tile from now on.
    void setPicture(const Tile& tile);
    // Whether the cell shows that tile: compared by identity, never by image content.
    bool shows(const Tile& tile) const { return tile_ == &tile; }
    const Tile* tile() const { return tile_; }

private:
    const Tile* tile_ = nullptr;
};

} // namespace vemo
