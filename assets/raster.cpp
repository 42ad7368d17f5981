// The small tools every drawing shares: blending, hashed noise and pixel-art doubling.

#include "raster.h"

#include <algorithm>
#include <cmath>

namespace assets {

double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}
double mix(double a, double b, double t) {
    return a + (b - a) * t;
}
// Eases from 0 at e0 to 1 at e1 and stays flat outside. Edges in falling order give a falling
// curve, which callers use; equal edges would divide by zero.
double smoothstep(double e0, double e1, double x) {
    const double t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0 - 2.0 * t);
}
int toByte(double v) {
    // Clamping comes before rounding, so tones that overshoot after several additions end at 0 or
    // 255 and do not wrap.
    return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0)));
}
QRgb grey(double v) {
    const int g = toByte(v);
    return qRgb(g, g, g);
}

namespace {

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

} // namespace

double hashUnit(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    // Keeping the upper 24 bits and dividing by 2 to the 24th gives a value from 0 up to, but not
    // including, 1.
    return static_cast<double>(hash2(x, y, seed) >> 8) / 16777216.0;
}

double valueNoise(double x, double y, std::uint32_t seed) {
    // floor, unlike a cast, rounds negative coordinates down, so cells join evenly across zero:
    // -0.25 lies in cell -1 at 0.75.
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
double fbm(double x, double y, std::uint32_t seed, int octaves, double gain) {
    double sum = 0.0;
    double amp = 1.0;
    double norm = 0.0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * valueNoise(x, y, seed + static_cast<std::uint32_t>(i) * 101u);
        norm += amp;
        amp *= gain;
        // Factors slightly off 2, and the shifts, keep the octaves' grids from lining up. Dividing
        // by norm, 1.875 for four octaves at gain 0.5, keeps the range; octaves must be at least
        // 1.
        x = x * 2.03 + 17.1;
        y = y * 2.01 + 5.3;
    }
    return sum / norm;
}

// EPX / Scale2x: doubles pixel art without blur, rounding off single-step diagonals.
QImage scale2x(const QImage& src) {
    QImage out(src.width() * 2, src.height() * 2, src.format());
    const auto at = [&](int x, int y) {
        return src.pixel(std::clamp(x, 0, src.width() - 1), std::clamp(y, 0, src.height() - 1));
    };
    for (int y = 0; y < src.height(); ++y) {
        for (int x = 0; x < src.width(); ++x) {
            const QRgb e = at(x, y);
            const QRgb b = at(x, y - 1);
            const QRgb d = at(x - 1, y);
            const QRgb f = at(x + 1, y);
            const QRgb h = at(x, y + 1);
            // Corners change only where the neighbours differ both vertically and horizontally, so
            // straight edges and single lines stay intact. If left and upper neighbours match
            // there, the upper left quarter takes their colour.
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
    out.setColorTable(src.colorTable());
    // Indices are copied, not colours, so the palette keeps its order; columns 6 and 7 both read
    // source column 3.
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            out.setPixel(x, y, src.pixelIndex(x / 2, y / 2));
    return out;
}

} // namespace assets
