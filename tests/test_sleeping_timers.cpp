// Sleeping watchers change nothing a player can see: two copies of a screen on one manual clock,
// with the same random numbers, one whose timers tick on their plain period and one whose
// watchers sleep, take the same random clicks, keys, pointer moves and pauses, and must show
// exactly the same state after every event and every tick. A failing sequence is shrunk and
// printed with its seed, ready to be replayed as a row of `replays`.
#include "support/Script.h"
#include "support/Soak.h"
#include "support/Twins.h"

#include <QTest>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// Clicks and pauses come most often; pauses are mostly short, so that clicks fall between the
// ticks of the fast timers, on them, and now and then far apart. How often the control button is
// pressed differs from sequence to sequence: rarely, so that games are played to their end, or
// often, so that "Koniec" comes at every moment; "Štart" and "Znova" come often in all.
std::vector<Step> randomSteps(std::mt19937_64& engine, int count) {
    constexpr std::array keys{Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Left};
    constexpr std::array hovered{target::command1, target::menu, target::form};
    std::uniform_int_distribution<int> percent(0, 999);
    const int control = std::array{0, 5, 30}[std::uniform_int_distribution<int>(0, 2)(engine)];
    std::uniform_int_distribution<int> cell(1, 25);
    std::uniform_int_distribution<int> key(0, static_cast<int>(keys.size()) - 1);
    std::uniform_int_distribution<int> hover(0, static_cast<int>(hovered.size()) - 1);
    std::vector<Step> steps;
    steps.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int p = percent(engine);
        if (p < control)
            steps.push_back({Act::click, target::command1});
        else if (p < 30 + control)
            steps.push_back({Act::start});
        else if (p < 220)
            steps.push_back({Act::click, target::left(cell(engine))});
        else if (p < 440)
            steps.push_back({Act::click, target::right(cell(engine))});
        else if (p < 470)
            steps.push_back({Act::key, target::left(cell(engine)), Qt::Key_Space});
        else if (p < 500)
            steps.push_back({Act::key, target::right(cell(engine)), Qt::Key_Space});
        else if (p < 505)
            steps.push_back({Act::key, target::command1, keys.at(key(engine))});
        else if (p < 507)
            steps.push_back({Act::click, target::menu});
        else if (p < 530)
            steps.push_back({Act::hover, hovered.at(hover(engine))});
        else if (p < 800)
            steps.push_back({Act::wait, std::uniform_int_distribution<int>(0, 20)(engine)});
        else if (p < 950)
            steps.push_back({Act::wait, std::uniform_int_distribution<int>(0, 200)(engine)});
        else
            steps.push_back({Act::wait, std::uniform_int_distribution<int>(0, 1000)(engine)});
    }
    return steps;
}

// Sequences per seed: a third of them under the sanitizers, whose code runs several times slower,
// to stay within the test's minute.
int sequencesPerSeed() {
    const QByteArray env = qgetenv("VEMO_TWIN_SEQUENCES");
#if defined(__SANITIZE_ADDRESS__)
    constexpr int sequences = 70;
#else
    constexpr int sequences = 200;
#endif
    return env.isEmpty() ? sequences : env.toInt();
}

constexpr int eventsPerSequence = 300;

// The message of a failing sequence: the soak's seed and the sequence's, why it failed after how
// many events, and the shortest sequence that still fails, which run(steps) replays.
template <class Run>
QString shrunk(std::uint64_t seed, int sequence, std::uint64_t randomSeed,
               const std::vector<Step>& steps, const std::pair<std::size_t, std::string>& failure,
               Run run) {
    return QStringLiteral("seed %1, sequence %2, random %3")
        .arg(seed)
        .arg(sequence)
        .arg(shrunkFailure(randomSeed, steps, failure, run,
                           [](const Step& step) { return describe(step); }));
}

void compare(Mode mode, std::uint64_t seed) {
    std::mt19937_64 engine(seed ^ 0x7f4a7c159e3779b9ULL);
    long long plainTicks = 0, sleepingTicks = 0, asleep = 0, wins = 0;
    const int sequences = sequencesPerSeed();
    for (int i = 0; i < sequences; ++i) {
        const std::uint64_t randomSeed = engine();
        const auto steps = randomSteps(engine, eventsPerSequence);
        // Posted paints of the copies that are gone would pile up and slow every deletion.
        QCoreApplication::processEvents();
        Twins twins(mode, randomSeed);
        const SoakFailure failure = twins.run(steps);
        plainTicks += twins.plainTicks;
        sleepingTicks += twins.sleepingTicks;
        asleep += twins.asleep;
        wins += twins.wins();
        if (!failure)
            continue;
        QFAIL(qPrintable(shrunk(seed, i, randomSeed, steps, *failure,
                                [mode, randomSeed](const std::vector<Step>& s) {
                                    return Twins(mode, randomSeed).run(s);
                                })));
    }
    qInfo("seed %llu: %d sequences of %d events, %lld games won; %lld tick times on plain "
          "timers, %lld with sleeping watchers",
          static_cast<unsigned long long>(seed), sequences, eventsPerSequence, wins, plainTicks,
          sleepingTicks);
    // The comparison means something only if the watchers did sleep, and often.
    QVERIFY(asleep > 0);
    QVERIFY(sleepingTicks < plainTicks / 2);
}

