// Draws every picture Vemo uses: board tiles, background, icons and the menu photographs.
//
//   vemo_make_assets DIR          write all PNGs (and icon.svg) into DIR
//   vemo_make_assets --check DIR  verify the files in DIR
//
// Output is deterministic: all noise comes from fixed-seed hashes.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QSet>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <numbers>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// ---------------------------------------------------------------------------------------------
// Small helpers

double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}
double mix(double a, double b, double t) {
    return a + (b - a) * t;
}
// An e0 above e1 turns the ramp round: smoothstep(175, 30, u) is 1 for u up to 30 and falls to 0
// at 175. Equal edges would divide by zero.
double smoothstep(double e0, double e1, double x) {
    const double t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0 - 2.0 * t);
}
// Clamps before it rounds, so that greys pushed out of range by added noise and waves end at 0 or
// 255 instead of wrapping when they are stored in a byte. 23.5 gives 24.
int toByte(double v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0)));
}
QRgb grey(double v) {
    const int g = toByte(v);
    return qRgb(g, g, g);
}

// Mixes a lattice point and a seed into 32 bits. The arithmetic is unsigned and may wrap, so
// negative coordinates are valid input. The clouds, waves and grain of the photographs rest on
// these constants: changing one of them redraws the noise.
std::uint32_t hash2(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    std::uint32_t h = seed * 0x9e3779b9u;
    h ^= static_cast<std::uint32_t>(x) * 0x85ebca6bu;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<std::uint32_t>(y) * 0xc2b2ae35u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

// Keeps the top 24 bits and divides by 2^24, so the result lies in [0, 1): the largest is 16777215
// / 16777216.
double hashUnit(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    return static_cast<double>(hash2(x, y, seed) >> 8) / 16777216.0;
}

// Each lattice point has a fixed random value, and a point between is blended from the four around
// it. The blend weights have zero slope at the lattice lines, so no creases show there. floor,
// rather than a plain cast, keeps the cells continuous across zero: -0.3 lies in cell -1 with tx =
// 0.7.
double valueNoise(double x, double y, std::uint32_t seed) {
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const auto ix = static_cast<std::int32_t>(fx);
    const auto iy = static_cast<std::int32_t>(fy);
    const double tx = x - fx;
    const double ty = y - fy;
    const double sx = tx * tx * (3.0 - 2.0 * tx);
    const double sy = ty * ty * (3.0 - 2.0 * ty);
    const double a = hashUnit(ix, iy, seed);
    const double b = hashUnit(ix + 1, iy, seed);
    const double c = hashUnit(ix, iy + 1, seed);
    const double d = hashUnit(ix + 1, iy + 1, seed);
    return mix(mix(a, b, sx), mix(c, d, sx), sy);
}

// Fractal value noise in [0, 1].
double fbm(double x, double y, std::uint32_t seed, int octaves, double gain = 0.5) {
    // Each octave is about twice as fine as the one before and gain times as strong. Dividing by
    // the sum of the strengths keeps the result in range: two octaves at gain 0.5 give (n0 + 0.5
    // n1) / 1.5. At least one octave is needed, as with none this is 0 / 0.
    double sum = 0.0;
    double amp = 1.0;
    double norm = 0.0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * valueNoise(x, y, seed + static_cast<std::uint32_t>(i) * 101u);
        norm += amp;
        amp *= gain;
        // The factors are not quite 2 and the offsets move the origin, so the lattices of the
        // octaves do not line up and show as a grid.
        x = x * 2.03 + 17.1;
        y = y * 2.01 + 5.3;
    }
    return sum / norm;
}

// A small random sequence for strokes and puffs. A state of 0 would stay 0 for good under shifts
// and xors, so a zero seed is replaced. Every uniform() takes one step, so adding or removing a
// draw changes all that follow it in the same sequence.
class XorShift {
public:
    explicit XorShift(std::uint32_t seed) : state_(seed ? seed : 0x2545f491u) {}
    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // From lo up to, but not including, hi, in steps of (hi - lo) / 2^24.
    double uniform(double lo, double hi) {
        return lo + (hi - lo) * static_cast<double>(next() >> 8) / 16777216.0;
    }

private:
    std::uint32_t state_;
};

// EPX / Scale2x: doubles pixel art without blur, rounding off single-step diagonals.
QImage scale2x(const QImage& src) {
    // The picture must hold plain colours: pixel() gives a colour, and setPixel would take that
    // for an index in a palette image. Palette pictures go through pixelDoubled instead.
    QImage out(src.width() * 2, src.height() * 2, src.format());
    const auto at = [&](int x, int y) {
        // Beyond the border the nearest edge pixel stands in, so the outermost rows and columns
        // need no case of their own.
        return src.pixel(std::clamp(x, 0, src.width() - 1), std::clamp(y, 0, src.height() - 1));
    };
    for (int y = 0; y < src.height(); ++y) {
        for (int x = 0; x < src.width(); ++x) {
            const QRgb e = at(x, y);
            const QRgb b = at(x, y - 1);
            const QRgb d = at(x - 1, y);
            const QRgb f = at(x + 1, y);
            const QRgb h = at(x, y + 1);
            // Corners are rounded only where the pixel above differs from the one below and the
            // left one from the right one; without this, thin lines and single dots would be eaten
            // away. If above and left are both black and the other two are water, only the top
            // left quarter of the pixel turns black.
            const bool edge = b != h && d != f;
            out.setPixel(2 * x, 2 * y, edge && d == b ? d : e);
            out.setPixel(2 * x + 1, 2 * y, edge && b == f ? f : e);
            out.setPixel(2 * x, 2 * y + 1, edge && d == h ? d : e);
            out.setPixel(2 * x + 1, 2 * y + 1, edge && h == f ? f : e);
        }
    }
    return out;
}

// Each pixel of a palette image becomes a 2 x 2 block.
QImage pixelDoubled(const QImage& src) {
    QImage out(src.width() * 2, src.height() * 2, QImage::Format_Indexed8);
    // For this format setPixel takes an index into the colour table, so the table has to be there
    // before the first pixel is written. The loops copy indices and leave the colours to the
    // table.
    out.setColorTable(src.colorTable());
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            out.setPixel(x, y, src.pixelIndex(x / 2, y / 2));
    return out;
}

// ---------------------------------------------------------------------------------------------
// Board tiles (pixel art, 25 x 25 with a black frame)

constexpr int kTile = 25;
// check() looks for exactly this colour: the whole frame of a tile must have it, and inside the
// frame the plain water tile must not.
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

// Draws a small picture given as text, one string a row, with its top left corner at x0, y0. A
// character that pal does not hold, such as the dot, leaves the pixel under it alone, and what
// falls outside the image is dropped.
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

// Draws inwards from all four edges at once, over whatever is there. It takes the width for the
// height as well, so the image has to be square.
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

QImage waterTile(QRgb field) {
    QImage img(kTile, kTile, QImage::Format_RGB32);
    img.fill(field);
    const Palette pal{{'D', kWaveDark}, {'P', kWavePale}};
    const Rows wave{".DD...", "DPPDD.", "P..PPD"};
    // A wave is 6 pixels wide and 3 high, and these corners keep all five clear of the border: the
    // last one covers columns 16 to 21 and rows 18 to 20. So frame() cuts none of them.
    constexpr std::array<std::pair<int, int>, 5> spots{
        {{2, 3}, {14, 5}, {8, 11}, {2, 17}, {16, 18}}};
    for (const auto& [x, y] : spots)
        stamp(img, x, y, wave, pal);
    return img;
}

// An ellipse about the middle pixel (12, 12) of the tile. On whole pixels it covers columns 7 to
// 17 and rows 3 to 21; its first row has just columns 11 to 13.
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
    // The table's top left cell is pixel (9, 6) of the tile. drawHull asks about hull pixels
    // outside the table too, so the range test has to come before the lookup.
    const int r = y - 6;
    const int c = x - 9;
    if (r < 0 || r >= static_cast<int>(rows.size()) || c < 0 || c >= 7)
        return false;
    return rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == '#';
}

// Light falls from the left: d grows to the right and, more weakly, towards the stern. Along row
// 12, column 12 is silver, 13 is grey 159 and 16 is grey 128. The test on nx also darkens the left
// rim, such as column 8.
QRgb hullShade(int x, int y) {
    const double nx = (x - 12) / 5.5;
    const double ny = (y - 12) / 9.5;
    const double d = nx + 0.35 * ny;
    if (d > 0.5)
        return kGrey128;
    if (d > 0.05 || nx < -0.7)
        return kGrey159;
    return kSilver;
}

// A piece of the hull: the part on one side of a crack line, moved by (dx, dy).
struct HullPiece {
    // How far the piece is moved, in pixels, after its shape and shading have been worked out in
    // the place where the whole hull would lie.
    int dx = 0;
    int dy = 0;
    int side = 0; // -1: bow side of the crack, +1: stern side, 0: whole hull
};

// Draws the pieces in the order given, so a later one covers an earlier one where they overlap.
// crackRow gives the row of the crack for a column and is asked only for pieces with a side.
void drawHull(QImage& img, const std::vector<HullPiece>& pieces,
              const std::function<int(int)>& crackRow) {
    for (const auto& piece : pieces) {
        // Whether a pixel belongs to this piece, in unmoved coordinates. A pixel right on the
        // crack row belongs to neither side, so a gap of water stays between the halves.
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
                // The outline follows the piece and not the whole hull, so a broken edge gets its
                // black line as well. The move is applied only on writing; testing moved
                // coordinates would shift the deck and the shading against the hull.
                const bool edge =
                    !has(x - 1, y) || !has(x + 1, y) || !has(x, y - 1) || !has(x, y + 1);
                const QRgb c = (edge || onDeck(x, y)) ? kBlack : hullShade(x, y);
                if (img.valid(x + piece.dx, y + piece.dy))
                    img.setPixel(x + piece.dx, y + piece.dy, c);
            }
        }
    }
}

QImage waterOnlyTile() {
    return waterTile(kWater);
}

QImage shipTile() {
    QImage img = waterTile(kWater);
    // One piece with side 0 is the whole hull, so the crack function is not called and its value
    // does not matter.
    drawHull(img, {HullPiece{}}, [](int) { return 0; });
    return img;
}

QImage burningTileA() {
    QImage img = waterTile(kWater);
    // The crack slants down to the right, from row 9 at column 7 to row 12 at column 17. At column
    // 12 it is row 10: the bow half ends in row 9, and the stern half begins in row 11, which is
    // drawn as row 12. The flames go on last, over hull and gap.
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
    // The crack is jagged: row 11 in every third column, such as 9 and 12, and row 12 in the
    // others. The halves move apart by one row each and by one column in opposite directions, so
    // this gap is wider than that of the other burning tile.
    drawHull(img, {HullPiece{1, -1, -1}, HullPiece{-1, 1, 1}},
             [](int x) { return 12 - (x % 3 == 0 ? 1 : 0); });
    const Palette pal{{'R', kRed}, {'O', kOrangeB}, {'Y', kYellow}};
    const Rows flame{"...R.R..", "R..RR.R.", ".RROR.R.", ".ROYORR.", "RROYYOR.",
                     "ROYYYORR", "ROYYYYOR", "RROYYOR.", ".RROORR.", "..RRRR.."};
    stamp(img, 8, 7, flame, pal);
    return img;
}

