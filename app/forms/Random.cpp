#include "Random.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace vemo {

int Int(float r, int n) {
    const int k = static_cast<int>(std::floor(static_cast<double>(r) * n));
    return std::clamp(k, 0, n - 1);
}

void ClockRandom::Randomize() {
    engine_.seed(static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

float ClockRandom::Rnd() {
    // 24 random bits make every float of [0, 1) with a step of 2^-24, never 1 itself.
    return static_cast<float>(engine_() >> 40) * 0x1p-24f;
}

} // namespace vemo
