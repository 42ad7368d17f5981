#include "Cell.h"

#include "BoardAccessible.h"

namespace vemo {

Cell::Cell(QWidget& parent, QPoint topLeftTwips, std::function<void()> onClick)
    : Picture(parent, QRect(topLeftTwips, QSize(375, 375)), nullptr, std::move(onClick)) {}

void Cell::setPicture(const Tile& tile) {
    if (tile_ == &tile)
        return;
    const bool spokenChanges = !tile_ || tile_->spoken() != tile.spoken();
    tile_ = &tile;
    Picture::setPicture(&tile.image());
    if (spokenChanges)
        cellChanged(*this);
}

} // namespace vemo
