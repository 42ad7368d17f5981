// Sleeping watchers change nothing a player can see: two copies of a screen on one manual clock,
// with the same random numbers, one whose timers tick on their plain period and one whose
// watchers sleep, take the same random clicks, keys, pointer moves and pauses, and must show
// exactly the same state after every event and every tick. A failing sequence is shrunk and
// printed with its seed, ready to be replayed as a row of `replays`.
#include "app/Form3.h"
#include "app/forms/Runtime.h"
#include "support/SeededRandom.h"
#include "support/Soak.h"
#include "two_players/Form2.h"
#include "vs_computer/Form1.h"

#include <QMouseEvent>
#include <QTest>

#include <array>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace vemo;
using std::chrono::milliseconds;

namespace {

enum class Kind {
    ClickLeft,
    ClickRight,
    KeyLeft,
    KeyRight,
    Control,
    Start, // the control button, unless it would abandon a game
    ControlKey,
    Menu,
    Hover,
    Wait
};

// value: the cell (1 to 25), the key, the hovered control, or the pause in ms.
struct Event {
    Kind kind;
    int value = 0;
};

constexpr std::array keys{Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Left};
constexpr std::array<const char*, 3> hovered{"Command1", "Command2", "form"};

std::string describe(const Event& e) {
    const std::string n = std::to_string(e.value);
    switch (e.kind) {
    case Kind::ClickLeft:
        return "p" + n;
    case Kind::ClickRight:
        return "c" + n;
    case Kind::KeyLeft:
        return "key-p" + n;
    case Kind::KeyRight:
        return "key-c" + n;
    case Kind::Control:
        return "Command1";
    case Kind::Start:
        return "Start";
    case Kind::ControlKey:
        return "key-Command1." + n;
    case Kind::Menu:
        return "Menu";
    case Kind::Hover:
        return std::string("hover-") + hovered.at(e.value);
    case Kind::Wait:
        return "+" + n;
    }
    return "?";
}

// A sequence as describe() prints it, e.g. "p12 +35 key-c3 Command1 hover-form".
std::vector<Event> parse(const QString& text) {
    std::vector<Event> events;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const auto number = [&word](int from) { return word.mid(from).toInt(); };
        if (word.startsWith(QLatin1String("key-Command1.")))
            events.push_back({Kind::ControlKey, number(13)});
        else if (word.startsWith(QLatin1String("key-p")))
            events.push_back({Kind::KeyLeft, number(5)});
        else if (word.startsWith(QLatin1String("key-c")))
            events.push_back({Kind::KeyRight, number(5)});
        else if (word.startsWith(QLatin1String("hover-")))
            for (int i = 0; i < static_cast<int>(hovered.size()); ++i)
                if (word.mid(6) == QLatin1String(hovered.at(i)))
                    events.push_back({Kind::Hover, i});
        if (word.startsWith(QLatin1String("key-")) || word.startsWith(QLatin1String("hover-")))
            continue;
        if (word.startsWith(QLatin1Char('p')))
            events.push_back({Kind::ClickLeft, number(1)});
        else if (word.startsWith(QLatin1Char('c')))
            events.push_back({Kind::ClickRight, number(1)});
        else if (word.startsWith(QLatin1Char('+')))
            events.push_back({Kind::Wait, number(1)});
        else if (word == QLatin1String("Command1"))
            events.push_back({Kind::Control});
        else if (word == QLatin1String("Start"))
            events.push_back({Kind::Start});
        else if (word == QLatin1String("Menu"))
            events.push_back({Kind::Menu});
    }
    return events;
}

