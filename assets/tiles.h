// The board's tiles: pixel art, 25 x 25 with a black frame.
#pragma once

#include <QImage>

namespace assets {

// Each tile at its designed size.
QImage waterOnlyTile();
QImage shipTile();
QImage burningTileA();
QImage burningTileB();
QImage missTile();

// The black frame, width device pixels wide, drawn over a tile.
void frame(QImage& img, int width);

} // namespace assets
