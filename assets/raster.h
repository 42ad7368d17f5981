// Blending, deterministic noise from fixed-seed hashes, and doubling pixel art.
#pragma once

#include <QImage>
#include <QRgb>

#include <cstdint>

namespace assets {

double clamp01(double v);
double mix(double a, double b, double t);
double smoothstep(double e0, double e1, double x);
int toByte(double v);
QRgb grey(double v);

double hashUnit(std::int32_t x, std::int32_t y, std::uint32_t seed);
// Smooth noise in [0, 1] and its fractal sum over octaves.
double valueNoise(double x, double y, std::uint32_t seed);
double fbm(double x, double y, std::uint32_t seed, int octaves, double gain = 0.5);

// A small deterministic generator for the drawings' random choices.
class XorShift {
public:
    explicit XorShift(std::uint32_t seed) : state_(seed ? seed : 0x2545f491u) {}
    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    double uniform(double lo, double hi) {
        return lo + (hi - lo) * static_cast<double>(next() >> 8) / 16777216.0;
    }

private:
    std::uint32_t state_;
};

// EPX / Scale2x: doubles pixel art without blur, rounding off single-step diagonals.
QImage scale2x(const QImage& src);
// Each pixel of a palette image becomes a 2 x 2 block.
QImage pixelDoubled(const QImage& src);

} // namespace assets
