// The board tiles: pixel art, 25 x 25 with a black frame.

#include "tiles.h"

#include "raster.h"

#include <array>
#include <initializer_list>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

namespace assets {
namespace {

constexpr int kTile = 25;
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kWater = qRgb(128, 128, 255);
constexpr QRgb kWaterMiss = qRgb(117, 117, 255);
constexpr QRgb kWaveDark = qRgb(0, 0, 236);
constexpr QRgb kWavePale = qRgb(159, 159, 255);
constexpr QRgb kSilver = qRgb(192, 192, 192);
constexpr QRgb kGrey159 = qRgb(159, 159, 159);
constexpr QRgb kGrey128 = qRgb(128, 128, 128);
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kOrangeA = qRgb(254, 156, 37);
constexpr QRgb kOrangeB = qRgb(255, 128, 64);
constexpr QRgb kYellow = qRgb(255, 255, 0);
constexpr QRgb kMarkRed = qRgb(132, 0, 0);

using Rows = std::initializer_list<std::string_view>;
using Palette = std::map<char, QRgb>;

// Characters missing from the palette leave the pixel as it is, which is how '.' works as
// transparent. Pixels outside the image are dropped, so a stamp may overlap the edge.
void stamp(QImage& img, int x0, int y0, Rows rows, const Palette& pal) {
    int y = y0;
    for (const auto row : rows) {
        for (int i = 0; i < static_cast<int>(row.size()); ++i) {
            const auto it = pal.find(row[static_cast<std::size_t>(i)]);
            if (it != pal.end() && img.valid(x0 + i, y))
                img.setPixel(x0 + i, y, it->second);
        }
        ++y;
    }
}

} // namespace

// Expects a square image, as the width serves for both directions, and a frame no wider than the
// image.
void frame(QImage& img, int width) {
    const int n = img.width();
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < width; ++k) {
            img.setPixel(i, k, kBlack);
            img.setPixel(i, n - 1 - k, kBlack);
            img.setPixel(k, i, kBlack);
            img.setPixel(n - 1 - k, i, kBlack);
        }
    }
}

namespace {

QImage waterTile(QRgb field) {
    QImage img(kTile, kTile, QImage::Format_RGB32);
    img.fill(field);
    const Palette pal{{'D', kWaveDark}, {'P', kWavePale}};
    const Rows wave{".DD...", "DPPDD.", "P..PPD"};
    constexpr std::array<std::pair<int, int>, 5> spots{
        {{2, 3}, {14, 5}, {8, 11}, {2, 17}, {16, 18}}};
    for (const auto& [x, y] : spots)
        stamp(img, x, y, wave, pal);
    return img;
}

// An ellipse centred on the middle pixel (12, 12); it covers columns 7 to 17 and rows 3 to 21,
// with the bow at the top.
bool inHull(int x, int y) {
    const double dx = (x - 12) / 5.5;
    const double dy = (y - 12) / 9.5;
    return dx * dx + dy * dy <= 1.0;
}

bool onDeck(int x, int y) {
    constexpr std::array<std::string_view, 12> rows{
        "...#...", // y 6
        "..###..", // bridge
        ".#####.", //
        ".#####.", //
        ".#####.", //
        ".......", //
        ".......", //
        "..###..", // aft turret
        "..###..", //
        "..###..", //
        "...#...", // its gun
        "...#...", // y 17
    };
    // The mask's top left corner lies at tile pixel (9, 6). Anything outside the 7 x 12 mask
    // counts as bare deck, so callers may ask about any pixel.
    const int r = y - 6;
    const int c = x - 9;
    if (r < 0 || r >= static_cast<int>(rows.size()) || c < 0 || c >= 7)
        return false;
    return rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == '#';
}

QRgb hullShade(int x, int y) {
    const double nx = (x - 12) / 5.5;
    const double ny = (y - 12) / 9.5;
    // Shade deepens to the right and slightly downwards, as if lit from the left. On row 12,
    // column 12 is silver, 13 mid grey and 15 dark; column 8 is mid grey again through the test on
    // nx, which rounds off the left side.
    const double d = nx + 0.35 * ny;
    if (d > 0.5)
        return kGrey128;
    if (d > 0.05 || nx < -0.7)
        return kGrey159;
    return kSilver;
}

// A piece of the hull: the part on one side of a crack line, moved by (dx, dy).
struct HullPiece {
    int dx = 0;
    int dy = 0;
    int side = 0; // -1: bow side of the crack, +1: stern side, 0: whole hull
};

// Draws the pieces in order, later ones over earlier ones. Membership is tested at the unshifted
// position and the offset applied only on writing, so deck details and shading move along with
// their piece. Pixels exactly on the crack row belong to neither side, which leaves a gap even
// before the pieces move apart.
void drawHull(QImage& img, const std::vector<HullPiece>& pieces,
              const std::function<int(int)>& crackRow) {
    for (const auto& piece : pieces) {
        const auto has = [&](int x, int y) {
            if (!inHull(x, y))
                return false;
            if (piece.side < 0)
                return y < crackRow(x);
            if (piece.side > 0)
                return y > crackRow(x);
            return true;
        };
        for (int y = 0; y < kTile; ++y) {
            for (int x = 0; x < kTile; ++x) {
                if (!has(x, y))
                    continue;
                // Neighbours are tested against the piece, not the whole hull, so the broken ends
                // get a black outline too.
                const bool edge =
                    !has(x - 1, y) || !has(x + 1, y) || !has(x, y - 1) || !has(x, y + 1);
                const QRgb c = (edge || onDeck(x, y)) ? kBlack : hullShade(x, y);
                if (img.valid(x + piece.dx, y + piece.dy))
                    img.setPixel(x + piece.dx, y + piece.dy, c);
            }
        }
    }
}

} // namespace