// A splash in rings about the middle, chosen by distance: a red mark that brightens inwards, a
// black ring, a dark blue ring and a checkered pale rim. The tests run from the inside out, so
// each branch need only state its outer limit.
QImage missTile() {
    QImage img = waterTile(kWaterMiss);
    for (int y = 0; y < kTile; ++y) {
        for (int x = 0; x < kTile; ++x) {
            const double d = std::hypot(x - 12, y - 12);
            if (d <= 2.3) {
                // 1 in the middle and 0 at the edge of the mark, so red runs from 132 up to 242
                // and green, by the square, stays low until close to the middle.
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
    img.setPixel(12, 12, qRgb(255, 64, 32));
    return img;
}

// ---------------------------------------------------------------------------------------------
// Background gradient

QRgb gradientAt(double row) {
    struct Stop {
        double at;
        int r, g, b;
    };
    constexpr std::array<Stop, 3> stops{{{0, 244, 255, 26}, {111, 254, 155, 21}, {222, 249, 1, 0}}};
    // The last row of the double-size picture asks for 222.5, which is taken as 222. Row 55.5 lies
    // halfway between the first two stops and gives 249, 205, 24.
    row = std::clamp(row, 0.0, 222.0);
    const Stop& a = row <= 111 ? stops[0] : stops[1];
    const Stop& b = row <= 111 ? stops[1] : stops[2];
    const double t = (row - a.at) / (b.at - a.at);
    return qRgb(toByte(mix(a.r, b.r, t)), toByte(mix(a.g, b.g, t)), toByte(mix(a.b, b.b, t)));
}

// Every row of the gradient is one colour, so the picture is one pixel wide: a window fills each
// of its rows with the pixel of that row.
QImage background(int scale) {
    // At scale 2 the steps are half rows, so picture row 222 falls on gradient row 111 and hits
    // the middle stop exactly. check() calculates the rows in the same way and demands equal
    // pixels.
    QImage img(1, 223 * scale, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        img.setPixel(0, y, gradientAt(static_cast<double>(y) / scale));
    return img;
}

// ---------------------------------------------------------------------------------------------
// Colour reduction for the icon (median cut)

QImage toIndexed(const QImage& src, int maxColours) {
    // Counts how many pixels each colour has, picks the palette from the counts, then maps each
    // pixel to its nearest palette entry. The counts live in a sorted map, which gives the steps
    // below the same starting order on each run.
    const QImage rgb = src.convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, int> counts;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            ++counts[rgb.pixel(x, y) | 0xff000000u];

    QList<QRgb> palette;
    // With few enough colours the palette is exact and the picture loses nothing. Otherwise the
    // colours start in one box, which is split until there are maxColours boxes.
    if (static_cast<int>(counts.size()) <= maxColours) {
        for (const auto& [c, n] : counts)
            palette.push_back(c);
    } else {
        using Entry = std::pair<QRgb, int>;
        std::vector<std::vector<Entry>> boxes(1);
        for (const auto& e : counts)
            boxes[0].push_back(e);
        const auto channel = [](QRgb c, int ch) {
            return ch == 0 ? qRed(c) : ch == 1 ? qGreen(c) : qBlue(c);
        };
        while (static_cast<int>(boxes.size()) < maxColours) {
            int best = -1;
            int bestCh = 0;
            long bestScore = 0;
            for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
                const auto& box = boxes[static_cast<std::size_t>(i)];
                // A box with a single colour cannot be split.
                if (box.size() < 2)
                    continue;
                long weight = 0;
                for (const auto& e : box)
                    weight += e.second;
                for (int ch = 0; ch < 3; ++ch) {
                    int lo = 255;
                    int hi = 0;
                    for (const auto& e : box) {
                        lo = std::min(lo, channel(e.first, ch));
                        hi = std::max(hi, channel(e.first, ch));
                    }
                    // Both spread and pixel count matter: a box with a range of 40 over 100 pixels
                    // scores 4000 and is split before one with a range of 200 over 10 pixels,
                    // which scores 2000. The strict comparison below lets the first box and
                    // channel win a tie.
                    const long score = static_cast<long>(hi - lo) * weight;
                    if (score > bestScore) {
                        bestScore = score;
                        best = i;
                        bestCh = ch;
                    }
                }
            }
            if (best < 0)
                break;
            auto& box = boxes[static_cast<std::size_t>(best)];
            // A stable sort keeps colours that are equal in this channel in their old order, so
            // the cut, and with it the palette, does not depend on how the library sorts.
            std::stable_sort(box.begin(), box.end(), [&](const Entry& a, const Entry& b) {
                return channel(a.first, bestCh) < channel(b.first, bestCh);
            });
            long total = 0;
            for (const auto& e : box)
                total += e.second;
            long acc = 0;
            std::size_t cut = 1;
            // Cuts where half of the pixels, not half of the colours, are reached, with at least
            // one colour on either side. Counts of 5, 1, 1, 1 are cut after the first; 1, 1, 1, 5
            // before the last.
            for (; cut < box.size() - 1; ++cut) {
                acc += box[cut - 1].second;
                if (acc * 2 >= total)
                    break;
            }
            std::vector<Entry> upper(box.begin() + static_cast<long>(cut), box.end());
            // box is a reference into boxes, and push_back may move the vector's contents, so the
            // lower part has to be trimmed before the upper part is added.
            box.resize(cut);
            boxes.push_back(std::move(upper));
        }
        for (const auto& box : boxes) {
            // A box becomes the average of its colours, weighted by pixels. The cuts leave no box
            // empty, so n is above 0.
            double r = 0, g = 0, b = 0, n = 0;
            for (const auto& [c, k] : box) {
                r += qRed(c) * k;
                g += qGreen(c) * k;
                b += qBlue(c) * k;
                n += k;
            }
            palette.push_back(qRgb(toByte(r / n), toByte(g / n), toByte(b / n)));
        }
    }

    QImage out(rgb.size(), QImage::Format_Indexed8);
    // The palette has to be in place before setPixel, which takes indices into it here.
    out.setColorTable(palette);
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb c = rgb.pixel(x, y);
            int best = 0;
            // Above any possible distance, as the largest is 3 x 255 x 255 = 195075. The nearest
            // entry is searched for among all of them, so a colour may end up with the average of
            // a box other than its own.
            int bestD = 1 << 30;
            for (int i = 0; i < palette.size(); ++i) {
                const int dr = qRed(c) - qRed(palette[i]);
                const int dg = qGreen(c) - qGreen(palette[i]);
                const int db = qBlue(c) - qBlue(palette[i]);
                const int d = dr * dr + dg * dg + db * db;
                if (d < bestD) {
                    bestD = d;
                    best = i;
                }
            }
            out.setPixel(x, y, static_cast<uint>(best));
        }
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Application icon: vector layers, painted to PNG and written out as SVG

struct Layer {
    // Path, gradient ends and stroke width are all in the icon's own 32 x 32 units. The painter
    // scales them together, and the SVG's viewBox has the same size.
    QPainterPath path;
    QColor fill;   // invalid: no fill
    QColor stroke; // invalid: no stroke
    double strokeWidth = 1.0;
    bool gradient = false; // linear fill from fill at g0 to fill2 at g1
    QPointF g0, g1;
    QColor fill2;
};

// A round body of radius r about (cx, cy) with three tongues that reach 1.75 r, 2.5 r and 1.95 r
// above the centre; y grows downwards. The whole is 3.5 r high and 2 r wide. The factor 0.55 in
// the lower curves makes them close to quarter circles.
QPainterPath flamePath(double cx, double cy, double r) {
    QPainterPath p;
    p.moveTo(cx - r, cy);
    p.cubicTo(cx - r, cy - 0.8 * r, cx - 0.9 * r, cy - 1.2 * r, cx - 0.65 * r, cy - 1.75 * r);
    p.cubicTo(cx - 0.45 * r, cy - 1.2 * r, cx - 0.3 * r, cy - 1.05 * r, cx - 0.15 * r,
              cy - 1.2 * r);
    p.cubicTo(cx - 0.1 * r, cy - 1.8 * r, cx - 0.05 * r, cy - 2.1 * r, cx + 0.05 * r, cy - 2.5 * r);
    p.cubicTo(cx + 0.25 * r, cy - 1.8 * r, cx + 0.35 * r, cy - 1.35 * r, cx + 0.45 * r,
              cy - 1.3 * r);
    p.cubicTo(cx + 0.55 * r, cy - 1.5 * r, cx + 0.65 * r, cy - 1.7 * r, cx + 0.8 * r,
              cy - 1.95 * r);
    p.cubicTo(cx + 1.0 * r, cy - 1.2 * r, cx + r, cy - 0.6 * r, cx + r, cy);
    p.cubicTo(cx + r, cy + 0.6 * r, cx + 0.55 * r, cy + r, cx, cy + r);
    p.cubicTo(cx - 0.55 * r, cy + r, cx - r, cy + 0.6 * r, cx - r, cy);
    p.closeSubpath();
    return p;
}

// A drop with the same round lower half as flamePath and one tip 2 r above the centre, used for
// the inner parts of a fire.
QPainterPath dropPath(double cx, double cy, double r) {
    QPainterPath p;
    p.moveTo(cx, cy - 2.0 * r);
    p.cubicTo(cx + 0.3 * r, cy - 1.3 * r, cx + r, cy - 0.8 * r, cx + r, cy);
    p.cubicTo(cx + r, cy + 0.6 * r, cx + 0.55 * r, cy + r, cx, cy + r);
    p.cubicTo(cx - 0.55 * r, cy + r, cx - r, cy + 0.6 * r, cx - r, cy);
    p.cubicTo(cx - r, cy - 0.8 * r, cx - 0.3 * r, cy - 1.3 * r, cx, cy - 2.0 * r);
    p.closeSubpath();
    return p;
}

std::vector<Layer> iconLayers() {
    std::vector<Layer> layers;
    // Appends a layer over those before it. The pointer it returns goes to the last element and
    // may dangle after the next call, so the gradient of a layer is filled in before anything else
    // is added.
    const auto add = [&](QPainterPath path, QColor fill, QColor stroke = {}, double width = 1.0) {
        Layer l;
        l.path = std::move(path);
        l.fill = fill;
        l.stroke = stroke;
        l.strokeWidth = width;
        layers.push_back(std::move(l));
        return &layers.back();
    };

    QPainterPath sea;
    sea.addRect(0, 0, 32, 32);
    Layer* water = add(sea, QColor(140, 140, 255));
    water->gradient = true;
    water->g0 = {0, 0};
    water->g1 = {32, 32};
    water->fill2 = QColor(96, 96, 236);

    // Each wave is a pale line with a dark one 0.9 lower, each made of a crest and a trough. An
    // empty fill colour is an invalid QColor, which leaves the area under the line unpainted.
    const std::array<QPointF, 4> waves{{{2.5, 4}, {4, 13}, {18.5, 25}, {23.5, 17.5}}};
    for (const auto& w : waves) {
        QPainterPath pale;
        pale.moveTo(w.x(), w.y() + 0.9);
        pale.quadTo(w.x() + 1.5, w.y() - 0.8, w.x() + 3, w.y() + 0.9);
        pale.quadTo(w.x() + 4.5, w.y() + 2.6, w.x() + 6, w.y() + 0.9);
        add(pale, {}, QColor(176, 176, 255), 1.0);
        QPainterPath dark;
        dark.moveTo(w.x(), w.y() + 1.8);
        dark.quadTo(w.x() + 1.5, w.y() + 0.1, w.x() + 3, w.y() + 1.8);
        dark.quadTo(w.x() + 4.5, w.y() + 3.5, w.x() + 6, w.y() + 1.8);
        add(dark, {}, QColor(0, 0, 236), 1.1);
    }

    // The ship is designed upright about its own centre with the bow at negative y. Points are
    // turned first and then moved to the middle of the icon, so the bow tip (0, -14.5) lands near
    // (26.3, 5.7), at the upper right.
    QTransform ship;
    ship.translate(16, 16);
    ship.rotate(45);

    QPainterPath hull;
    hull.moveTo(0, -14.5);
    hull.cubicTo(3.4, -11.5, 5.8, -6, 5.8, 0);
    hull.cubicTo(5.8, 6.5, 4.8, 13, 0, 13);
    hull.cubicTo(-4.8, 13, -5.8, 6.5, -5.8, 0);
    hull.cubicTo(-5.8, -6, -3.4, -11.5, 0, -14.5);
    hull.closeSubpath();
    Layer* h = add(ship.map(hull), QColor(208, 208, 208), QColor(0, 0, 0), 1.0);
    h->gradient = true;
    // The gradient ends are mapped like the hull, so the light side turns with the ship.
    h->g0 = ship.map(QPointF(-4.5, -3));
    h->g1 = ship.map(QPointF(5, 2));
    h->fill2 = QColor(120, 120, 120);

    QPainterPath bridge;
    bridge.moveTo(0, -7.5);
    bridge.lineTo(2.7, -5);
    bridge.lineTo(2.7, -1.2);
    bridge.lineTo(-2.7, -1.2);
    bridge.lineTo(-2.7, -5);
    bridge.closeSubpath();
    add(ship.map(bridge), QColor(0, 0, 0));

    QPainterPath turret;
    turret.addEllipse(QPointF(0, 7.5), 2.4, 2.4);
    turret.addRect(-0.6, 8.5, 1.2, 4.0);
    // The barrel overlaps the round turret between 8.5 and 9.9. The path's default odd-even rule
    // would leave a hole there. SVG fills by winding unless told otherwise, so both outputs agree.
    turret.setFillRule(Qt::WindingFill);
    add(ship.map(turret), QColor(0, 0, 0));

    QPainterPath crack;
    crack.moveTo(-5.3, 3.2);
    crack.lineTo(-3.4, 2.4);
    crack.lineTo(-1.2, 4.4);
    crack.lineTo(1.2, 2.6);
    crack.lineTo(3.4, 4.6);
    crack.lineTo(5.3, 3.5);
    add(ship.map(crack), {}, QColor(0, 0, 0), 1.2);

    // The points are mapped but the flames themselves are not, so the fires burn straight up
    // although the ship lies at an angle.
    const QPointF bow = ship.map(QPointF(0, -10));
    const QPointF mid = ship.map(QPointF(0, 3.5));
    // Red, orange and yellow shapes are stacked in this order, each smaller and set a little lower
    // than the one under it: for r = 2.9 the inner radii are about 1.97 and 1.10.
    const auto fire = [&](QPointF at, double r) {
        add(flamePath(at.x(), at.y(), r), QColor(255, 0, 0), QColor(150, 0, 0), 0.5);
        add(dropPath(at.x(), at.y() + 0.2 * r, 0.68 * r), QColor(254, 156, 37));
        add(dropPath(at.x(), at.y() + 0.4 * r, 0.38 * r), QColor(255, 255, 0));
    };
    fire(bow, 2.2);
    fire(mid, 2.9);
    return layers;
}

// Paints the layers in list order. The painter keeps its brush and pen from one layer to the next,
// so both are set for every layer, also when there is nothing to fill or stroke.
void paintLayers(QPainter& p, const std::vector<Layer>& layers) {
    for (const auto& l : layers) {
        if (l.gradient) {
            QLinearGradient g(l.g0, l.g1);
            g.setColorAt(0, l.fill);
            g.setColorAt(1, l.fill2);
            p.setBrush(g);
        } else if (l.fill.isValid()) {
            p.setBrush(l.fill);
        } else {
            p.setBrush(Qt::NoBrush);
        }
        if (l.stroke.isValid()) {
            QPen pen(l.stroke, l.strokeWidth);
            pen.setJoinStyle(Qt::RoundJoin);
            pen.setCapStyle(Qt::RoundCap);
            p.setPen(pen);
        } else {
            p.setPen(Qt::NoPen);
        }
        p.drawPath(l.path);
    }
}

QImage icon(int scale) {
    QImage img(32 * scale, 32 * scale, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // colours are counted. Smooth edges make many mixed colours, which is why the result is
        // then reduced to a palette.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        paintLayers(p, iconLayers());
    }
    return toIndexed(img, 256);
}

// Two decimals with the idle zeros taken off: 12.50 becomes 12.5 and 3.00 becomes 3. The dot stops
// the first loop, so 100.00 keeps the zeros of 100. A small negative value that rounds to zero
// would otherwise be written as -0.
QString num(double v) {
    QString s = QString::number(v, 'f', 2);
    while (s.endsWith('0'))
        s.chop(1);
    if (s.endsWith('.'))
        s.chop(1);
    return s == "-0" ? QStringLiteral("0") : s;
}

// Writes the path in absolute SVG commands. QPainterPath stores quadTo as a cubic curve and a
// closed subpath as a return to its start, so these element types cover every shape used here.
QString svgPath(const QPainterPath& path) {
    QString d;
    for (int i = 0; i < path.elementCount(); ++i) {
        const auto e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            d += QStringLiteral("M %1,%2 ").arg(num(e.x), num(e.y));
            break;
        case QPainterPath::LineToElement:
            d += QStringLiteral("L %1,%2 ").arg(num(e.x), num(e.y));
            break;
        // A curve takes three elements: this one is the first control point, and the two after it
        // are the second control point and the end. The loop has to step over those two.
        case QPainterPath::CurveToElement: {
            const auto c1 = path.elementAt(i + 1);
            const auto c2 = path.elementAt(i + 2);
            d += QStringLiteral("C %1,%2 %3,%4 %5,%6 ")
                     .arg(num(e.x), num(e.y), num(c1.x), num(c1.y), num(c2.x), num(c2.y));
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    return d.trimmed();
}

// Built from the same layers as the PNG icon, so a change in iconLayers reaches both. The
// gradients are collected apart from the paths, as they go into a defs block in front of them.
QByteArray iconSvg() {
    const auto layers = iconLayers();
    QString defs;
    QString body;
    int gradients = 0;
    for (const auto& l : layers) {
        // SVG fills a path with black when it names no fill, so the layers that have only a
        // stroke, the waves and the crack, must say none.
        QString fill = QStringLiteral("none");
        if (l.gradient) {
            // Numbered from g1 on, as the path below refers to its gradient by this name. The ends
            // are given in the units of the drawing; the SVG default would read them as parts of
            // the path's bounding box.
            const QString id = QStringLiteral("g%1").arg(++gradients);
            defs += QStringLiteral("  <linearGradient id=\"%1\" gradientUnits=\"userSpaceOnUse\" "
                                   "x1=\"%2\" y1=\"%3\" x2=\"%4\" y2=\"%5\">"
                                   "<stop offset=\"0\" stop-color=\"%6\"/>"
                                   "<stop offset=\"1\" stop-color=\"%7\"/></linearGradient>\n")
                        .arg(id, num(l.g0.x()), num(l.g0.y()), num(l.g1.x()), num(l.g1.y()),
                             l.fill.name(), l.fill2.name());
            fill = QStringLiteral("url(#%1)").arg(id);
        } else if (l.fill.isValid()) {
            fill = l.fill.name();
        }
        QString stroke;
        if (l.stroke.isValid())
            stroke = QStringLiteral(" stroke=\"%1\" stroke-width=\"%2\" stroke-linejoin=\"round\" "
                                    "stroke-linecap=\"round\"")
                         .arg(l.stroke.name(), num(l.strokeWidth));
        body +=
            QStringLiteral("  <path d=\"%1\" fill=\"%2\"%3/>\n").arg(svgPath(l.path), fill, stroke);
    }
    QString svg = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" "
                                 "height=\"64\" viewBox=\"0 0 32 32\">\n");
    if (!defs.isEmpty())
        svg += QStringLiteral(" <defs>\n") + defs + QStringLiteral(" </defs>\n");
    svg += body + QStringLiteral("</svg>\n");
    return svg.toUtf8();
}

// ---------------------------------------------------------------------------------------------
// About box picture: 16-colour pixel art

constexpr std::array<QRgb, 16> kVga{
    qRgb(0, 0, 0),     qRgb(0, 0, 170),    qRgb(0, 170, 0),    qRgb(0, 170, 170),
    qRgb(170, 0, 0),   qRgb(170, 0, 170),  qRgb(170, 85, 0),   qRgb(170, 170, 170),
    qRgb(85, 85, 85),  qRgb(85, 85, 255),  qRgb(85, 255, 85),  qRgb(85, 255, 255),
    qRgb(255, 85, 85), qRgb(255, 85, 255), qRgb(255, 255, 85), qRgb(255, 255, 255)};

// The values are positions in kVga, so the two lists must keep the same order.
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

class IndexedCanvas {
public:
    explicit IndexedCanvas(int size) : img_(size, size, QImage::Format_Indexed8) {
        QList<QRgb> table(kVga.begin(), kVga.end());
        img_.setColorTable(table);
        img_.fill(0);
    }
    // Pixels outside the canvas are dropped, so shapes may reach over its edge.
    void put(int x, int y, uint c) {
        if (img_.valid(x, y))
            img_.setPixel(x, y, c);
    }
    // Outside the canvas it gives 255, which is no index of the 16-colour table and so equals none
    // of the colours it is compared with.
    uint at(int x, int y) const { return img_.valid(x, y) ? img_.pixelIndex(x, y) : 255u; }
    // Both corners belong to the rectangle: rect(3, 6, 6, 6, c) fills four pixels.
    void rect(int x0, int y0, int x1, int y1, uint c) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                put(x, y, c);
    }
    // A box in oblique view: front face x0..x1 / y0..y1, receding depth px up and to the right.
    void box(int x0, int y0, int x1, int y1, int depth, uint front, uint top, uint side) {
        // Remembers the pixels of the box so that its outline can be found once the three faces
        // are in place.
        std::vector<std::pair<int, int>> shape;
        const auto set = [&](int x, int y, uint c) {
            put(x, y, c);
            shape.emplace_back(x, y);
        };
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                set(x, y, front);
        // Each step back adds one row of the roof and one column of the side, moved by one pixel
        // up and to the right. For the building, step 1 is row 14 with columns 5 to 22, and column
        // 22 with rows 15 to 28.
        for (int d = 1; d <= depth; ++d) {
            for (int x = x0 + d; x <= x1 + d; ++x)
                set(x, y0 - d, top);
            for (int y = y0 - d + 1; y <= y1 - d; ++y)
                set(x1 + d, y, side);
        }
        // A pixel with a neighbour outside the shape becomes black. That marks only the outer
        // silhouette; edges where two faces meet stay unmarked. The key y * 1000 + x is unique as
        // long as x stays from 0 to 999.
        QSet<int> inside;
        for (const auto& [x, y] : shape)
            inside.insert(y * 1000 + x);
        const auto in = [&](int x, int y) { return inside.contains(y * 1000 + x); };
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
    // The far corner was painted bright by the top row just before and is darkened here, so this
    // has to come last.
    c.put(x0 + size, y0 - 1, dark);
}

QImage aboutPicture() {
    IndexedCanvas c(32);
    // Sky, dithered from navy into blue, then grass.
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            uint col = Blue;
            // Fewer navy pixels lower down: all in rows 0 to 2, every second one in rows 3 to 5
            // and every fourth in rows 6 to 8. From row 27 on, the grass replaces the sky colour.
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
    // Marks on the side wall: at column 23 in rows 17 and 22, at column 24 in rows 18 and 23.
    // Asking for light grey keeps the black outline from being overwritten.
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
    // The edge between roof and side wall, from the front corner (21, 15) to the back one (25,
    // 11). box() outlines only the silhouette, so it is drawn separately.
    for (int d = 0; d <= 4; ++d)
        c.put(21 + d, 15 - d, DarkGrey);
    c.rect(11, 25, 14, 29, Brown);
    c.put(13, 27, Yellow);
    c.rect(10, 30, 15, 30, DarkGrey);

    // Blocks on the roof.
    cube(c, 7, 10, 4, Pink, Maroon);
    cube(c, 13, 9, 3, Yellow, Brown);
    cube(c, 18, 10, 3, Lime, Green);
    // These two stand on the first two cubes: this one fills rows 6 to 8, just above row 9, the
    // top of the cube at (7, 10).
    cube(c, 8, 6, 3, Cyan, Teal);
    cube(c, 14, 5, 3, Magenta, Purple);
    return c.image();
}

// ---------------------------------------------------------------------------------------------
// Menu photographs

// A greyscale canvas drawn in scene coordinates (logical pixels, optionally tilted about the
// centre like a hand-held camera) at any resolution.
class Photo {
public:
    Photo(int width, int height, int scale, double tilt)
        : w_(width), h_(height), img_(width * scale, height * scale, QImage::Format_RGB32) {
        img_.fill(Qt::black);
        const double cx = width / 2.0;
        const double cy = height / 2.0;
        // Qt applies the left factor first: the scene is turned about its centre in logical pixels
        // and then enlarged. In the other order the centre would be wrong at scale 2.
        toDevice_ = QTransform().translate(cx, cy).rotate(tilt).translate(-cx, -cy) *
                    QTransform::fromScale(scale, scale);
        toScene_ = toDevice_.inverted();
    }

    // f(u, v, grey) -> grey, evaluated at every pixel centre.
    template <typename F> void shade(F f) {
        // Each call reads the grey that is there and writes the new one, so a later call can work
        // on what was painted in between. With a tilt, the corners map to scene points outside the
        // picture's nominal size, and f has to cope with them.
        for (int y = 0; y < img_.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(img_.scanLine(y));
            for (int x = 0; x < img_.width(); ++x) {
                const QPointF s = toScene_.map(QPointF(x + 0.5, y + 0.5));
                line[x] = grey(f(s.x(), s.y(), static_cast<double>(qRed(line[x]))));
            }
        }
    }

    // Gives f a painter that works in scene coordinates. It ends with the call, so the next
    // shade() finds finished pixels. Code in f that sets a transform has to combine it with the
    // current one, or scale and tilt are lost.
    template <typename F> void paint(F f) {
        QPainter p(&img_);
        p.setRenderHint(QPainter::Antialiasing);
        p.setTransform(toDevice_);
        f(p);
    }

    const QTransform& toDevice() const { return toDevice_; }

    // The last step: darker corners, then grain, written as one grey byte per pixel. It works in
    // device pixels, so the tilt moves neither the vignette nor the grain, and the canvas itself
    // stays as it was.
    QImage finish(double grain, double vignette, std::uint32_t seed) const {
        QImage out(img_.size(), QImage::Format_Grayscale8);
        const double sx = static_cast<double>(img_.width());
        const double sy = static_cast<double>(img_.height());
        for (int y = 0; y < img_.height(); ++y) {
            const auto* in = reinterpret_cast<const QRgb*>(img_.constScanLine(y));
            uchar* o = out.scanLine(y);
            for (int x = 0; x < img_.width(); ++x) {
                const double ex = ((x + 0.5) / sx - 0.5) * 2.0;
                const double ey = ((y + 0.5) / sy - 0.5) * 2.0;
                // 0 in the middle and 1 in the corners. The darkening goes with its power of 1.5,
                // so it stays weak over most of the picture: halfway along an edge r2 is 0.5 and
                // about 35% of the full vignette applies.
                const double r2 = (ex * ex + ey * ey) / 2.0;
                double g = qRed(in[x]) * (1.0 - vignette * r2 * std::sqrt(r2));
                // Two uniform values added and centred lie between -1 and 1, with small ones the
                // most frequent, which looks more like film than even noise.
                const double n = hashUnit(x, y, seed) + hashUnit(x, y, seed + 7) - 1.0;
                // Full strength at mid grey and about 0.6 of it at black and white.
                g += n * grain * (0.6 + 0.4 * (1.0 - std::abs(g - 128.0) / 128.0));
                o[x] = static_cast<uchar>(toByte(g));
            }
        }
        return out;
    }

    int width() const { return w_; }
    int height() const { return h_; }

private:
    int w_;
    int h_;
    QImage img_;
    QTransform toDevice_;
    QTransform toScene_;
};

// Waves on the sea plane seen in perspective, roughly in [-1, 1]: a few long swells and ridged
// noise chop. Octaves whose detail would be finer than about a pixel fade out, so the sea calms
// smoothly towards the horizon.
double seaWaves(double u, double v, double horizon, std::uint32_t seed, double chop, double pixel) {
    // Rows below the horizon. At the horizon itself the distance would be infinite, so the sea
    // ends just short of it.
    const double d = v - horizon;
    if (d <= 0.05)
        return 0.0;
    // Perspective: a row d below the horizon shows the sea at depth 300 / d, and the sideways
    // scale shrinks alike. For d = 30 the depth is 10, and the right edge u = 300 lies at x = 5.
    const double x = (u - 150.0) / d;
    const double z = 300.0 / d;
    // One pixel row covers a depth of 300 / d², so the value passed on is the height of a detail
    // on the screen. It fades in between one and three device pixels. A wave of 5 covers 15
    // logical pixels at d = 30, but only 1.7 at d = 10.
    const auto fadeFor = [&](double worldDepth) {
        return smoothstep(1.0 * pixel, 3.0 * pixel, worldDepth * d * d / 300.0);
    };
    // Started afresh from the seed for each pixel, so that the whole sea shares the same
    // directions and phases. A sequence carried over from pixel to pixel would turn the waves into
    // noise.
    XorShift rng(seed);
    double swell = 0.0;
    double lambda = 5.0;
    // Three swells of length 5, 3 and 1.8 with strengths 1, 1/2 and 1/3, each turned a little. The
    // noise added to the phase bends their crests, which would otherwise be straight lines.
    for (int k = 0; k < 3; ++k) {
        const double theta = rng.uniform(-0.3, 0.3);
        const double phase =
            2.0 * std::numbers::pi * (x * std::sin(theta) + z * std::cos(theta)) / lambda +
            rng.uniform(0.0, 2.0 * std::numbers::pi) +
            6.0 * fbm(x * 0.5 / lambda, z * 0.5 / lambda, seed + static_cast<std::uint32_t>(k), 2);
        swell += std::sin(phase) * fadeFor(lambda) / (k + 1.0);
        lambda *= 0.6;
    }
    double ripple = 0.0;
    double cx = 1.0;
    double cz = 2.2;
    double amp = 1.0;
    // Six layers of chop, each half as large as the one before. Each is turned by its own angle so
    // that the noise lattices do not show, and layers too fine for this distance are skipped.
    for (int k = 0; k < 6; ++k) {
        const double fade = fadeFor(cz);
        if (fade > 0.0) {
            const double a = 0.35 + 0.9 * k;
            const double px0 = x / cx;
            const double pz0 = z / cz;
            const double n = valueNoise(px0 * std::cos(a) - pz0 * std::sin(a),
                                        px0 * std::sin(a) + pz0 * std::cos(a),
                                        seed + 50u + static_cast<std::uint32_t>(k));
            // The noise is folded at its middle value, which gives sharp crests: n = 0.5 yields
            // the peak 1.2, and n = 0 or 1 the trough -0.8.
            const double ridge = 1.0 - std::abs(2.0 * n - 1.0);
            ripple += amp * fade * (2.0 * ridge * ridge - 0.8);
        }
        cx *= 0.5;
        cz *= 0.5;
        amp *= 0.62;
    }
    return 0.35 * swell + (0.35 + 0.3 * chop) * ripple;
}

struct Turret {
    double x;     // along the hull, 0..1
    double level; // raised above the deck
    double size;
    int dir; // +1 guns towards the bow, -1 towards the stern
};
struct Block {
    // x0 and x1 are fractions of the ship's length, counted from the stern; height is in ship
    // units.
    double x0, x1, height;
    double base = 0; // when > 0 a platform this high, `height` thick
};
struct Funnel {
    // x is the middle of the foot as a fraction of the length. rake is how far the top lies behind
    // the foot, in ship units.
    double x, width, height, rake;
};
struct Mast {
    // x is a fraction of the length, and yard is the full width of the crossbar. The thin pole on
    // top adds 6 to height.
    double x, height, yard;
    bool tripod;
};

// A warship in profile: bow at x = length, stern at x = 0, waterline y = 0, up is negative y.
struct Warship {
    double length = 200;
    double bowFreeboard = 10;
    double midFreeboard = 7;
    double sternFreeboard = 6;
    double breakAt = 0.4; // where the raised forecastle ends
    std::vector<Block> blocks;
    std::vector<Turret> turrets;
    std::vector<Funnel> funnels;
    std::vector<Mast> masts;

    // The deck's y at x, negative because up is negative. The stern height changes to the midship
    // height in a short step around breakAt, and beyond 0.55 of the length the deck rises in a
    // parabola to the bow. With heights 9, 11 and 14 the values run from -9 over -11 to -14.
    double deck(double x) const {
        const double t = x / length;
        double f = mix(sternFreeboard, midFreeboard, smoothstep(breakAt - 0.02, breakAt + 0.01, t));
        if (t > 0.55)
            f += (bowFreeboard - midFreeboard) * std::pow((t - 0.55) / 0.45, 2.0);
        return -f;
    }
    // The middle of the funnel's upper end, worked out as upperWorks draws it, so that smoke
    // starts there. The point is in ship coordinates and has to go through the ship's placement.
    QPointF funnelTop(std::size_t i) const {
        const Funnel& f = funnels[i];
        const double x = f.x * length;
        return {x - f.rake, deck(x) - f.height};
    }
    // The end of the barrel: upperWorks draws it out to 1.6 sizes from the turret's centre, and
    // this height lies within the barrel's thickness. Changes to the gun's shape there have to be
    // repeated here.
    QPointF muzzle(std::size_t i) const {
        const Turret& t = turrets[i];
        const double x = t.x * length;
        const double base = deck(x) - t.level;
        return {x + t.dir * t.size * 1.6, base - t.size * 0.27};
    }

    // The side view as one closed outline, from the stern along the deck to the raked bow. It
    // reaches 1.5 below the waterline. The deck is sampled in 60 steps so that the line follows
    // the step at the forecastle and the rise to the bow.
    QPainterPath hull() const {
        const double l = length;
        QPainterPath p;
        p.moveTo(0.03 * l, 1.5);
        p.lineTo(0.015 * l, 0);
        p.cubicTo(0.0, deck(0) * 0.3, -0.004 * l, deck(0) * 0.7, -0.002 * l, deck(0));
        for (int i = 1; i <= 60; ++i) {
            const double x = l * i / 60.0;
            p.lineTo(x, deck(x));
        }
        p.lineTo(l + 0.008 * l, deck(l) - 0.6);
        p.cubicTo(l - 0.01 * l, deck(l) * 0.55, l - 0.045 * l, deck(l) * 0.15, l - 0.07 * l, 1.5);
        p.closeSubpath();
        return p;
    }

    QPainterPath upperWorks() const {
        const double l = length;
        QPainterPath all;
        // The parts overlap a good deal. Merged into one shape they have no inner edges, and the
        // odd-even fill cannot leave holes where two of them cross.
        const auto add = [&](const QPainterPath& part) { all = all.united(part); };
        const auto rect = [&](QPointF a, QPointF b) {
            QPainterPath r;
            // normalized() puts the corners in order: for guns that point astern the first corner
            // lies to the right of the second.
            r.addRect(QRectF(a, b).normalized());
            add(r);
        };
        const auto poly = [&](const QPolygonF& points) {
            QPainterPath r;
            r.addPolygon(points);
            r.closeSubpath();
            add(r);
        };
        for (const auto& m : masts) {
            const double x = m.x * l;
            const double d = deck(x);
            const double top = d - m.height;
            // The foot goes one unit into the hull, as with the other parts that stand on the
            // deck. drawWarship paints the hull afterwards and covers it, so no gap shows on a
            // sloping deck.
            rect({x - 0.9, top}, {x + 0.9, d + 1});
            if (m.tripod) {
                // The two outer legs spread from three tenths down the mast to 0.16 of its height
                // on either side, and a wide top sits above them.
                const double foot = m.height * 0.16;
                poly(QPolygonF{{x - 0.8, top + m.height * 0.3},
                               {x + 0.8, top + m.height * 0.3},
                               {x - foot + 1.3, d + 1},
                               {x - foot - 0.3, d + 1}});
                poly(QPolygonF{{x - 0.8, top + m.height * 0.3},
                               {x + 0.8, top + m.height * 0.3},
                               {x + foot + 0.3, d + 1},
                               {x + foot - 1.3, d + 1}});
                rect({x - 3.4, top + m.height * 0.12}, {x + 3.4, top + m.height * 0.23});
            }
            rect({x - m.yard / 2, top + m.height * 0.3},
                 {x + m.yard / 2, top + m.height * 0.3 + 1.1});
            rect({x - 0.45, top - 6}, {x + 0.45, top});
        }
        for (const auto& b : blocks) {
            const double x0 = b.x0 * l;
            const double x1 = b.x1 * l;
            // The higher of the two deck ends, since up is negative. Heights are measured from it,
            // while a block without a base reaches down to the lower end, so that no wedge of sky
            // opens under it.
            const double floor = std::min(deck(x0), deck(x1));
            const double top = floor - b.base - b.height;
            // A platform hangs free: with base 31 and height 2.5 it spans 31 to 33.5 above the
            // deck.
            if (b.base > 0)
                rect({x0, top}, {x1, floor - b.base});
            else
                rect({x0, top}, {x1, std::max(deck(x0), deck(x1)) + 1});
        }
        for (const auto& f : funnels) {
            const double x = f.x * l;
            const double d = deck(x);
            // The upper corners are moved back by rake, so the funnel leans towards the stern. The
            // cap that follows is 0.9 wider on either side.
            poly(QPolygonF{{x - f.width / 2, d + 1},
                           {x + f.width / 2, d + 1},
                           {x + f.width / 2 - f.rake, d - f.height},
                           {x - f.width / 2 - f.rake, d - f.height}});
            rect({x - f.width / 2 - f.rake - 0.9, d - f.height - 1.4},
                 {x + f.width / 2 - f.rake + 0.9, d - f.height + 1.0});
        }
        for (const auto& t : turrets) {
            const double x = t.x * l;
            const double d = deck(x);
            const double base = d - t.level;
            const double w = t.size;
            const double h = t.size * 0.5;
            // All x offsets are multiplied by the direction, so one shape with a sloping front
            // serves turrets that face either way.
            const double dir = t.dir;
            if (t.level > 0)
                rect({x - w * 0.34, base}, {x + w * 0.34, d + 1});
            poly(QPolygonF{{x - dir * w * 0.5, base + 0.5},
                           {x - dir * w * 0.52, base - h * 0.8},
                           {x - dir * w * 0.4, base - h},
                           {x + dir * w * 0.18, base - h},
                           {x + dir * w * 0.5, base - h * 0.4},
                           {x + dir * w * 0.5, base + 0.5}});
            // The barrel has a least thickness of 1.7, or the guns of the small turrets would
            // almost vanish.
            const double gt = std::max(1.7, t.size * 0.15);
            const double gy = base - h * 0.62;
            rect({x + dir * w * 0.3, gy}, {x + dir * w * 1.6, gy + gt});
        }
        return all;
    }
};

void drawWarship(QPainter& p, const Warship& ship, const QTransform& place, const QBrush& hull,
                 const QBrush& upper, int highlight = 0) {
    const QTransform saved = p.transform();
    // Ship coordinates go through place into the scene and then through the painter's own
    // transform, which holds scale and tilt. The brushes are read in ship coordinates as well. The
    // old transform is put back at the end.
    p.setTransform(place * saved);
    p.setPen(Qt::NoPen);
    p.setBrush(upper);
    // The upper works come first, so that the hull covers the feet sunk into it.
    p.drawPath(ship.upperWorks());
    p.setBrush(hull);
    p.drawPath(ship.hull());
    if (highlight > 0) {
        // Light catching the deck edge, and a row of scuttles below it.
        const double l = ship.length;
        QPainterPath edge;
        edge.moveTo(0.01 * l, ship.deck(0.01 * l) + 0.5);
        for (int i = 1; i <= 60; ++i) {
            const double x = l * (0.01 + 0.98 * i / 60.0);
            edge.lineTo(x, ship.deck(x) + 0.5);
        }
        p.setPen(QPen(QColor(highlight, highlight, highlight, 150), 0.8));
        p.setBrush(Qt::NoBrush);
        p.drawPath(edge);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(highlight, highlight, highlight, 110));
        for (double x = 0.12 * l; x < 0.88 * l; x += 4.5)
            p.drawEllipse(QPointF(x, ship.deck(x) * 0.45), 0.45, 0.45);
    }
    p.setTransform(saved);
}

void drawReflection(QPainter& p, const Warship& ship, const QTransform& place, int tone,
                    double opacity) {
    // Mirrors the ship about its waterline y = 0 and squeezes the image to 45% of its height. It
    // is the first factor below, so the mirroring takes place in ship coordinates, before the ship
    // is put in position. Just the hull is reflected.
    const QTransform flip(1, 0, 0, -0.45, 0, 0);
    p.save();
    p.setOpacity(opacity);
    const QColor c(tone, tone, tone);
    const QTransform saved = p.transform();
    p.setTransform(flip * place * saved);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(ship.hull());
    p.restore();
}

// Soft round puffs along a drifting line.
void drawSmoke(QPainter& p, QPointF from, QPointF drift, int puffs, double radius, double growth,
               int tone, double alpha, std::uint32_t seed) {
    XorShift rng(seed);
    p.setPen(Qt::NoPen);
    // From the far end back to the source, so that the fresh, dense puffs lie on top of the old
    // ones.
    for (int i = puffs - 1; i >= 0; --i) {
        const double t = static_cast<double>(i);
        for (int k = 0; k < 3; ++k) {
            // Puffs grow as they drift: with radius 5 and growth 0.9 the sixteenth has a limit of
            // 18.5, of which each of its three blobs takes between 55 and 100%.
            const double r = (radius + growth * t) * rng.uniform(0.55, 1.0);
            const QPointF c =
                from + drift * t + QPointF(rng.uniform(-0.5, 0.5) * r, rng.uniform(-0.5, 0.5) * r);
            const int shade =
                std::clamp(tone + static_cast<int>(rng.uniform(-14, 14) + t * 1.2), 0, 255);
            QRadialGradient g(c, r);
            // Older smoke is thinner, down to a little over 35% of alpha for the last puff. The
            // gradient runs to full transparency at the rim, so the blobs have no visible edge.
            const double a = alpha * (1.0 - 0.65 * t / puffs);
            g.setColorAt(0.0, QColor(shade, shade, shade, toByte(255 * a)));
            g.setColorAt(0.5, QColor(shade, shade, shade, toByte(190 * a)));
            g.setColorAt(1.0, QColor(shade, shade, shade, 0));
            p.setBrush(g);
            p.drawEllipse(c, r, r);
        }
    }
}

// Foam in ship coordinates: along the waterline, a bow wave and a wake astern.
void drawFoam(QPainter& p, const Warship& ship, const QTransform& place, double bowWave,
              double wake, int tone, std::uint32_t seed) {
    XorShift rng(seed);
    const QTransform saved = p.transform();
    p.setTransform(place * saved);
    p.setPen(Qt::NoPen);
    const double l = ship.length;
    // One spot of foam with a slightly varied tone. The coordinates are the ship's, so under a
    // perspective placement the foam shrinks with the hull.
    const auto fleck = [&](double x, double y, double rx, double ry, double a) {
        const int t = std::clamp(tone + static_cast<int>(rng.uniform(-30, 10)), 0, 255);
        p.setBrush(QColor(t, t, t, toByte(255 * std::clamp(a, 0.0, 1.0))));
        p.drawEllipse(QPointF(x, y), rx, ry);
    };
    for (int i = 0; i < 160; ++i)
        fleck(rng.uniform(0.02, 0.93) * l, rng.uniform(-0.4, 1.6), rng.uniform(1.5, 5.0),
              rng.uniform(0.35, 0.8), rng.uniform(0.15, 0.45));
    for (int i = 0; i < 260; ++i) {
        // The square root crowds the flecks towards t = 1, the bow, where the wave also stands
        // highest: its height goes with the square of t.
        const double t = std::pow(rng.uniform(0.0, 1.0), 0.5);
        const double x = l * (0.74 + 0.25 * t) + rng.uniform(-1.5, 1.5);
        const double h = bowWave * t * t;
        fleck(x, 1.2 - rng.uniform(0.0, 1.0) * h, rng.uniform(0.6, 2.2), rng.uniform(0.4, 1.1),
              rng.uniform(0.3, 0.8));
    }
    // Eight flecks for each unit of wake length, behind the stern at negative x. They spread out
    // and fade with distance; a wake of 0 draws none.
    for (int i = 0; i < static_cast<int>(wake * 8); ++i) {
        const double t = rng.uniform(0.0, 1.0);
        const double spread = 0.8 + 2.5 * t;
        fleck(-wake * t + 0.02 * l, rng.uniform(-spread * 0.5, spread), rng.uniform(1.0, 3.5),
              rng.uniform(0.3, 0.8), 0.55 * (1.0 - t));
    }
    p.setTransform(saved);
}

// Places the ship side on at its true size. sternX is the left end of the hull in both cases:
// facing left, the mirroring puts the bow there and the stern at sternX + length. With 58 and a
// length of 196 the bow is at 58 and the stern at 254.
QTransform broadside(double sternX, double waterline, bool facingLeft, double length) {
    if (facingLeft)
        return QTransform(-1, 0, 0, 1, sternX + length, waterline);
    return QTransform(1, 0, 0, 1, sternX, waterline);
}

// Maps the ship's side onto a trapezoid: each end at its own x, waterline and size.
QTransform inPerspective(const Warship& ship, QPointF stern, double sternScale, QPointF bow,
                         double bowScale) {
    // A reference height in ship units; only its size at the two ends counts. With a bow scale of
    // 1.45, 50 units become 72.5 pixels there, and with a stern scale of 0.45 they become 22.5.
    const double tall = 50;
    QPolygonF from;
    // Both outlines have to list their corners in the same order: stern and bow at the waterline,
    // then bow and stern above. A bow to the left of the stern turns the ship round without
    // further ado.
    from << QPointF(0, 0) << QPointF(ship.length, 0) << QPointF(ship.length, -tall)
         << QPointF(0, -tall);
    QPolygonF to;
    to << stern << bow << bow - QPointF(0, tall * bowScale)
       << stern - QPointF(0, tall * sternScale);
    QTransform t;
    QTransform::quadToQuad(from, to, t);
    return t;
}

// A soft glow with a solid tongue of fire that reaches 2.2 sizes from the muzzle. dir is the
// direction on the picture, not along the ship, so a mirrored ship needs the opposite sign of its
// turret's.
void drawMuzzleFlash(QPainter& p, QPointF at, double dir, double size) {
    p.setPen(Qt::NoPen);
    QRadialGradient glow(at, size * 1.6);
    glow.setColorAt(0, QColor(255, 255, 255, 200));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(glow);
    p.drawEllipse(at, size * 1.8, size * 1.1);
    QPainterPath tongue;
    tongue.moveTo(at + QPointF(0, -size * 0.35));
    tongue.quadTo(at + QPointF(dir * size * 1.2, -size * 0.6), at + QPointF(dir * size * 2.2, 0));
    tongue.quadTo(at + QPointF(dir * size * 1.2, size * 0.6), at + QPointF(0, size * 0.35));
    tongue.closeSubpath();
    p.setBrush(QColor(250, 250, 250));
    p.drawPath(tongue);
}

// Overcast morning, calm sea, a battleship steaming right with smoke trailing.
QImage photo1(int scale) {
    Photo ph(300, 90, scale, 0.0);
    const double horizon = 56;
    // The size of a device pixel in scene units. seaWaves needs it to know which waves are too
    // fine to show at this scale.
    const double px = 1.0 / scale;
    // The first pass ignores what is there and lays down sky and plain sea. Ship reflections
    // follow, then the waves over them, then smoke, ship and foam; the other photographs keep the
    // same order.
    ph.shade([&](double u, double v, double) {
        if (v < horizon) {
            const double t = clamp01(v / horizon);
            double g = mix(112, 206, std::pow(t, 1.3));
            const double c = fbm(u / 60.0, v / 13.0, 11, 5);
            const double puffs = smoothstep(0.42, 0.72, c);
            // Thin cloud is light and its thick core dark. The clouds weaken towards the horizon.
            g = mix(g, mix(226, 140, smoothstep(0.58, 0.9, c)), puffs * (1.0 - 0.45 * t));
            g += (fbm(u / 9.0, v / 4.0, 12, 2) - 0.5) * 14 * puffs;
            return g;
        }
        const double d = v - horizon;
        // From 160 at the horizon to 80 at 34 rows below it, and no darker beyond that.
        return mix(160, 80, std::pow(clamp01(d / 34.0), 0.7));
    });

    Warship ship;
    ship.length = 216;
    ship.bowFreeboard = 14;
    ship.midFreeboard = 11;
    ship.sternFreeboard = 9;
    ship.breakAt = 0.38;
    ship.blocks = {{0.46, 0.665, 11},       {0.565, 0.67, 19}, {0.59, 0.655, 27},
                   {0.575, 0.665, 2.5, 31}, {0.28, 0.40, 10},  {0.325, 0.37, 16}};
    ship.turrets = {{0.81, 0, 18, 1},   {0.715, 6, 18, 1}, {0.24, 5, 18, -1},
                    {0.145, 0, 18, -1}, {0.545, 12, 7, 1}, {0.43, 11, 7, -1}};
    ship.funnels = {{0.51, 15, 27, 2.5}};
    ship.masts = {{0.625, 52, 17, true}, {0.35, 36, 11, false}};
    const QTransform place = broadside(40, 73, false, ship.length);

    ph.paint([&](QPainter& p) { drawReflection(p, ship, place, 75, 0.35); });
    // Works on the sea with the reflection already in it, so the waves break up the mirrored hull.
    // The sky is handed back unchanged.
    ph.shade([&](double u, double v, double g) {
        if (v <= horizon)
            return g;
        const double w = seaWaves(u, v, horizon, 21, 0.3, px);
        g += w * 46 + smoothstep(0.45, 0.8, w) * 30;
        // Faint streaks for the first six rows below the horizon, where the waves have mostly
        // faded out and the sea would look flat.
        g += (fbm(u / 30.0, v * 1.5, 22, 2) - 0.5) * 14 * (1.0 - smoothstep(0, 6, v - horizon));
        return g;
    });
    ph.paint([&](QPainter& p) {
        const QPointF top = place.map(ship.funnelTop(0));
        // The smoke is drawn in scene coordinates, so the funnel's top is mapped first. The ship
        // comes after it and covers its beginning.
        drawSmoke(p, top + QPointF(-2, -2), QPointF(-9, -1.4), 16, 5, 0.9, 70, 0.5, 31);
        QLinearGradient upper(0, 10, 0, 73);
        upper.setColorAt(0, QColor(88, 88, 88));
        upper.setColorAt(1, QColor(66, 66, 66));
        drawWarship(p, ship, place, QColor(42, 42, 42), upper, 110);
        drawFoam(p, ship, place, 11, 45, 228, 41);
    });
    return ph.finish(9, 0.55, 51);
}

// Squall, rough sea, a battlecruiser heading at the camera from the right.
QImage photo2(int scale) {
    Photo ph(300, 90, scale, -2.5);
    const double horizon = 38;
    const double px = 1.0 / scale;
    ph.shade([&](double u, double v, double) {
        if (v < horizon) {
            const double t = clamp01(v / horizon);
            double g = mix(68, 118, t);
            const double c = fbm(u / 45.0 + v / 30.0, v / 11.0, 61, 5);
            g = mix(g, 52, smoothstep(0.45, 0.75, c) * 0.8);
            g += (fbm(u / 12.0, v / 5.0, 62, 3) - 0.5) * 30;
            // A bright band under the squall: it sets in 13 rows above the horizon and is full one
            // row above it. Noise along u alone varies its strength from side to side.
            g += 110 * smoothstep(horizon - 13, horizon - 1, v) *
                 (0.55 + 0.45 * valueNoise(u / 30.0, 0, 63));
            return g;
        }
        const double d = v - horizon;
        return mix(135, 50, std::pow(clamp01(d / 50.0), 0.6));
    });

    Warship ship;
    ship.length = 200;
    ship.bowFreeboard = 15;
    ship.midFreeboard = 10;
    ship.sternFreeboard = 9;
    ship.breakAt = 0.45;
    ship.blocks = {{0.38, 0.70, 10}, {0.635, 0.72, 18}, {0.655, 0.71, 25}, {0.27, 0.34, 9}};
    ship.turrets = {{0.83, 0, 17, 1}, {0.745, 6, 17, 1}, {0.18, 0, 17, -1}, {0.33, 7, 13, -1}};
    ship.funnels = {{0.585, 13, 24, 3.5}, {0.465, 13, 24, 3.5}};
    ship.masts = {{0.685, 48, 16, false}, {0.29, 38, 11, false}};
    // The stern is far off at the right at 0.45 of full size, and the bow is near at the left at
    // 1.45.
    const QTransform place = inPerspective(ship, QPointF(268, 47), 0.45, QPointF(40, 74), 1.45);

    ph.paint([&](QPainter& p) { drawReflection(p, ship, place, 40, 0.25); });
    ph.shade([&](double u, double v, double g) {
        if (v <= horizon)
            return g;
        const double w = seaWaves(u, v, horizon, 71, 1.0, px);
        g += w * 60;
        const double caps = fbm(u / 6.0, v / 2.0, 72, 2);
        // White caps need both a high wave and a patch of the second noise; either alone would
        // give too regular a pattern.
        g += smoothstep(0.5, 0.85, w) * smoothstep(0.45, 0.7, caps) * 120;
        return g;
    });
    ph.paint([&](QPainter& p) {
        drawSmoke(p, place.map(ship.funnelTop(1)), QPointF(7, -1.1), 12, 3.5, 0.8, 44, 0.6, 81);
        drawSmoke(p, place.map(ship.funnelTop(0)), QPointF(7, -1.3), 12, 4.0, 0.8, 40, 0.6, 82);
        drawWarship(p, ship, place, QColor(30, 30, 30), QColor(50, 50, 50), 90);
        drawFoam(p, ship, place, 13, 12, 222, 83);
        XorShift rng(84);
        const QPointF bow = place.map(QPointF(ship.length * 0.96, 0));
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 90; ++i) {
            const double a = rng.uniform(0.0, 1.0);
            // Spray at the stem. Multiplying both offsets by the same a gathers the drops near the
            // bow and lets a few fly up to 12 high.
            const QPointF at = bow + QPointF(rng.uniform(-9, 5) * a, -rng.uniform(0, 12) * a);
            const int t = toByte(rng.uniform(190, 240));
            p.setBrush(QColor(t, t, t, toByte(rng.uniform(50, 150))));
            p.drawEllipse(at, rng.uniform(0.5, 1.6), rng.uniform(0.4, 1.2));
        }
    });
    return ph.finish(12, 0.7, 91);
}

// Afternoon sun behind clouds, a battleship facing left firing; a consort far off.
QImage photo3(int scale) {
    Photo ph(300, 100, scale, 0.0);
    const double horizon = 70;
    const double px = 1.0 / scale;
    const QPointF sun(236, 20);
    // Brightness around the sun, 1 at its centre and down to about 37% at 32 pixels to the side;
    // it falls faster upwards and downwards. Sky and sea both use it, so the light matches.
    const auto glowAt = [&](double u, double v) {
        return std::exp(-std::hypot(u - sun.x(), (v - sun.y()) * 1.5) / 32.0);
    };
    ph.shade([&](double u, double v, double) {
        const double glow = glowAt(u, v);
        if (v < horizon) {
            const double t = clamp01(v / horizon);
            double g = mix(128, 190, t) + 85 * glow;
            const double c = fbm(u / 70.0, v / 16.0, 101, 5);
            const double cloud = smoothstep(0.45, 0.7, c);
            // A narrow band at the edge of the clouds, where the noise lies between 0.42 and 0.66.
            // Multiplied by the glow, it lights up the edges near the sun.
            const double rim = smoothstep(0.42, 0.52, c) * (1.0 - smoothstep(0.52, 0.66, c));
            g = mix(g, mix(150, 112, t), cloud * 0.8);
            g += rim * 110 * glow;
            const double disc = 1.0 - smoothstep(4.0, 6.0, std::hypot(u - sun.x(), v - sun.y()));
            // The disc has a soft rim between radius 4 and 6, and thick cloud hides up to 55% of
            // it.
            g = mix(g, 250, disc * (1.0 - 0.55 * cloud));
            g += (fbm(u / 10.0, v / 4.0, 102, 2) - 0.5) * 12;
            return g;
        }
        const double d = v - horizon;
        return mix(165, 70, std::pow(clamp01(d / 30.0), 0.6)) + 25 * glow;
    });

    Warship ship;
    ship.length = 196;
    ship.bowFreeboard = 13;
    ship.midFreeboard = 9;
    ship.sternFreeboard = 7;
    ship.breakAt = 0.5;
    ship.blocks = {{0.43, 0.63, 12},       {0.545, 0.625, 20}, {0.56, 0.615, 27},
                   {0.535, 0.63, 2.2, 30}, {0.565, 0.61, 34},  {0.55, 0.62, 2, 37},
                   {0.575, 0.6, 40},       {0.29, 0.38, 10}};
    ship.turrets = {{0.845, 0, 16, 1},
                    {0.765, 5, 16, 1},
                    {0.215, 0, 16, -1},
                    {0.3, 6, 16, -1},
                    {0.68, 9, 7, 1}};
    ship.funnels = {{0.49, 15, 22, 5}};
    ship.masts = {{0.37, 30, 9, false}};
    const QTransform place = broadside(58, 80, true, ship.length);

    Warship consort;
    consort.length = 44;
    consort.bowFreeboard = 3;
    consort.midFreeboard = 2.2;
    consort.sternFreeboard = 2;
    consort.blocks = {{0.4, 0.65, 3}, {0.58, 0.66, 6}};
    consort.turrets = {{0.82, 0, 4, 1}, {0.2, 0, 4, -1}};
    consort.funnels = {{0.5, 3.5, 6, 0.8}};
    consort.masts = {{0.62, 12, 4, false}};
    const QTransform consortPlace = broadside(250, 71.5, false, consort.length);

    ph.paint([&](QPainter& p) {
        // The far ship is drawn before the waves. Its waterline lies 1.5 below the horizon, so the
        // sea pass runs over its foot and sets it into the water.
        drawWarship(p, consort, consortPlace, QColor(112, 112, 112), QColor(122, 122, 122));
        drawReflection(p, ship, place, 60, 0.3);
    });
    ph.shade([&](double u, double v, double g) {
        if (v <= horizon + 0.5)
            return g;
        const double d = v - horizon;
        const double w = seaWaves(u, v, horizon, 111, 0.5, px);
        g += w * 46;
        // The sun's path on the water, straight below the sun and wider towards the viewer: its
        // half width is about 5 at the horizon and 38 at 30 rows below.
        const double path = std::exp(-std::pow((u - sun.x()) / (5 + d * 1.1), 2.0));
        const double sparkle = fbm(u / 3.0, v * 1.2, 112, 2);
        g += path * (60 + 150 * smoothstep(0.55, 0.75, sparkle)) * (0.5 + 0.5 * std::max(w, 0.0));
        return g;
    });
    ph.paint([&](QPainter& p) {
        drawSmoke(p, place.map(ship.funnelTop(0)), QPointF(8, -1.9), 14, 4.5, 0.8, 62, 0.5, 121);
        // The first two entries of turrets are the ones firing. Their smoke goes behind the ship,
        // while the flashes are drawn after it, over the guns.
        for (std::size_t i = 0; i < 2; ++i) {
            const QPointF m = place.map(ship.muzzle(i));
            drawSmoke(p, m + QPointF(-7, -2), QPointF(-6, -2.2), 9, 5, 1.7, 212, 0.7,
                      130 + static_cast<std::uint32_t>(i));
        }
        QLinearGradient upper(0, 20, 0, 80);
        upper.setColorAt(0, QColor(72, 72, 72));
        upper.setColorAt(1, QColor(52, 52, 52));
        drawWarship(p, ship, place, QColor(36, 36, 36), upper, 105);
        drawFoam(p, ship, place, 8, 30, 215, 122);
        for (std::size_t i = 0; i < 2; ++i)
            drawMuzzleFlash(p, place.map(ship.muzzle(i)), -1, 4.5);
    });
    return ph.finish(10, 0.5, 141);
}

// Grey haze off a coast, a battleship steaming away to the right, wake towards the camera.
QImage photo4(int scale) {
    Photo ph(300, 90, scale, 1.5);
    const double horizon = 48;
    const double px = 1.0 / scale;
    ph.shade([&](double u, double v, double) {
        if (v < horizon) {
            const double t = clamp01(v / horizon);
            double g = mix(168, 214, t);
            const double c = fbm(u / 90.0, v / 20.0, 201, 4);
            g -= smoothstep(0.5, 0.8, c) * 26;
            // The outline of the coast: one row of noise gives its height, and the reversed ramp
            // keeps it full up to u = 30 and flattens it by 175. Past that only the strip of 1.5
            // above the horizon is left.
            const double hill =
                horizon - 1.5 - 10 * fbm(u / 40.0, 3.0, 202, 4) * smoothstep(175, 30, u);
            if (v > hill)
                g = mix(g, 168, 0.85);
            return g;
        }
        const double d = v - horizon;
        return mix(186, 112, std::pow(clamp01(d / 42.0), 0.7));
    });

    Warship ship;
    ship.length = 200;
    ship.bowFreeboard = 14;
    ship.midFreeboard = 11;
    ship.sternFreeboard = 10;
    ship.breakAt = 0.42;
    ship.blocks = {{0.42, 0.67, 11}, {0.595, 0.675, 26}, {0.58, 0.685, 2.5, 29}, {0.28, 0.38, 9}};
    ship.turrets = {{0.83, 0, 18, 1}, {0.74, 6, 18, 1}, {0.19, 0, 18, 1}, {0.285, 7, 18, 1}};
    ship.funnels = {{0.52, 16, 21, 0}};
    ship.masts = {{0.64, 48, 15, true}, {0.34, 26, 8, false}};
    const QTransform place = inPerspective(ship, QPointF(26, 80), 1.7, QPointF(262, 53), 0.5);

    ph.paint([&](QPainter& p) { drawReflection(p, ship, place, 100, 0.25); });
    ph.shade([&](double u, double v, double g) {
        if (v <= horizon)
            return g;
        const double w = seaWaves(u, v, horizon, 211, 0.4, px);
        return g + w * 40 + smoothstep(0.5, 0.85, w) * 22;
    });
    ph.paint([&](QPainter& p) {
        // The wake: a widening pale band from the stern towards the camera.
        XorShift rng(221);
        const QPointF stern = place.map(QPointF(0, 0));
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 900; ++i) {
            // Each fleck picks a distance t along a line that runs 40 left and 12 down from the
            // stern. The band widens from 3 to 25 on either side, squeezed in height as it lies on
            // the water, and fades to 40% of its strength.
            const double t = rng.uniform(0.0, 1.0);
            const QPointF c = stern + QPointF(-40 * t, 12 * t + 0.5);
            const double w = 3 + 22 * t;
            const QPointF at = c + QPointF(rng.uniform(-w, w) * 0.7, rng.uniform(-w, w) * 0.12);
            const int tone = toByte(rng.uniform(205, 240));
            p.setBrush(QColor(tone, tone, tone, toByte(150 * (1.0 - 0.6 * t))));
            p.drawEllipse(at, rng.uniform(0.8, 2.6), rng.uniform(0.4, 1.0));
        }
        drawSmoke(p, place.map(ship.funnelTop(0)), QPointF(-5, -1.6), 14, 3.0, 0.9, 100, 0.45, 231);
        // The brush works in ship coordinates, so this gradient runs from stern to bow: the far
        // end is paler, as haze would make it.
        QLinearGradient hull(0, 0, ship.length, 0);
        hull.setColorAt(0, QColor(46, 46, 46));
        hull.setColorAt(1, QColor(108, 108, 108));
        QLinearGradient upper(0, 0, ship.length, 0);
        upper.setColorAt(0, QColor(66, 66, 66));
        upper.setColorAt(1, QColor(122, 122, 122));
        drawWarship(p, ship, place, hull, upper, 130);
        // No wake here, as the loop above has drawn one that suits the view from behind.
        drawFoam(p, ship, place, 5, 0, 225, 232);
        QPen pen(QColor(70, 70, 70), 0.9);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        for (const QPointF g : {QPointF(58, 13), QPointF(68, 19), QPointF(50, 23)}) {
            QPainterPath gull;
            gull.moveTo(g + QPointF(-3, -0.8));
            gull.quadTo(g + QPointF(-1.5, -1.6), g);
            gull.quadTo(g + QPointF(1.5, -1.6), g + QPointF(3, -0.8));
            p.drawPath(gull);
        }
    });
    return ph.finish(10, 0.45, 241);
}

// The menu shows each photograph in a picture control of 1500 x 735 twips.
constexpr QSize kPhotoShown(100, 49);

// A photograph at the size the menu shows it, from the drawing at its full size: scaled down as
// Qt smooth-scales a picture drawn into a smaller rectangle at that pixel ratio, so that the
// stored pixels are the ones a screen would show from the full drawing.
QImage asShown(const QImage& drawing, int scale) {
    QImage source = drawing.convertToFormat(QImage::Format_RGB32);
    source.setDevicePixelRatio(scale);
    QImage shown(kPhotoShown * scale, QImage::Format_RGB32);
    shown.setDevicePixelRatio(scale);
    shown.fill(Qt::black);
    {
        QPainter p(&shown);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Width and height shrink by different factors, 300 to 100 and 90 or 100 to 49, so the
        // ships are drawn flatter in the scene than they look in the menu.
        p.drawImage(QRect(QPoint(0, 0), kPhotoShown), source);
    }
    // Back to plain pixels, so that the result counts as 200 x 98 at scale 2. One grey byte per
    // pixel is a format that save() writes without converting it.
    shown.setDevicePixelRatio(1);
    return shown.convertToFormat(QImage::Format_Grayscale8);
}

// ---------------------------------------------------------------------------------------------
// Output and checks

struct Asset {
    const char* name;
    std::function<QImage(int)> draw; // argument: 1 or 2
};

std::vector<Asset> assets() {
    // Makes a drawing function for a tile. The art is enlarged first and framed afterwards, so the
    // frame is exactly scale pixels wide and scale2x cannot round its corners.
    const auto tile = [](QImage (*f)()) {
        return [f](int scale) {
            QImage img = scale == 1 ? f() : scale2x(f());
            frame(img, scale);
            return img;
        };
    };
    return {
        {"voda", tile(waterOnlyTile)},
        {"pclod", tile(waterOnlyTile)}, // a hidden ship looks exactly like water
        {"lod1", tile(shipTile)},
        {"lod2", tile(burningTileA)},
        {"lod3", tile(burningTileB)},
        {"vedla", tile(missTile)},
        {"background", background},
        {"icon", icon},
        {"about",
         [](int scale) { return scale == 1 ? aboutPicture() : pixelDoubled(aboutPicture()); }},
        {"photo1", [](int scale) { return asShown(photo1(scale), scale); }},
        {"photo2", [](int scale) { return asShown(photo2(scale), scale); }},
        {"photo3", [](int scale) { return asShown(photo3(scale), scale); }},
        {"photo4", [](int scale) { return asShown(photo4(scale), scale); }},
    };
}

// The @2x ending is Qt's own convention for pictures meant for screens with twice the pixel
// density.
QString fileName(const char* name, int scale) {
    return QString::fromLatin1(name) +
           (scale == 2 ? QStringLiteral("@2x.png") : QStringLiteral(".png"));
}

// The checksum that PNG chunks carry. The mask in the inner loop is all ones when the lowest bit
// is set and 0 otherwise, which replaces a branch. The cast matters because a negative char would
// set the upper bits too.
std::uint32_t crc32(const QByteArray& bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (const char ch : bytes) {
        crc ^= static_cast<unsigned char>(ch);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// PNG stores numbers with the highest byte first: 25 becomes 00 00 00 19.
void putBigEndian(QByteArray& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(static_cast<char>((value >> shift) & 0xffu));
}

// The length counts the data alone, while the checksum covers the four letters of the type and the
// data.
void putChunk(QByteArray& png, const char* type, const QByteArray& data) {
    const QByteArray body = QByteArray(type) + data;
    putBigEndian(png, static_cast<std::uint32_t>(data.size()));
    png += body;
    putBigEndian(png, crc32(body));
}

// A PNG file of an RGB, grey or palette image whose rows have no filter and whose data is stored
// uncompressed: the program decodes its pictures at start-up, and unfiltering and inflating
// would cost it more than the few kilobytes they save.
QByteArray uncompressedPng(const QImage& img, int dotsPerMeter) {
    // Anything that is neither a palette nor an RGB888 image is written as one grey byte per
    // pixel, so the caller has to convert other formats first.
    const bool palette = img.format() == QImage::Format_Indexed8;
    const bool rgb = img.format() == QImage::Format_RGB888;
    // The bytes of a row that hold pixels. QImage pads its rows to a multiple of four, so a 25
    // pixel RGB row takes 76 bytes in memory, of which 75 belong in the file.
    const auto rowBytes = static_cast<qsizetype>(img.width()) * (rgb ? 3 : 1);
    QByteArray header;
    putBigEndian(header, static_cast<std::uint32_t>(img.width()));
    putBigEndian(header, static_cast<std::uint32_t>(img.height()));
    const char colourType = palette ? 3 : rgb ? 2 : 0;
    // Eight bits per sample, the colour type, then zeros for the standard compression and filter
    // methods and no interlacing: 13 bytes with width and height. The explicit lengths are needed
    // to store zero bytes.
    header += QByteArray("\x08", 1) + colourType + QByteArray(3, '\0');
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    putChunk(png, "IHDR", header);
    if (palette) {
        QByteArray entries;
        for (const QRgb c : img.colorTable()) {
            entries += static_cast<char>(qRed(c));
            entries += static_cast<char>(qGreen(c));
            entries += static_cast<char>(qBlue(c));
        }
        putChunk(png, "PLTE", entries);
    }
    QByteArray density;
    putBigEndian(density, static_cast<std::uint32_t>(dotsPerMeter));
    putBigEndian(density, static_cast<std::uint32_t>(dotsPerMeter));
    density += '\1'; // per metre
    // Palette and density have to stand before the picture data.
    putChunk(png, "pHYs", density);
    QByteArray rows;
    // Each row starts with a byte that names its filter; 0 means none.
    for (int y = 0; y < img.height(); ++y)
        rows += '\0' + QByteArray(reinterpret_cast<const char*>(img.constScanLine(y)), rowBytes);
    // qCompress puts the length in front of the zlib stream.
    putChunk(png, "IDAT", qCompress(rows, 0).mid(4));
    putChunk(png, "IEND", {});
    return png;
}

bool save(const QImage& img, int scale, const QString& path) {
    QImage out = img;
    // Palette and grey pictures keep their format. The others are stored without an alpha channel,
    // which check() insists on.
    if (out.format() != QImage::Format_Indexed8 && out.format() != QImage::Format_Grayscale8)
        out = out.convertToFormat(QImage::Format_RGB888);
    // 96 dpi, or 192 for the double-size pictures; fixed so the files never depend on the host.
    const int dotsPerMeter = scale == 2 ? 7559 : 3780;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(uncompressedPng(out, dotsPerMeter)) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

int generate(const QDir& dir) {
    bool ok = true;
    for (const auto& a : assets())
        for (int scale : {1, 2})
            ok = save(a.draw(scale), scale, dir.filePath(fileName(a.name, scale))) && ok;
    QFile svg(dir.filePath(QStringLiteral("icon.svg")));
    if (!svg.open(QIODevice::WriteOnly) || svg.write(iconSvg()) < 0) {
        std::fprintf(stderr, "cannot write icon.svg\n");
        ok = false;
    }
    return ok ? 0 : 1;
}

// Whether a PNG file is written as uncompressedPng writes it: every row unfiltered, the data in
// stored deflate blocks.
bool isUncompressedPng(const QByteArray& png) {
    const auto at = [&](qsizetype i) { return static_cast<unsigned char>(png[i]); };
    const auto bigEndian = [&](qsizetype i) {
        return static_cast<qsizetype>((std::uint32_t{at(i)} << 24) |
                                      (std::uint32_t{at(i + 1)} << 16) |
                                      (std::uint32_t{at(i + 2)} << 8) | std::uint32_t{at(i + 3)});
    };
    qsizetype rowBytes = 0;
    qsizetype rows = 0;
    QByteArray zlib;
    // Starts behind the 8-byte signature. A chunk is 12 bytes longer than its data: length, type
    // and checksum take four each.
    for (qsizetype i = 8; i + 12 <= png.size();) {
        const qsizetype length = bigEndian(i);
        const QByteArray type = png.mid(i + 4, 4);
        if (type == "IHDR" && length == 13) {
            // The chunk's data begins at i + 8 with width and height; the colour type is its tenth
            // byte, at i + 17. Type 2 has three bytes per pixel, and the grey and palette types
            // have one. The extra 1 is the filter byte.
            const int channels = at(i + 17) == 2 ? 3 : 1;
            rowBytes = 1 + bigEndian(i + 8) * channels;
            rows = bigEndian(i + 12);
        } else if (type == "IDAT") {
            zlib += png.mid(i + 8, length);
        }
        i += 12 + length;
    }
    QByteArray data;
    // Behind the two bytes of the zlib header come the blocks. A stored block has one byte of
    // flags, its length with the low byte first, and the inverted length, five bytes before its
    // data. The lowest flag bit marks the last block.
    for (qsizetype i = 2; i + 5 <= zlib.size();) {
        const unsigned char header = static_cast<unsigned char>(zlib[i]);
        if ((header & 0x06) != 0)
            return false; // a compressed block
        const qsizetype length =
            static_cast<unsigned char>(zlib[i + 1]) | static_cast<unsigned char>(zlib[i + 2]) << 8;
        data += zlib.mid(i + 5, length);
        i += 5 + length;
        if (header & 0x01)
            break;
    }
    // The size has to fit exactly before the rows are looked at, since the loop steps from one
    // filter byte to the next by rowBytes.
    if (rowBytes == 0 || data.size() != rowBytes * rows)
        return false;
    for (qsizetype row = 0; row < rows; ++row)
        if (data[row * rowBytes] != '\0')
            return false;
    return true;
}

// Reports every fault it finds and goes on, so that one run shows them all; the return value is
// the program's exit code.
int check(const QDir& dir) {
    int failures = 0;
    const auto fail = [&](const QString& what) {
        std::fprintf(stderr, "FAIL: %s\n", qPrintable(what));
        ++failures;
    };
    // Reports a file that cannot be read and hands back the null image. That image has no valid
    // pixels and no rows, so the loops below pass over it.
    const auto load = [&](const char* name, int scale) {
        QImage img(dir.filePath(fileName(name, scale)));
        if (img.isNull())
            fail(QStringLiteral("cannot read ") + fileName(name, scale));
        return img;
    };
    const std::map<std::string_view, QSize> sizes{
        {"voda", {25, 25}},       {"pclod", {25, 25}},     {"lod1", {25, 25}},
        {"lod2", {25, 25}},       {"lod3", {25, 25}},      {"vedla", {25, 25}},
        {"background", {1, 223}}, {"icon", {32, 32}},      {"about", {32, 32}},
        {"photo1", kPhotoShown},  {"photo2", kPhotoShown}, {"photo3", kPhotoShown},
        {"photo4", kPhotoShown}};

    for (const auto& [name, size] : sizes) {
        for (int scale : {1, 2}) {
            // The names are views of string literals, so data() ends in a zero, as fileName needs.
            const QImage img = load(name.data(), scale);
            if (img.isNull())
                continue;
            const QString file = fileName(name.data(), scale);
            // The gradient stays one pixel wide at either scale.
            const QSize want(name == "background" ? 1 : size.width() * scale,
                             size.height() * scale);
            if (img.size() != want)
                fail(file + QStringLiteral(" has the wrong size"));
            if (img.hasAlphaChannel())
                fail(file + QStringLiteral(" has an alpha channel"));
        }
    }

    for (const char* name : {"voda", "pclod", "lod1", "lod2", "lod3", "vedla"}) {
        for (int scale : {1, 2}) {
            const QImage img = load(name, scale).convertToFormat(QImage::Format_RGB32);
            const int n = 25 * scale;
            for (int i = 0; i < n; ++i)
                for (int k = 0; k < scale; ++k)
                    for (const QPoint pt :
                         {QPoint(i, k), QPoint(i, n - 1 - k), QPoint(k, i), QPoint(n - 1 - k, i)})
                        if (img.valid(pt) && (img.pixel(pt) & 0xffffff) != 0)
                            fail(fileName(name, scale) + QStringLiteral(" frame not black at %1,%2")
                                                             .arg(pt.x())
                                                             .arg(pt.y()));
            // The test for black inside applies to the open water tile alone, as the ships and the
            // miss mark contain black. The hidden ship is covered further down, where it must
            // equal the water tile.
            for (int y = scale; y < n - scale; ++y)
                for (int x = scale; x < n - scale; ++x)
                    if (img.valid(x, y) && (img.pixel(x, y) & 0xffffff) == 0 &&
                        std::string_view(name) == "voda")
                        fail(fileName(name, scale) + QStringLiteral(" has black inside"));
        }
    }
    for (int scale : {1, 2})
        if (load("voda", scale).convertToFormat(QImage::Format_RGB32) !=
            load("pclod", scale).convertToFormat(QImage::Format_RGB32))
            fail(fileName("pclod", scale) + QStringLiteral(" differs from voda"));

    for (int scale : {1, 2}) {
        const QImage img = load("background", scale).convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < img.height(); ++y) {
            // Compared with a fresh calculation of each row, then below with the three stop
            // colours written out, so a change in gradientAt itself is noticed too.
            const QRgb want = gradientAt(static_cast<double>(y) / scale);
            for (int x = 0; x < img.width(); ++x)
                if ((img.pixel(x, y) | 0xff000000u) != want) {
                    fail(fileName("background", scale) + QStringLiteral(" row %1").arg(y));
                    break;
                }
        }
        const std::array<std::pair<int, QRgb>, 3> stops{
            {{0, qRgb(244, 255, 26)}, {111, qRgb(254, 155, 21)}, {222, qRgb(249, 1, 0)}}};
        for (const auto& [row, colour] : stops)
            if (img.valid(0, row * scale) && (img.pixel(0, row * scale) | 0xff000000u) != colour)
                fail(fileName("background", scale) + QStringLiteral(" stop at %1").arg(row));
    }

    const auto colours = [](const QImage& img) {
        QSet<QRgb> set;
        const QImage rgb = img.convertToFormat(QImage::Format_RGB32);
        // Alpha is set to full throughout, so that pixels count as equal by their colour alone.
        for (int y = 0; y < rgb.height(); ++y)
            for (int x = 0; x < rgb.width(); ++x)
                set.insert(rgb.pixel(x, y) | 0xff000000u);
        return set;
    };
    for (int scale : {1, 2}) {
        if (colours(load("icon", scale)).size() > 256)
            fail(fileName("icon", scale) + QStringLiteral(" has more than 256 colours"));
        const QSet<QRgb> vga(kVga.begin(), kVga.end());
        for (const QRgb c : colours(load("about", scale)))
            if (!vga.contains(c))
                fail(fileName("about", scale) + QStringLiteral(" uses a non-VGA colour"));
        for (const char* name : {"photo1", "photo2", "photo3", "photo4"})
            if (!load(name, scale).isGrayscale())
                fail(fileName(name, scale) + QStringLiteral(" is not greyscale"));
    }
    for (const auto& [name, size] : sizes) {
        for (int scale : {1, 2}) {
            const QString file = fileName(name.data(), scale);
            QFile png(dir.filePath(file));
            // Looks at the raw bytes, since a decoded image does not tell how it was stored. A
            // file that cannot be opened is passed over here.
            if (png.open(QIODevice::ReadOnly) && !isUncompressedPng(png.readAll()))
                fail(file + QStringLiteral(" is not stored unfiltered and uncompressed"));
        }
    }
    if (!QFile::exists(dir.filePath(QStringLiteral("icon.svg"))))
        fail(QStringLiteral("icon.svg missing"));

    if (failures == 0)
        std::printf("all assets OK\n");
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // The exit code is 0 for success, 1 when writing or checking failed or the folder is missing,
    // and 2 for a wrong call.
    if (args.size() == 3 && args[1] == QStringLiteral("--check"))
        return check(QDir(args[2]));
    // A single argument with a leading dash is refused, so --check without a folder shows the
    // usage instead of being taken for a folder name.
    if (args.size() != 2 || args[1].startsWith('-')) {
        std::fprintf(stderr, "usage: vemo_make_assets [--check] DIR\n");
        return 2;
    }
    const QDir dir(args[1]);
    // The folder is not created, so a mistyped path stops here before anything is drawn.
    if (!dir.exists()) {
        std::fprintf(stderr, "no such folder: %s\n", qPrintable(args[1]));
        return 1;
    }
    return generate(dir);
}