// Clicks and pauses come most often; pauses are mostly short, so that clicks fall between the
// ticks of the fast timers, on them, and now and then far apart. How often the control button is
// pressed differs from sequence to sequence: rarely, so that games are played to their end, or
// often, so that "Koniec" comes at every moment; "Štart" and "Znova" come often in all.
std::vector<Event> randomEvents(std::mt19937_64& engine, int count) {
    std::uniform_int_distribution<int> percent(0, 999);
    const int control = std::array{0, 5, 30}[std::uniform_int_distribution<int>(0, 2)(engine)];
    std::uniform_int_distribution<int> cell(1, 25);
    std::uniform_int_distribution<int> key(0, static_cast<int>(keys.size()) - 1);
    std::uniform_int_distribution<int> hover(0, static_cast<int>(hovered.size()) - 1);
    std::vector<Event> events;
    events.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int p = percent(engine);
        if (p < control)
            events.push_back({Kind::Control});
        else if (p < 30 + control)
            events.push_back({Kind::Start});
        else if (p < 220)
            events.push_back({Kind::ClickLeft, cell(engine)});
        else if (p < 440)
            events.push_back({Kind::ClickRight, cell(engine)});
        else if (p < 470)
            events.push_back({Kind::KeyLeft, cell(engine)});
        else if (p < 500)
            events.push_back({Kind::KeyRight, cell(engine)});
        else if (p < 505)
            events.push_back({Kind::ControlKey, key(engine)});
        else if (p < 507)
            events.push_back({Kind::Menu});
        else if (p < 530)
            events.push_back({Kind::Hover, hover(engine)});
        else if (p < 800)
            events.push_back({Kind::Wait, std::uniform_int_distribution<int>(0, 20)(engine)});
        else if (p < 950)
            events.push_back({Kind::Wait, std::uniform_int_distribution<int>(0, 200)(engine)});
        else
            events.push_back({Kind::Wait, std::uniform_int_distribution<int>(0, 1000)(engine)});
    }
    return events;
}

// Everything a player or a handler could tell apart, read by the test itself: every cell's tile,
// every label's caption, colour and visibility, every button's caption, enabled flag and
// weight, every timer's Enabled flag, every variable, and how many random numbers were drawn.
struct Observed {
    std::vector<QString> texts;
    std::vector<long long> values;
    bool operator==(const Observed&) const = default;
};

int tileIndex(const GameScreen& s, const Cell& cell) {
    const TileSet& t = s.tiles;
    const std::array<const Tile*, 6> all{&t.voda, &t.lod1, &t.lod2, &t.lod3, &t.vedla, &t.pclod};
    for (std::size_t i = 0; i < all.size(); ++i)
        if (cell.shows(*all[i]))
            return static_cast<int>(i);
    return -1;
}

// The children of a kind (our controls carry no meta-object of their own, so that findChildren
// would take any widget for one).
template <class T> std::vector<const T*> all(const QObject& parent) {
    std::vector<const T*> found;
    for (const QObject* child : parent.findChildren<const QObject*>())
        if (const auto* t = dynamic_cast<const T*>(child))
            found.push_back(t);
    return found;
}

// A screen's controls, found once.
struct Controls {
    explicit Controls(const QObject& screen)
        : labels(all<Label>(screen)), buttons(all<Button>(screen)), timers(all<Timer>(screen)) {}
    std::vector<const Label*> labels;
    std::vector<const Button*> buttons;
    std::vector<const Timer*> timers;
};

template <class Screen>
void observe(const Runtime& runtime, const Screen& s, const Controls& controls, Observed& o) {
    o.texts.clear();
    o.values.clear();
    for (int n = 1; n <= Board::cells; ++n) {
        o.values.push_back(tileIndex(s, s.p(n)));
        o.values.push_back(tileIndex(s, s.c(n)));
    }
    for (const Label* label : controls.labels) {
        o.texts.push_back(label->Caption());
        o.values.push_back(label->ForeColor());
        o.values.push_back(label->Visible());
    }
    for (const Button* button : controls.buttons) {
        o.texts.push_back(button->Caption());
        o.values.push_back(button->isEnabled());
        o.values.push_back(button->FontBold());
    }
    for (const Timer* timer : controls.timers)
        o.values.push_back(timer->Enabled());
    o.values.insert(o.values.end(),
                    {s.tah, s.zasah, s.tzasah, s.vemo, s.zt, s.zp, s.vyhier, s.vyhier2});
    if constexpr (std::is_same_v<Screen, Form1>)
        o.values.push_back(s.plod);
    else
        o.values.push_back(s.vemo2);
    o.values.push_back(runtime.draws());
}