QImage waterOnlyTile() {
    return waterTile(kWater);
}

QImage shipTile() {
    QImage img = waterTile(kWater);
    // A whole hull has side 0 and never asks for the crack row, so the function passed here is a
    // mere placeholder.
    drawHull(img, {HullPiece{}}, [](int) { return 0; });
    return img;
}

QImage burningTileA() {
    QImage img = waterTile(kWater);
    // The crack slopes down to the right, from row 9 at column 7 to row 12 at column 17. The bow
    // part moves one pixel left, the stern part one right and one down.
    drawHull(img, {HullPiece{-1, 0, -1}, HullPiece{1, 1, 1}},
             [](int x) { return 8 + (x - 4) / 3; });
    const Palette pal{{'R', kRed}, {'O', kOrangeA}, {'Y', kYellow}};
    const Rows flame{"..R..", ".RR.R", "RROR.", "ROYOR", "RYYOR", ".ROR."};
    stamp(img, 9, 2, flame, pal);
    stamp(img, 10, 9, flame, pal);
    return img;
}

QImage burningTileB() {
    QImage img = waterTile(kWater);
    // Every third column lifts the crack from row 12 to row 11, which makes a jagged break. The
    // parts shift the opposite way from the first burning tile's.
    drawHull(img, {HullPiece{1, -1, -1}, HullPiece{-1, 1, 1}},
             [](int x) { return 12 - (x % 3 == 0 ? 1 : 0); });
    const Palette pal{{'R', kRed}, {'O', kOrangeB}, {'Y', kYellow}};
    const Rows flame{"...R.R..", "R..RR.R.", ".RROR.R.", ".ROYORR.", "RROYYOR.",
                     "ROYYYORR", "ROYYYYOR", "RROYYOR.", ".RROORR.", "..RRRR.."};
    // The flame covers columns 8 to 15 and rows 7 to 16, across the break; it is stamped after the
    // hull so that it hides the middle of it.
    stamp(img, 8, 7, flame, pal);
    return img;
}

QImage missTile() {
    QImage img = waterTile(kWaterMiss);
    for (int y = 0; y < kTile; ++y) {
        for (int x = 0; x < kTile; ++x) {
            // Rings are chosen by distance from the centre, so the tests must stay in rising
            // order. Between 4.2 and 5.0 only every second pixel turns pale, blending the mark
            // into the water.
            const double d = std::hypot(x - 12, y - 12);
            if (d <= 2.3) {
                const double t = 1.0 - d / 2.3;
                img.setPixel(x, y, qRgb(toByte(qRed(kMarkRed) + 110 * t), toByte(40 * t * t), 0));
            } else if (d <= 3.3) {
                img.setPixel(x, y, kBlack);
            } else if (d <= 4.2) {
                img.setPixel(x, y, kWaveDark);
            } else if (d <= 5.0 && (x + y) % 2 == 0) {
                img.setPixel(x, y, kWavePale);
            }
        }
    }
    // This replaces the gradient's own centre, which would be (242, 40, 0), with a brighter spot.
    img.setPixel(12, 12, qRgb(255, 64, 32));
    return img;
}

} // namespace assets
