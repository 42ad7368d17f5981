#pragma once

#include "app/forms/Random.h"

#include <cstdint>

// The program's own random numbers from a fixed seed that Randomize leaves alone, so that a game
// on real timers draws the same sequence in every run.
class SeededRandom final : public vemo::RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed) { source_.seed(seed); }
    void Randomize() override { ++randomized; }
    float Rnd() override { return source_.Rnd(); }

    int randomized = 0;

private:
    vemo::ClockRandom source_;
};