// What observe() gives as its i-th value, for the message of a failure.
template <class Screen> std::string valueName(const Controls& controls, std::size_t i) {
    const auto caption = [](const QString& text) { return " \"" + text.toStdString() + "\""; };
    if (i < 2 * Board::cells)
        return (i % 2 ? "c" : "p") + std::to_string(i / 2 + 1) + "'s tile";
    i -= 2 * Board::cells;
    if (i < 2 * controls.labels.size())
        return "label" + caption(controls.labels[i / 2]->Caption()) +
               (i % 2 ? " visible" : " colour");
    i -= 2 * controls.labels.size();
    if (i < 2 * controls.buttons.size())
        return "button" + caption(controls.buttons[i / 2]->Caption()) +
               (i % 2 ? " bold" : " enabled");
    i -= 2 * controls.buttons.size();
    if (i < controls.timers.size())
        return "timer " + std::to_string(i + 1) + " of the screen's enabled";
    i -= controls.timers.size();
    const std::array<const char*, 10> variables{"tah",
                                                "zasah",
                                                "tzasah",
                                                "vemo",
                                                "zt",
                                                "zp",
                                                "vyhier",
                                                "vyhier2",
                                                std::is_same_v<Screen, Form1> ? "plod" : "vemo2",
                                                "random numbers drawn"};
    return i < variables.size() ? variables.at(i) : "?";
}

// One copy of the screen in a run time of its own.
template <class Screen> struct Copy {
    Copy(std::uint64_t seed, const std::shared_ptr<ManualClock>& clock, bool sleeping)
        : runtime([] {}) {
        runtime.setClock(clock);
        runtime.setRandom(std::make_unique<SeededRandom>(seed));
        runtime.setWatchersSleep(sleeping);
        enter();
    }

    // From the menu once "Menu" has been pressed; at first, straight onto the screen.
    void enter() {
        if (Form3* menu = runtime.loaded<Form3>()) {
            if constexpr (std::is_same_v<Screen, Form1>)
                menu->Command1.click();
            else
                menu->Command2.click();
        } else {
            runtime.Show<Screen>();
        }
        s = runtime.loaded<Screen>();
        controls = std::make_unique<Controls>(*s);
    }

    // An event as the platform delivers it, to this copy's own controls.
    void deliver(const Event& e) {
        switch (e.kind) {
        case Kind::ClickLeft:
            QTest::mouseClick(&s->p(e.value), Qt::LeftButton);
            break;
        case Kind::ClickRight:
            QTest::mouseClick(&s->c(e.value), Qt::LeftButton);
            break;
        case Kind::KeyLeft:
            QTest::keyClick(&s->p(e.value), Qt::Key_Space);
            break;
        case Kind::KeyRight:
            QTest::keyClick(&s->c(e.value), Qt::Key_Space);
            break;
        case Kind::Control:
            QTest::mouseClick(&s->Command1, Qt::LeftButton);
            break;
        case Kind::Start:
            if (s->Command1.Caption() != phase::Running)
                QTest::mouseClick(&s->Command1, Qt::LeftButton);
            break;
        case Kind::ControlKey:
            QTest::keyClick(&s->Command1, keys.at(e.value));
            break;
        case Kind::Menu:
            QTest::mouseClick(&s->Command2, Qt::LeftButton);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
            enter();
            break;
        case Kind::Hover: {
            QWidget* target = e.value == 0   ? static_cast<QWidget*>(&s->Command1)
                              : e.value == 1 ? static_cast<QWidget*>(&s->Command2)
                                             : static_cast<QWidget*>(s);
            const QPointF at(2, 2);
            QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &move);
            break;
        }
        case Kind::Wait:
            break;
        }
    }

    const Observed& observed() {
        observe(runtime, *s, *controls, seen);
        return seen;
    }

    Runtime runtime;
    Screen* s = nullptr;
    std::unique_ptr<Controls> controls;
    Observed seen; // kept, so that reading it again needs no new memory
};

