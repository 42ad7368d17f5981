/*
 * Computes the sea's wave value at one scene point by projecting the point onto a flat plane and
 * summing three sine swells and up to six octaves of ridged noise. Each call reseeds the
 * generator, so neighbouring points share the same waves.
 */
#include "photo_canvas.h"

#include <numbers>

namespace assets {

double seaWaves(double u, double v, double horizon, std::uint32_t seed, double chop, double pixel) {
    const double d = v - horizon;
    if (d <= 0.05)
        return 0.0;
    const double x = (u - 150.0) / d;
    const double z = 300.0 / d;
    const auto fadeFor = [&](double worldDepth) {
        // Turns a depth on the sea into its height on the picture. A depth of 5 covers 15 units at
        // d = 30 but 0.6 at d = 6, where it has faded to nothing if pixel is 1.
        return smoothstep(1.0 * pixel, 3.0 * pixel, worldDepth * d * d / 300.0);
    };
    XorShift rng(seed);
    double swell = 0.0;
    double lambda = 5.0;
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
    for (int k = 0; k < 6; ++k) {
        const double fade = fadeFor(cz);
        if (fade > 0.0) {
            const double a = 0.35 + 0.9 * k;
            const double px0 = x / cx;
            const double pz0 = z / cz;
            const double n = valueNoise(px0 * std::cos(a) - pz0 * std::sin(a),
                                        px0 * std::sin(a) + pz0 * std::cos(a),
                                        seed + 50u + static_cast<std::uint32_t>(k));
            // Noise of 0.5 gives a sharp ridge of 1, noise of 0 or 1 gives 0.
            const double ridge = 1.0 - std::abs(2.0 * n - 1.0);
            ripple += amp * fade * (2.0 * ridge * ridge - 0.8);
        }
        cx *= 0.5;
        cz *= 0.5;
        amp *= 0.62;
    }
    return 0.35 * swell + (0.35 + 0.3 * chop) * ripple;
}

} // namespace assets
