// The soaks' shrinker (Shrink.h) for a caller whose replays run elsewhere: the desktop soak, whose
// replays are runs of the real program. It knows the events only by their place in the failing
// run, and asks the caller about each candidate:
//   shrink-events N        N events failed, the fault seen after the last of them
//   -> try 0 3 4 17        would the events at these places, in this order, fail again?
//   <- fault | pass | stop stop: no more replays, every candidate from now on passes unasked
//   -> shortest 3 17       the shortest sequence found; then the tool ends
#include "Shrink.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <numeric>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const long count = argc == 2 ? std::strtol(argv[1], nullptr, 10) : 0;
    if (count <= 0) {
        std::cerr << "usage: shrink-events N (the number of events of a failing run, N > 0)\n";
        return 2;
    }
    std::vector<std::size_t> places(static_cast<std::size_t>(count));
    std::iota(places.begin(), places.end(), std::size_t(0));
    const auto line = [](const char* word, const std::vector<std::size_t>& chosen) {
        std::cout << word;
        for (std::size_t place : chosen)
            std::cout << ' ' << place;
        std::cout << std::endl;
    };
    bool stopped = false;
    const auto ask = [&](const std::vector<std::size_t>& candidate) -> SoakFailure {
        if (stopped)
            return std::nullopt;
        line("try", candidate);
        std::string answer;
        if (!std::getline(std::cin, answer) || answer == "stop")
            stopped = true;
        if (answer != "fault")
            return std::nullopt;
        return std::make_pair(candidate.size() - 1, std::string("fault"));
    };
    line("shortest", shrink(places, {places.size() - 1, "fault"}, ask).first);
    return 0;
}
