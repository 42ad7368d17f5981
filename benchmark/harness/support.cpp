/*
 * Small helpers without shared state: the clock, number formatting and file reading.
 */
#include "support.h"

#include <time.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace bench {

double now() {
    timespec ts{};
    // The monotonic clock does not jump when the system time is set, so differences stay true.
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

std::string number(double v, int decimals) {
    if (std::isnan(v))
        return "-";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace bench