// The two copies side by side.
template <class Screen> class Twins {
public:
    explicit Twins(std::uint64_t seed)
        : clock_(std::make_shared<ManualClock>()), plain_(seed, clock_, false),
          sleeping_(seed, clock_, true) {}

    SoakFailure run(const std::vector<Event>& events) {
        if (auto why = differ())
            return std::make_pair(std::size_t(0), "after Load: " + *why);
        for (std::size_t i = 0; i < events.size(); ++i) {
            const Event& e = events[i];
            std::optional<std::string> why;
            if (e.kind == Kind::Wait) {
                why = wait(milliseconds(e.value));
            } else {
                plain_.deliver(e);
                sleeping_.deliver(e);
                // The state is noted once an input event has been handled (by a queued call;
                // the paints the event loop would also do are left out, for speed).
                QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
                why = differ();
            }
            if (why)
                return std::make_pair(i, *why);
        }
        return std::nullopt;
    }

    long long wins() const { return sleeping_.s->vyhier + sleeping_.s->vyhier2; }
    long long plainTicks = 0;
    long long sleepingTicks = 0;
    long long asleep = 0; // watcher-times found asleep after an event

private:
    // The clock moves on from tick to tick of either copy; both show the same after each.
    std::optional<std::string> wait(milliseconds pause) {
        const Clock::Time until = clock_->now() + pause;
        for (;;) {
            const auto a = plain_.runtime.nextTick();
            const auto b = sleeping_.runtime.nextTick();
            std::optional<Clock::Time> next = a;
            if (b && (!next || *b < *next))
                next = b;
            if (!next || *next > until)
                break;
            clock_->setNow(*next);
            plainTicks += a == next;
            sleepingTicks += b == next;
            plain_.runtime.runDueTicks();
            sleeping_.runtime.runDueTicks();
            if (auto why = differ())
                return "at " + std::to_string(milliseconds::rep(clock_->now() / milliseconds(1))) +
                       " ms: " + *why;
        }
        clock_->setNow(until);
        return differ();
    }

    std::optional<std::string> differ() {
        for (const Timer* t : sleeping_.controls->timers)
            asleep += t->asleep();
        const Observed& a = plain_.observed();
        const Observed& b = sleeping_.observed();
        if (a == b)
            return std::nullopt;
        for (std::size_t i = 0; i < a.texts.size() && i < b.texts.size(); ++i)
            if (a.texts[i] != b.texts[i])
                return "caption \"" + a.texts[i].toStdString() + "\" against \"" +
                       b.texts[i].toStdString() + "\"";
        for (std::size_t i = 0; i < a.values.size() && i < b.values.size(); ++i)
            if (a.values[i] != b.values[i])
                return valueName<Screen>(*plain_.controls, i) + ": " + std::to_string(a.values[i]) +
                       " on plain timers, " + std::to_string(b.values[i]) +
                       " with sleeping watchers";
        return "a different number of controls";
    }

    std::shared_ptr<ManualClock> clock_;
    Copy<Screen> plain_;
    Copy<Screen> sleeping_;
};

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

template <class Screen> void compare(std::uint64_t seed) {
    std::mt19937_64 engine(seed ^ 0x7f4a7c159e3779b9ULL);
    long long plainTicks = 0, sleepingTicks = 0, asleep = 0, wins = 0;
    const int sequences = sequencesPerSeed();
    for (int i = 0; i < sequences; ++i) {
        const std::uint64_t randomSeed = engine();
        const auto events = randomEvents(engine, eventsPerSequence);
        // Posted paints of the copies that are gone would pile up and slow every deletion.
        QCoreApplication::processEvents();
        Twins<Screen> twins(randomSeed);
        const SoakFailure failure = twins.run(events);
        plainTicks += twins.plainTicks;
        sleepingTicks += twins.sleepingTicks;
        asleep += twins.asleep;
        wins += twins.wins();
        if (!failure)
            continue;
        const auto [shortest, why] =
            shrink(events, *failure, [randomSeed](const std::vector<Event>& e) {
                Twins<Screen> replay(randomSeed);
                return replay.run(e);
            });
        std::string steps;
        for (const Event& e : shortest)
            steps.append(describe(e)).append(1, ' ');
        QFAIL(qPrintable(QStringLiteral("seed %1, sequence %2 (random seed %3): %4 after %5 "
                                        "events; shortest failing sequence: %6")
                             .arg(seed)
                             .arg(i)
                             .arg(randomSeed)
                             .arg(QString::fromStdString(why))
                             .arg(failure->first + 1)
                             .arg(QString::fromStdString(steps))));
    }
    qInfo("seed %llu: %d sequences of %d events, %lld games won; %lld tick times on plain "
          "timers, %lld with sleeping watchers",
          static_cast<unsigned long long>(seed), sequences, eventsPerSequence, wins, plainTicks,
          sleepingTicks);
    // The comparison means something only if the watchers did sleep, and often.
    QVERIFY(asleep > 0);
    QVERIFY(sleepingTicks < plainTicks / 2);
}

