// Random sequences of clicks, button presses and timer ticks against both game screens, with
// the game's invariants checked after every event. A failing sequence is shrunk and printed with
// its seed, so that it can be replayed as a plain test.
#include "support/GameScreens.h"
#include "support/Script.h"
#include "support/Soak.h"

#include <QTest>

#include <array>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace vemo;

namespace {

// Clicks come often, the control button now and then, "Menu" rarely.
std::vector<Step> randomSteps(std::uint64_t seed, int count, bool hasTimer3) {
    std::mt19937_64 engine(seed ^ 0x9e3779b97f4a7c15ULL);
    std::uniform_int_distribution<int> percent(0, 999);
    std::uniform_int_distribution<int> cell(1, 25);
    std::vector<Step> steps;
    steps.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int p = percent(engine);
        Step e{Act::tick, 4};
        if (p < 250)
            e = {Act::click, target::left(cell(engine))};
        else if (p < 500)
            e = {Act::click, target::right(cell(engine))};
        else if (p < 508)
            e = {Act::click, target::command1};
        else if (p < 509)
            e = {Act::click, target::menu};
        else if (p < 700)
            e = {Act::tick, 1};
        else if (p < 850)
            e = {Act::tick, 2};
        else if (p < 950 && hasTimer3)
            e = {Act::tick, 3};
        steps.push_back(e);
    }
    return steps;
}

struct Counts {
    int voda = 0, lod1 = 0, hits = 0, vedla = 0, pclod = 0, none = 0;
};

Counts count(const ScreenParts& parts, char board, const TileSet& t) {
    Counts k;
    for (int n = 1; n <= Board::cells; ++n) {
        const Cell& cell = parts.cell(board, n);
        if (cell.shows(t.voda))
            ++k.voda;
        else if (cell.shows(t.lod1))
            ++k.lod1;
        else if (cell.shows(t.lod2) || cell.shows(t.lod3))
            ++k.hits;
        else if (cell.shows(t.vedla))
            ++k.vedla;
        else if (cell.shows(t.pclod))
            ++k.pclod;
        else
            ++k.none;
    }
    return k;
}

using Snapshot = std::array<const Tile*, 50>;

Snapshot snapshot(const ScreenParts& parts) {
    Snapshot tiles{};
    for (std::size_t i = 0; i < tiles.size(); ++i)
        tiles[i] = parts.cells()[i]->tile();
    return tiles;
}

bool isFinal(const Tile* tile, const TileSet& t) {
    return tile == &t.vedla || tile == &t.lod2 || tile == &t.lod3;
}

