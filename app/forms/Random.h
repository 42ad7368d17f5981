#pragma once

#include <cstdint>
#include <random>

namespace vemo {

// The run time's random numbers: Randomize seeds the sequence from the clock, Rnd gives the next
// number in [0, 1) at single precision.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void Randomize() = 0;
    virtual float Rnd() = 0;
};

// Int(r × n) for r in [0, 1): a whole number from 0 to n - 1. Computed in double precision and
// capped, so that no r below 1 can round up to n.
int Int(float r, int n);

class ClockRandom final : public RandomSource {
public:
    void Randomize() override;
    float Rnd() override;

    // For replaying a game: the same seed gives the same sequence.
    void seed(std::uint64_t value) { engine_.seed(value); }

private:
    std::mt19937_64 engine_{0x5eed};
};

// Numbers from a fixed seed that Randomize leaves alone: every run draws the same sequence, so that
// a session can be played again draw for draw.
class FixedSeedRandom : public RandomSource {
public:
    explicit FixedSeedRandom(std::uint64_t seed) { source_.seed(seed); }
    void Randomize() override {}
    float Rnd() override { return source_.Rnd(); }

private:
    ClockRandom source_;
};

} // namespace vemo