// Every change of what observe() reads, by an event or by the ticks of one moment, is heard by
// the screen (Form::changes): a change that a setter or a variable kept to itself could be slept
// through by a watcher that reads it. Each of those values changes by a notice of its own, so a
// step that changed more of them than the screen heard notices kept one to itself.
template <class Screen>
SoakFailure unheardChange(std::uint64_t randomSeed, const std::vector<Event>& events) {
    const auto clock = std::make_shared<ManualClock>();
    Copy<Screen> copy(randomSeed, clock, true);
    Observed before = copy.observed();
    std::uint64_t heard = copy.s->changes();
    // Compares the state with the one before the step; after a return to the menu, the screen
    // is a new one and only the next step counts.
    const auto step = [&](bool sameScreen) -> std::optional<std::string> {
        const Observed& now = copy.observed();
        std::optional<std::string> why;
        if (sameScreen && now.values.size() == before.values.size()) {
            std::size_t changed = 0;
            std::string names;
            for (std::size_t i = 0; i < now.texts.size(); ++i)
                if (now.texts[i] != before.texts[i]) {
                    ++changed;
                    names += (names.empty() ? "\"" : ", \"") + now.texts[i].toStdString() + "\"";
                }
            for (std::size_t i = 0; i < now.values.size(); ++i)
                if (now.values[i] != before.values[i]) {
                    ++changed;
                    names += (names.empty() ? "" : ", ") + valueName<Screen>(*copy.controls, i);
                }
            const std::uint64_t notices = copy.s->changes() - heard;
            if (notices < changed)
                why = std::to_string(changed) + " changes (" + names + ") on " +
                      std::to_string(notices) + " notices";
        }
        before = now;
        heard = copy.s->changes();
        return why;
    };
    for (std::size_t i = 0; i < events.size(); ++i) {
        const Event& e = events[i];
        std::optional<std::string> why;
        if (e.kind == Kind::Wait) {
            const Clock::Time until = clock->now() + milliseconds(e.value);
            while (!why) {
                const auto next = copy.runtime.nextTick();
                if (!next || *next > until)
                    break;
                clock->setNow(*next);
                copy.runtime.runDueTicks();
                why = step(true);
            }
            clock->setNow(until);
        } else {
            copy.deliver(e);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
            why = step(e.kind != Kind::Menu);
        }
        if (why)
            return std::make_pair(i, *why);
    }
    return std::nullopt;
}

template <class Screen> void everyChangeHeard(std::uint64_t seed) {
    std::mt19937_64 engine(seed ^ 0x2545f4914f6cdd1dULL);
    const int sequences = std::max(1, sequencesPerSeed() / 4);
    for (int i = 0; i < sequences; ++i) {
        const std::uint64_t randomSeed = engine();
        const auto events = randomEvents(engine, eventsPerSequence);
        QCoreApplication::processEvents();
        const SoakFailure failure = unheardChange<Screen>(randomSeed, events);
        if (!failure)
            continue;
        QFAIL(qPrintable(QStringLiteral("seed %1, sequence %2 (random seed %3): %4")
                             .arg(seed)
                             .arg(i)
                             .arg(randomSeed)
                             .arg(shrunkFailure(
                                 randomSeed, events, *failure,
                                 [randomSeed](const std::vector<Event>& e) {
                                     return unheardChange<Screen>(randomSeed, e);
                                 },
                                 describe))));
    }
}

