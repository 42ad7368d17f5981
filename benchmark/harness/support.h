#pragma once

// What every part of the harness uses: the clock, its two ways to fail, numbers as text and a
// file read whole.

#include <limits>
#include <stdexcept>
#include <string>

namespace bench {

// A figure that was not taken.
inline constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Seconds on the monotonic clock.
double now();

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Interrupted : std::runtime_error {
    Interrupted() : std::runtime_error("interrupted") {}
};

// v with that many decimals; "-" when it is NaN.
std::string number(double v, int decimals);

// The whole text of a file; empty when it cannot be read.
std::string readFile(const std::string& path);

} // namespace bench
