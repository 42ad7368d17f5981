#pragma once

#include "app/forms/Random.h"

#include <cstdint>

// The program's own random numbers from a fixed seed that Randomize leaves alone, so that a game
// on real timers draws the same sequence in every run; it counts the calls of Randomize.
class SeededRandom final : public vemo::FixedSeedRandom {
public:
    using FixedSeedRandom::FixedSeedRandom;
    void Randomize() override { ++randomized; }

    int randomized = 0;
};
