#pragma once

#include "app/forms/Image.h"

namespace vemo {

// One of a screen's six tile pictures. A tile is an identity first and an image second: two
// tiles are different states even when their images are the same, as water and a hidden ship.
class Tile {
public:
    // spoken: what a screen reader says of a cell showing the tile, as its owner sees it.
    Tile(const char* name, const char* spoken)
        : name_(name), spoken_(QString::fromUtf8(spoken)), image_(QString::fromLatin1(name)) {}
    Tile(const Tile&) = delete;
    Tile& operator=(const Tile&) = delete;

    const char* name() const { return name_; }
    const QString& spoken() const { return spoken_; }
    const Image& image() const { return image_; }

private:
    const char* name_;
    QString spoken_;
    Image image_;
};

// The six tiles each game screen holds for itself.
struct TileSet {
    Tile voda{"voda", "voda"};    // water nobody has shot at
    Tile lod1{"lod1", "loď"};     // a visible ship
    Tile lod2{"lod2", "zásah"};   // a hit ship, first look
    Tile lod3{"lod3", "zásah"};   // a hit ship, second look
    Tile vedla{"vedla", "vedľa"}; // a miss
    Tile pclod{"pclod", "voda"};  // a hidden ship, drawn (and spoken) exactly like water
};

} // namespace vemo