// Drives one screen type through a sequence of steps and checks the invariants after each.
template <class Screen> class Monkey {
public:
    explicit Monkey(std::uint64_t seed)
        : game(std::is_same_v<Screen, Form1> ? Mode::vsComputer : Mode::twoPlayers,
               {.seed = seed}) {
        entered();
    }

    // The index of the first step after which an invariant fails, and why; nothing if none.
    SoakFailure run(const std::vector<Step>& events) {
        for (std::size_t i = 0; i < events.size(); ++i) {
            if (auto why = step(events[i]))
                return std::make_pair(i, *why);
        }
        return std::nullopt;
    }

    long long games = 0;
    long long wins = 0;

private:
    void entered() {
        s = &dynamic_cast<Screen&>(game.screen());
        lastWins = {0, 0};
        computerShotLast = false;
    }

    std::optional<std::string> step(const Step& e) {
        const Snapshot before = snapshot(game.parts());
        const int tahBefore = s->tah;
        const QString captionBefore = s->Command1.Caption();
        const int hitsBefore = s->zasah + s->tzasah;
        play(game, e);
        if (e.act == Act::click && e.target == target::menu) {
            entered();
            return check(nullptr, e, true, tahBefore, captionBefore, hitsBefore);
        }
        bool boardsReset = false;
        if (e.act == Act::click && e.target == target::command1) {
            boardsReset = captionBefore != phase::Start && s->Command1.Caption() == phase::Start;
            if (captionBefore == phase::Start && s->Command1.Caption() == phase::Running)
                ++games;
        }
        return check(&before, e, boardsReset, tahBefore, captionBefore, hitsBefore);
    }

    std::optional<std::string> check(const Snapshot* before, const Step& e, bool boardsReset,
                                     int tahBefore, const QString& captionBefore, int hitsBefore) {
        const TileSet& tl = s->tiles;
        const auto in = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
        if (!in(s->zasah, 0, 3) || !in(s->tzasah, 0, 3) || !in(s->vemo, 0, 3) ||
            !in(s->tah, 0, 2) || !in(s->zt, 0, 1) || !in(s->zp, 0, 1))
            return "a counter out of its range";
        const QString caption = s->Command1.Caption();
        if (caption != phase::Start && caption != phase::Running && caption != phase::Won)
            return "caption " + caption.toStdString();

        // Wins only grow, by at most one a game.
        if (s->vyhier < lastWins[0] || s->vyhier2 < lastWins[1])
            return "a win counter went down";
        const int gained = (s->vyhier - lastWins[0]) + (s->vyhier2 - lastWins[1]);
        if (gained > 1 || (gained == 1 && captionBefore != phase::Running))
            return "a win counted twice or outside a game";
        wins += gained;
        lastWins = {s->vyhier, s->vyhier2};

        const Counts left = count(game.parts(), 'p', tl);
        const Counts right = count(game.parts(), 'c', tl);
        if (left.none || right.none)
            return "a cell shows no tile";
        if (left.hits != s->zasah || right.hits != s->tzasah)
            return "hits on a board differ from its counter";

        const bool clicked = e.act == Act::click && e.target <= 50;
        const bool control = e.act == Act::click && e.target == target::command1;
        const bool timer2 = e.act == Act::tick && e.target == 2;
        if (auto why = checkScreen(left, right, caption, timer2))
            return why;

        if (!before)
            return std::nullopt;
        // Shot cells keep their tiles until the boards are reset; an event changes one cell
        // at the most, except the control button's reset and the concealment tick.
        const Snapshot after = snapshot(game.parts());
        int changed = 0;
        for (std::size_t i = 0; i < after.size(); ++i) {
            if (after[i] == (*before)[i])
                continue;
            ++changed;
            if (!boardsReset && isFinal((*before)[i], tl))
                return "a shot cell changed without a reset";
        }
        // Concealment turns a whole fleet into hidden ships: a tick, or "Štart" itself.
        const bool concealing = std::is_same_v<Screen, Form2> && (timer2 || control);
        if (!boardsReset && !concealing && changed > 1)
            return "one event changed more than one cell";
        if (boardsReset) {
            for (const Tile* tile : after)
                if (tile != &tl.voda)
                    return "a reset left a cell that is not water";
        }
        if (clicked) {
            const int index = e.target - 1;
            for (std::size_t i = 0; i < after.size(); ++i)
                if (static_cast<int>(i) != index && after[i] != (*before)[i])
                    return "a click changed a cell it was not aimed at";
        }
        if constexpr (std::is_same_v<Screen, Form1>) {
            // The computer answers each of the player's shots once, never twice in a row.
            const bool computerShot = timer2 && changed == 1;
            const bool playerShot = clicked && e.target > 25 && changed == 1;
            if (computerShot && (tahBefore != 2 || computerShotLast))
                return "the computer shot out of turn";
            if (computerShot && s->tah != 1)
                return "the computer kept the turn";
            if (computerShot && hitsBefore >= 0 && s->tzasah >= 3)
                return "the computer answered the winning shot";
            if (computerShot)
                computerShotLast = true;
            if (playerShot || boardsReset)
                computerShotLast = false;
        }
        return std::nullopt;
    }

    std::optional<std::string> checkScreen(const Counts& left, const Counts& right,
                                           const QString& caption, bool concealmentTick);

    Game game;
    Screen* s = nullptr;
    std::array<int, 2> lastWins{0, 0};
    bool computerShotLast = false;
};

template <>
std::optional<std::string> Monkey<Form1>::checkScreen(const Counts& left, const Counts& right,
                                                      const QString& caption, bool) {
    if (s->plod < 0 || s->plod > 3)
        return "plod out of its range";
    if (s->Command1.isEnabled() && caption == phase::Start && s->vemo < 3)
        return "Štart enabled before the fleet is complete";
    if (left.lod1 + left.hits != s->vemo || left.pclod)
        return "the player's ships differ from vemo";
    if (caption != phase::Start) {
        // Every tick of the placement hides one ship: the player can always still win.
        if (right.pclod + right.hits != s->plod || right.lod1)
            return "the computer's ships differ from its placing ticks";
        if (!s->Timer3.enabledForTesting() && s->plod != 3 && caption == phase::Running)
            return "the computer's placement stopped short of three ships";
    }
    return std::nullopt;
}

