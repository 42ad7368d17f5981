#pragma once

#include "app/forms/Image.h"

namespace vemo {

// One of a screen's six tile pictures. A tile is an identity first and an image second: two
// tiles are different states even when their images are the same, as water and a hidden ship.
class Tile {
public:
    Tile(const char* name, const char* imageName)
        : name_(name), image_(QString::fromLatin1(imageName)) {}
    Tile(const Tile&) = delete;
    Tile& operator=(const Tile&) = delete;

    const char* name() const { return name_; }
    const Image& image() const { return image_; }

private:
    const char* name_;
    Image image_;
};

// The six tiles each game screen holds for itself.
struct TileSet {
    Tile voda{"voda", "voda"};    // water nobody has shot at
    Tile lod1{"lod1", "lod1"};    // a visible ship
    Tile lod2{"lod2", "lod2"};    // a hit ship, first look
    Tile lod3{"lod3", "lod3"};    // a hit ship, second look
    Tile vedla{"vedla", "vedla"}; // a miss
    Tile pclod{"pclod", "pclod"}; // a hidden ship, drawn exactly like water
};

} // namespace vemo