template <class Screen> void replay(std::uint64_t randomSeed, const QString& sequence) {
    Twins<Screen> twins(randomSeed);
    const SoakFailure failure = twins.run(parse(sequence));
    if (failure)
        QFAIL(qPrintable(QStringLiteral("%1 after event %2")
                             .arg(QString::fromStdString(failure->second))
                             .arg(failure->first + 1)));
}

} // namespace

class SleepingTimers : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void replays_data();
    void replays();
    void vsComputer_data();
    void vsComputer();
    void twoPlayers_data();
    void twoPlayers();
    void everyChangeIsHeard_data();
    void everyChangeIsHeard();
};

void SleepingTimers::initTestCase() {
    silenceRaiseWarnings();
}

void SleepingTimers::replays_data() {
    QTest::addColumn<bool>("vsComputer");
    QTest::addColumn<quint64>("randomSeed");
    QTest::addColumn<QString>("sequence");
    // The computer hides its fleet tick by tick while the watchers sleep between the ticks.
    QTest::newRow("the computer's fleet placed among sleeping watchers")
        << true << quint64(1) << "p1 p2 p3 +10 Command1 +100 +100 +100 +100 +150";
    // A shot wakes the shooter, whose answer comes on its own grid, not at once.
    QTest::newRow("the computer's answer on the shooter's grid")
        << true << quint64(2) << "p4 p9 p17 +20 Command1 +500 c1 +37 c2 +149 c3 +1 +150";
    // Player 2's last ship wakes the concealment and the watcher alike.
    QTest::newRow("concealment and Štart after player 2's fleet")
        << false << quint64(3) << "p1 p2 p3 +5 c4 c5 +3 c6 +7 +3 Command1 +10 c1 +200 p1";
    // Hovering changes a button's weight, which counts as a change too.
    QTest::newRow("hover") << false << quint64(4)
                           << "+300 hover-Command1 +10 hover-form +10 key-Command1.0 +10";
}

void SleepingTimers::replays() {
    QFETCH(bool, vsComputer);
    QFETCH(quint64, randomSeed);
    QFETCH(QString, sequence);
    if (vsComputer)
        replay<Form1>(randomSeed, sequence);
    else
        replay<Form2>(randomSeed, sequence);
}

void SleepingTimers::vsComputer_data() {
    addSoakSeedRows();
}

void SleepingTimers::vsComputer() {
    // Against the computer: placement, start, the player's shots and the computer's answers,
    // "Koniec", "Znova", "Menu", at any moment of any tick.
    QFETCH(quint64, seed);
    compare<Form1>(seed);
}

void SleepingTimers::twoPlayers_data() {
    vsComputer_data();
}

void SleepingTimers::twoPlayers() {
    // The two-player game: both placements, the concealment, the shots of both players.
    QFETCH(quint64, seed);
    compare<Form2>(seed);
}

void SleepingTimers::everyChangeIsHeard_data() {
    QTest::addColumn<bool>("vsComputer");
    QTest::addColumn<quint64>("seed");
    for (const bool vsComputer : {true, false})
        for (const quint64 seed : soakSeeds)
            QTest::newRow(qPrintable(QStringLiteral("%1, seed %2")
                                         .arg(vsComputer ? QStringLiteral("Hráč vs. PC")
                                                         : QStringLiteral("Hráč vs. hráč"))
                                         .arg(seed)))
                << vsComputer << seed;
}

void SleepingTimers::everyChangeIsHeard() {
    // Whatever a click, a key, a hover or a tick changes on either screen, the screen hears of.
    QFETCH(bool, vsComputer);
    QFETCH(quint64, seed);
    if (vsComputer)
        everyChangeHeard<Form1>(seed);
    else
        everyChangeHeard<Form2>(seed);
}

QTEST_MAIN(SleepingTimers)
#include "test_sleeping_timers.moc"