template <>
std::optional<std::string> Monkey<Form2>::checkScreen(const Counts& left, const Counts& right,
                                                      const QString& caption,
                                                      bool concealmentTick) {
    if (s->vemo2 < 0 || s->vemo2 > 3)
        return "vemo2 out of its range";
    if (s->Command1.isEnabled() && caption == phase::Start && (s->vemo < 3 || s->vemo2 < 3))
        return "Štart enabled before both fleets are complete";
    if (left.lod1 + left.pclod + left.hits != s->vemo)
        return "player 1's ships differ from vemo";
    if (right.lod1 + right.pclod + right.hits != s->vemo2)
        return "player 2's ships differ from vemo2";
    if (s->vemo2 > 0 && s->vemo < 3)
        return "player 2 placed before player 1 was done";
    if (concealmentTick && ((s->vemo == 3 && left.lod1) || (s->vemo2 == 3 && right.lod1)))
        return "a complete fleet still shows a ship after a concealment tick";
    if (caption != phase::Start && (left.lod1 || right.lod1))
        return "a ship is visible in a game";
    return std::nullopt;
}

// A sequence played on a new screen, from its Load on.
template <class Screen> SoakFailure runOnNew(std::uint64_t seed, const std::vector<Step>& steps) {
    Monkey<Screen> monkey(seed);
    return monkey.run(steps);
}

template <class Screen> void soak(std::uint64_t seed, int events) {
    const bool hasTimer3 = std::is_same_v<Screen, Form1>;
    const auto sequence = randomSteps(seed, events, hasTimer3);
    Monkey<Screen> monkey(seed);
    const auto failure = monkey.run(sequence);
    if (!failure) {
        qInfo("seed %llu: %d events, %lld games started, %lld won", (unsigned long long)seed,
              events, monkey.games, monkey.wins);
        return;
    }
    QFAIL(qPrintable(shrunkFailure(
        seed, sequence, *failure,
        [seed](const std::vector<Step>& e) { return runOnNew<Screen>(seed, e); },
        [](const Step& step) { return describe(step); })));
}

int eventsPerSeed() {
    const QByteArray env = qgetenv("VEMO_MONKEY_EVENTS");
    return env.isEmpty() ? 250000 : env.toInt();
}

} // namespace

class Monkeys : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void replays_data();
    void replays();
    void soak_data();
    void soak();
};

void Monkeys::initTestCase() {
    silenceRaiseWarnings();
}

void Monkeys::replays_data() {
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<QString>("sequence");
    // "Koniec" during the computer's placement: the leftover placing ticks must not hide ships
    // on the cleared board for the next game.
    QTest::newRow("Koniec while the computer hides its fleet")
        << Mode::vsComputer << quint64(1)
        << "p23 p19 p11 Timer1 Command1 Command1 p22 p18 p3 Timer3 Timer1 Command1";
    // The player shoots before the computer's ships are all hidden: a later placing draw on a
    // shot cell must be drawn again, not lose a ship.
    QTest::newRow("placing draw on a shot cell")
        << Mode::vsComputer << quint64(2) << "p20 p7 p3 Timer1 Command1 c20 Timer3 Timer2 Timer3";
    // Player 2 completes the fleet before a concealment tick: player 1's ships must still be
    // hidden.
    QTest::newRow("player 2 places before player 1's fleet is hidden")
        << Mode::twoPlayers << quint64(1) << "p12 p13 p15 c18 c2 c20 Timer2";
    // "Štart" before any concealment tick: both fleets go into the game hidden.
    QTest::newRow("Štart before the concealment tick")
        << Mode::twoPlayers << quint64(1) << "p20 p2 p24 c20 c6 c13 Timer1 Command1 Timer2";
}

void Monkeys::replays() {
    // Sequences that once broke the rules, replayed as plain tests.
    QFETCH(Mode, mode);
    QFETCH(quint64, seed);
    QFETCH(QString, sequence);
    replay(sequence, [mode, seed](const std::vector<Step>& steps) {
        return mode == Mode::vsComputer ? runOnNew<Form1>(seed, steps)
                                        : runOnNew<Form2>(seed, steps);
    });
}

void Monkeys::soak_data() {
    addSoakRows();
}

void Monkeys::soak() {
    // Whatever the order of clicks and ticks, the counters stay in range, the boards agree with
    // them, and shot cells stay shot; against the computer the player can always win, and in the
    // two-player game neither fleet can be placed out of order.
    QFETCH(Mode, mode);
    QFETCH(quint64, seed);
    if (mode == Mode::vsComputer)
        ::soak<Form1>(seed, eventsPerSeed());
    else
        ::soak<Form2>(seed, eventsPerSeed());
}

QTEST_MAIN(Monkeys)
#include "test_monkey.moc"
