#pragma once

#include "app/forms/Random.h"

#include <QtGlobal>

#include <deque>
#include <initializer_list>

// A random source that gives the numbers a test feeds it, in order, and counts what is taken.
class ScriptedRandom final : public vemo::RandomSource {
public:
    void Randomize() override { ++randomized; }
    float Rnd() override {
        if (numbers.empty())
            qFatal("ScriptedRandom: the test fed too few random numbers");
        const float r = numbers.front();
        numbers.pop_front();
        ++taken;
        return r;
    }

    void feed(std::initializer_list<float> rs) { numbers.insert(numbers.end(), rs); }
    // The number that draws cell n (1 to 25) of a board: the middle of its slot.
    static float cell(int n) { return (static_cast<float>(n) - 0.5f) / 25.0f; }
    void feedCells(std::initializer_list<int> cells) {
        for (int n : cells)
            numbers.push_back(cell(n));
    }

    std::deque<float> numbers;
    int taken = 0;
    int randomized = 0;
};
