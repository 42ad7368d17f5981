#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The shrinking of a failing sequence of events to one short enough to read and replay, for every
// soak: the suites' own in the test process, and the desktop soak's through the shrink-events
// tool, whose replays are runs of the real program.

// Where a run of a sequence failed: the index of the failing event, and why.
using SoakFailure = std::optional<std::pair<std::size_t, std::string>>;

// The events up to the failing one; then the shortest tail of them that still fails (a fault may
// need only the last few events, and a replay of the real program takes as long as its events);
// then without every stretch of events that the failure can do without, the stretches halved down
// to single events. A candidate that fails is cut after its own failing event.
// run(events) replays a sequence from the start and tells where it fails.
template <class Event, class Run>
std::pair<std::vector<Event>, std::string>
shrink(const std::vector<Event>& events, const std::pair<std::size_t, std::string>& failure,
       Run run) {
    std::vector<Event> shortest(events.begin(),
                                events.begin() + static_cast<std::ptrdiff_t>(failure.first) + 1);
    std::string why = failure.second;
    const auto keepIfFails = [&](std::vector<Event> candidate) {
        if (candidate.empty())
            return false;
        const SoakFailure f = run(candidate);
        if (!f)
            return false;
        candidate.resize(std::min(candidate.size(), f->first + 1));
        shortest = std::move(candidate);
        why = f->second;
        return true;
    };

    // The failing tail lies between the longest tail found to pass and the shortest found to fail.
    const std::vector<Event> whole = shortest;
    const auto tail = [&whole](std::size_t n) {
        return std::vector<Event>(whole.end() - static_cast<std::ptrdiff_t>(n), whole.end());
    };
    std::size_t passes = 0, fails = 1;
    while (fails < whole.size() && !keepIfFails(tail(fails))) {
        passes = fails;
        fails *= 2;
    }
    fails = std::min(fails, whole.size());
    while (fails - passes > 1) {
        const std::size_t middle = (passes + fails) / 2;
        if (keepIfFails(tail(middle)))
            fails = middle;
        else
            passes = middle;
    }

    for (std::size_t stretch = std::max<std::size_t>(1, shortest.size() / 2); stretch > 0;
         stretch /= 2) {
        for (std::size_t i = 0; i < shortest.size();) {
            auto candidate = shortest;
            const auto from = candidate.begin() + static_cast<std::ptrdiff_t>(i);
            candidate.erase(
                from, from + static_cast<std::ptrdiff_t>(std::min(stretch, candidate.size() - i)));
            if (!keepIfFails(std::move(candidate)))
                i += stretch;
        }
    }
    return {shortest, why};
}
