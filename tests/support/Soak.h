#pragma once

#include <QString>
#include <QTest>
#include <QtGlobal>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What the soak suites share: their seeds, the shrinking of a failing sequence of events to one
// that is short enough to read and replay, and quiet output.

inline constexpr std::array<std::uint64_t, 4> soakSeeds{1, 2, 3, 4};

// The rows of a soak's data function: one a seed, in a column "seed".
inline void addSoakSeedRows() {
    QTest::addColumn<quint64>("seed");
    for (quint64 seed : soakSeeds)
        QTest::newRow(qPrintable(QString::number(seed))) << seed;
}

// Where a run of a sequence failed: the index of the failing event, and why.
using SoakFailure = std::optional<std::pair<std::size_t, std::string>>;

// What a replayed sequence that breaks a rule says: the rule, and after which event.
inline QString replayFailure(const std::pair<std::size_t, std::string>& failure) {
    return QStringLiteral("%1 after event %2")
        .arg(QString::fromStdString(failure.second))
        .arg(failure.first + 1);
}

// The headless platform warns on every window brought forward; in a soak that is noise.
inline void silenceRaiseWarnings() {
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (!message.contains(QLatin1String("does not support raise()")))
                previous(type, context, message);
        });
}

// The prefix up to the failing event, then without every event that the failure can do without.
// run(events) replays a sequence from the start and tells where it fails.
template <class Event, class Run>
std::pair<std::vector<Event>, std::string>
shrink(const std::vector<Event>& events, const std::pair<std::size_t, std::string>& failure,
       Run run) {
    std::vector<Event> shortest(events.begin(),
                                events.begin() + static_cast<std::ptrdiff_t>(failure.first) + 1);
    std::string why = failure.second;
    for (std::size_t i = 0; i < shortest.size();) {
        auto candidate = shortest;
        candidate.erase(candidate.begin() + static_cast<std::ptrdiff_t>(i));
        if (const SoakFailure f = run(candidate)) {
            candidate.resize(f->first + 1);
            shortest = candidate;
            why = f->second;
        } else {
            ++i;
        }
    }
    return {shortest, why};
}

// What a failing soak prints: its seed, the broken rule, after how many events, and the shortest
// sequence that still breaks it, each event as describe(event) writes it.
template <class Event, class Run, class Describe>
QString shrunkFailure(std::uint64_t seed, const std::vector<Event>& events,
                      const std::pair<std::size_t, std::string>& failure, Run run,
                      Describe describe) {
    const auto [shortest, why] = shrink(events, failure, run);
    std::string steps;
    for (const Event& e : shortest)
        steps.append(describe(e)).append(1, ' ');
    return QStringLiteral("seed %1: %2 after %3 events; shortest failing sequence: %4")
        .arg(seed)
        .arg(QString::fromStdString(why))
        .arg(failure.first + 1)
        .arg(QString::fromStdString(steps));
}
