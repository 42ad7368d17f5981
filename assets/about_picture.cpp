// The About box's picture: 16-colour pixel art.

#include "about_picture.h"

#include <QSet>

namespace assets {
namespace {

// Each value is the index a pixel stores into the table made from kVga, so the order here must
// follow that table's.
enum Vga : uint {
    Black,
    Navy,
    Green,
    Teal,
    Maroon,
    Purple,
    Brown,
    LightGrey,
    DarkGrey,
    Blue,
    Lime,
    Cyan,
    Pink,
    Magenta,
    Yellow,
    White
};

// Drawing may run past the edges: put drops what falls outside, and at answers 255 there, which is
// no index of Vga.
class IndexedCanvas {
public:
    explicit IndexedCanvas(int size) : img_(size, size, QImage::Format_Indexed8) {
        QList<QRgb> table(kVga.begin(), kVga.end());
        img_.setColorTable(table);
        img_.fill(0);
    }
    void put(int x, int y, uint c) {
        if (img_.valid(x, y))
            img_.setPixel(x, y, c);
    }
    uint at(int x, int y) const { return img_.valid(x, y) ? img_.pixelIndex(x, y) : 255u; }
    void rect(int x0, int y0, int x1, int y1, uint c) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                put(x, y, c);
    }
    // A box in oblique view: front face x0..x1 / y0..y1, receding depth px up and to the right.
    void box(int x0, int y0, int x1, int y1, int depth, uint front, uint top, uint side) {
        // Holds every pixel of the box, even those off the canvas, so that the outline follows the
        // box's own edge and not the picture's.
        std::vector<std::pair<int, int>> shape;
        const auto set = [&](int x, int y, uint c) {
            put(x, y, c);
            shape.emplace_back(x, y);
        };
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                set(x, y, front);
        // Each step shifts one pixel right and up. For the building (x1 21, y0 15, y1 29), d = 1
        // gives a top row at y 14, x 5 to 22, and a side column at x 22, y 15 to 28.
        for (int d = 1; d <= depth; ++d) {
            for (int x = x0 + d; x <= x1 + d; ++x)
                set(x, y0 - d, top);
            for (int y = y0 - d + 1; y <= y1 - d; ++y)
                set(x1 + d, y, side);
        }
        // A pixel's key is y * 1000 + x, (4, 15) being 15004; it is unique only while x stays
        // within 0 to 999.
        QSet<int> inside;
        for (const auto& [x, y] : shape)
            inside.insert(y * 1000 + x);
        const auto in = [&](int x, int y) { return inside.contains(y * 1000 + x); };
        // A pixel with a neighbour outside the shape turns black. Edges between two faces get no
        // line.
        for (const auto& [x, y] : shape)
            if (!in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1))
                put(x, y, Black);
    }
    const QImage& image() const { return img_; }

private:
    QImage img_;
};

// A small cube with one pixel of depth: bright front and top, dark side.
void cube(IndexedCanvas& c, int x0, int y0, int size, uint bright, uint dark) {
    c.rect(x0, y0, x0 + size - 1, y0 + size - 1, bright);
    c.rect(x0 + 1, y0 - 1, x0 + size, y0 - 1, bright);
    c.rect(x0 + size, y0, x0 + size, y0 + size - 2, dark);
    // The top's row has just painted this corner bright, so it must come last.
    c.put(x0 + size, y0 - 1, dark);
}

} // namespace

QImage aboutPicture() {
    IndexedCanvas c(32);
    // Sky, dithered from navy into blue, then grass.
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            uint col = Blue;
            // Navy thins downwards: rows 0 to 2 are solid, row 4 has every second pixel, rows 6 to
            // 8 every fourth.
            if (y < 3 || (y < 6 && (x + y) % 2 == 0) || (y < 9 && (x + 2 * y) % 4 == 0))
                col = Navy;
            if (y >= 27)
                col = ((x * 5 + y * 3) % 7 == 0) ? Lime : Green;
            c.put(x, y, col);
        }
    }
    c.rect(3, 6, 6, 6, White);
    c.rect(1, 7, 8, 7, White);
    c.rect(24, 4, 26, 4, White);
    c.rect(22, 5, 30, 5, White);

    // The building.
    c.box(4, 15, 21, 29, 4, White, LightGrey, LightGrey);
    for (int y = 14; y <= 26; ++y)
        for (int x = 23; x <= 24; ++x)
            if ((y - (x - 21)) % 5 == 0 && c.at(x, y) == LightGrey)
                c.put(x, y, DarkGrey);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 4; ++col) {
            const int x = 6 + col * 4;
            const int y = 17 + row * 5;
            c.rect(x, y, x + 1, y + 2, Navy);
            c.put(x, y, Teal);
        }
    // The edge between roof and side, from (21, 15) to (25, 11), which box leaves unmarked.
    for (int d = 0; d <= 4; ++d)
        c.put(21 + d, 15 - d, DarkGrey);
    c.rect(11, 25, 14, 29, Brown);
    c.put(13, 27, Yellow);
    c.rect(10, 30, 15, 30, DarkGrey);

    // Blocks on the roof.
    cube(c, 7, 10, 4, Pink, Maroon);
    cube(c, 13, 9, 3, Yellow, Brown);
    cube(c, 18, 10, 3, Lime, Green);
    // The upper cubes rest on lower ones: this one's front ends at y 8, just above the pink cube's
    // top at y 9.
    cube(c, 8, 6, 3, Cyan, Teal);
    cube(c, 14, 5, 3, Magenta, Purple);
    return c.image();
}

} // namespace assets
