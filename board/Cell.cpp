#include "Cell.h"

namespace vemo {

Cell::Cell(QWidget& parent, QPoint topLeftTwips, std::function<void()> onClick)
    : Picture(parent, QRect(topLeftTwips, QSize(375, 375)), nullptr, std::move(onClick)) {}

void Cell::setPicture(const Tile& tile) {
    tile_ = &tile;
    Picture::setPicture(&tile.image());
}

} // namespace vemo