// Every change of what ScreenState reads, by a step or by the ticks of one moment, is heard by the
// screen (Form::changes): a change that a setter or a variable kept to itself could be slept
// through by a watcher that reads it. Each control's property, variable and the count of random
// numbers changes by a notice of its own, so a step that changed more of them than the screen heard
// notices kept one to itself.
SoakFailure unheardChange(Mode mode, std::uint64_t randomSeed, const std::vector<Step>& steps) {
    Game game(
        mode,
        {.seed = randomSeed, .clock = std::make_shared<ManualClock>(), .watchersSleep = true});
    ScreenState before(game.parts()), now;
    std::uint64_t heard = game.screen().changes();
    // After a return to the menu the screen is a new one, and only its next step counts.
    const auto step = [&](bool sameScreen) -> std::optional<std::string> {
        now.read(game.parts());
        std::optional<std::string> why;
        if (sameScreen) {
            std::set<std::string> changed;
            for (std::size_t i = 0; i < now.size(); ++i)
                if (now.differs(i, before))
                    changed.insert(now.name(i));
            const std::uint64_t notices = game.screen().changes() - heard;
            if (notices < changed.size()) {
                std::string names;
                for (const std::string& name : changed)
                    names += (names.empty() ? "" : ", ") + name;
                why = std::to_string(changed.size()) + " changes (" + names + ") on " +
                      std::to_string(notices) + " notices";
            }
        }
        std::swap(before, now);
        heard = game.screen().changes();
        return why;
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        std::optional<std::string> why;
        if (s.act == Act::wait) {
            const auto& clock = game.clock();
            const vemo::Clock::Time until = clock->now() + std::chrono::milliseconds(s.target);
            for (auto next = game.t.runtime.nextTick(); !why && next && *next <= until;
                 next = game.t.runtime.nextTick()) {
                clock->setNow(*next);
                game.t.runtime.runDueTicks();
                why = step(true);
            }
            if (!why)
                clock->setNow(until);
        } else {
            play(game, s, Delivery::platform);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
            why = step(!(s.act == Act::click && s.target == target::menu));
        }
        if (why)
            return std::make_pair(i, *why);
    }
    return std::nullopt;
}

void everyChangeHeard(Mode mode, std::uint64_t seed) {
    std::mt19937_64 engine(seed ^ 0x2545f4914f6cdd1dULL);
    const int sequences = std::max(1, sequencesPerSeed() / 4);
    for (int i = 0; i < sequences; ++i) {
        const std::uint64_t randomSeed = engine();
        const auto steps = randomSteps(engine, eventsPerSequence);
        QCoreApplication::processEvents();
        const SoakFailure failure = unheardChange(mode, randomSeed, steps);
        if (!failure)
            continue;
        QFAIL(qPrintable(shrunk(seed, i, randomSeed, steps, *failure,
                                [mode, randomSeed](const std::vector<Step>& s) {
                                    return unheardChange(mode, randomSeed, s);
                                })));
    }
}

} // namespace

class SleepingTimers : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void replays_data();
    void replays();
    void soak_data();
    void soak();
    void everyChangeIsHeard_data();
    void everyChangeIsHeard();
};

void SleepingTimers::initTestCase() {
    silenceRaiseWarnings();
}

void SleepingTimers::replays_data() {
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<quint64>("randomSeed");
    QTest::addColumn<QString>("sequence");
    // The computer hides its fleet tick by tick while the watchers sleep between the ticks.
    QTest::newRow("the computer's fleet placed among sleeping watchers")
        << Mode::vsComputer << quint64(1) << "p1 p2 p3 +10 Command1 +100 +100 +100 +100 +150";
    // A shot wakes the shooter, whose answer comes on its own grid, not at once.
    QTest::newRow("the computer's answer on the shooter's grid")
        << Mode::vsComputer << quint64(2)
        << "p4 p9 p17 +20 Command1 +500 c1 +37 c2 +149 c3 +1 +150";
    // Player 2's last ship wakes the concealment and the watcher alike.
    QTest::newRow("concealment and Štart after player 2's fleet")
        << Mode::twoPlayers << quint64(3)
        << "p1 p2 p3 +5 c4 c5 +3 c6 +7 +3 Command1 +10 c1 +200 p1";
    // Hovering changes a button's weight, which counts as a change too.
    QTest::newRow("hover") << Mode::twoPlayers << quint64(4)
                           << "+300 hover:Command1 +10 hover:form +10 Space:Command1 +10";
}

void SleepingTimers::replays() {
    QFETCH(Mode, mode);
    QFETCH(quint64, randomSeed);
    QFETCH(QString, sequence);
    replay(sequence, [mode, randomSeed](const std::vector<Step>& steps) {
        return Twins(mode, randomSeed).run(steps);
    });
}

void SleepingTimers::soak_data() {
    addSoakRows();
}

void SleepingTimers::soak() {
    // Against the computer: placement, start, the player's shots and the computer's answers;
    // in the two-player game both placements, the concealment, the shots of both players;
    // "Koniec", "Znova", "Menu", at any moment of any tick.
    QFETCH(Mode, mode);
    QFETCH(quint64, seed);
    compare(mode, seed);
}

void SleepingTimers::everyChangeIsHeard_data() {
    soak_data();
}

void SleepingTimers::everyChangeIsHeard() {
    // Whatever a click, a key, a hover or a tick changes on either screen, the screen hears of.
    QFETCH(Mode, mode);
    QFETCH(quint64, seed);
    everyChangeHeard(mode, seed);
}

QTEST_MAIN(SleepingTimers)
#include "test_sleeping_timers.moc"
