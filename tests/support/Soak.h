#pragma once

#include "support/Shrink.h"

#include <QString>
#include <QTest>
#include <QtGlobal>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// What the soak suites share: their seeds, the message of a failing sequence shrunk (Shrink.h),
// and quiet output.

inline constexpr std::array<std::uint64_t, 4> soakSeeds{1, 2, 3, 4};

// The rows of a soak's data function: one a seed, in a column "seed".
inline void addSoakSeedRows() {
    QTest::addColumn<quint64>("seed");
    for (quint64 seed : soakSeeds)
        QTest::newRow(qPrintable(QString::number(seed))) << seed;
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
