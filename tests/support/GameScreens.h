#pragma once

#include "app/forms/Clock.h"
#include "app/menu/Form3.h"
#include "support/Fixture.h"
#include "support/SeededRandom.h"
#include "two_players/Form2.h"
#include "vs_computer/Form1.h"

#include <QCoreApplication>
#include <QMetaType>
#include <QStringList>
#include <QTest>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What the suites of the game screens share: one fixture for either screen, and one reading of
// everything on it. A screen's controls are found as a player finds them: the cells by their
// names p1 ... p25 and c1 ... c25, the rest by their kind.

enum class Mode { vsComputer, twoPlayers };
Q_DECLARE_METATYPE(Mode)

inline const char* modeName(Mode mode) {
    return mode == Mode::vsComputer ? "Hráč vs. PC" : "Hráč vs. hráč";
}

// The rows of a data function over both screens, in a column "mode": one a screen, or one a
// screen for each of the cases, named "<screen>, <case>".
inline void addModeRows() {
    QTest::addColumn<Mode>("mode");
    for (Mode mode : {Mode::vsComputer, Mode::twoPlayers})
        QTest::newRow(modeName(mode)) << mode;
}

// One letter a tile, so that a board reads at a glance: water, ship, hidden ship, the two hit
// looks, miss; '?' for a cell that shows no tile.
inline char tileLetter(const vemo::TileSet& t, const vemo::Tile* tile) {
    const std::array<std::pair<const vemo::Tile*, char>, 6> letters{{{&t.voda, '.'},
                                                                     {&t.lod1, 'S'},
                                                                     {&t.pclod, 'h'},
                                                                     {&t.lod2, '2'},
                                                                     {&t.lod3, '3'},
                                                                     {&t.vedla, 'o'}}};
    for (auto [known, letter] : letters)
        if (tile == known)
            return letter;
    return '?';
}

// The controls of one game screen, found once.
class ScreenParts {
public:
    explicit ScreenParts(vemo::GameScreen& screen) : screen_(screen) {
        for (int n = 1; n <= vemo::Board::cells; ++n) {
            cells_[n - 1] = find(QStringLiteral("p%1").arg(n));
            cells_[n + 24] = find(QStringLiteral("c%1").arg(n));
        }
        for (QObject* child : screen.findChildren<QObject*>()) {
            if (auto* label = dynamic_cast<vemo::Label*>(child))
                labels_.push_back(label);
            else if (auto* button = dynamic_cast<vemo::Button*>(child))
                buttons_.push_back(button);
            else if (auto* timer = dynamic_cast<vemo::Timer*>(child))
                timers_.push_back(timer);
        }
    }

    vemo::GameScreen& screen() const { return screen_; }
    // Cell n of the left board ('p') or of the right board ('c').
    vemo::Cell& cell(char board, int n) const {
        return *cells_.at((board == 'p' ? 0 : 25) + n - 1);
    }
    const std::array<vemo::Cell*, 50>& cells() const { return cells_; }
    const std::vector<vemo::Label*>& labels() const { return labels_; }
    const std::vector<vemo::Button*>& buttons() const { return buttons_; }
    const std::vector<vemo::Timer*>& timers() const { return timers_; }

    // Timer n of the screen (1 to 4); none where the screen has no such timer.
    vemo::Timer* timer(int n) const {
        auto* pc = dynamic_cast<vemo::Form1*>(&screen_);
        auto* two = dynamic_cast<vemo::Form2*>(&screen_);
        switch (n) {
        case 1:
            return &screen_.Timer1;
        case 2:
            return pc ? &pc->Timer2 : &two->Timer2;
        case 3:
            return pc ? &pc->Timer3 : nullptr;
        case 4:
            return &screen_.Timer4;
        }
        return nullptr;
    }

    // A board as letters, row by row, the rows parted by '/': "...../..S../...".
    QString board(char which) const {
        QString out;
        for (int n = 1; n <= vemo::Board::cells; ++n) {
            out += QLatin1Char(tileLetter(screen_.tiles, cell(which, n).tile()));
            if (n % 5 == 0 && n < vemo::Board::cells)
                out += u'/';
        }
        return out;
    }

private:
    vemo::Cell* find(const QString& name) const {
        auto* cell = dynamic_cast<vemo::Cell*>(screen_.findChild<QWidget*>(name));
        if (!cell)
            qFatal("the screen has no cell %s", qPrintable(name));
        return cell;
    }

    vemo::GameScreen& screen_;
    std::array<vemo::Cell*, 50> cells_{};
    std::vector<vemo::Label*> labels_;
    std::vector<vemo::Button*> buttons_;
    std::vector<vemo::Timer*> timers_;
};

// A board of water with the given letters at the given cells.
inline QString boardWith(std::initializer_list<std::pair<int, char>> cells) {
    QString out = QStringLiteral("...../...../...../...../.....");
    for (auto [n, c] : cells)
        out[(n - 1) + (n - 1) / 5] = QLatin1Char(c);
    return out;
}

// Everything a player can see or a handler can read on a game screen: every cell's tile, every
// label's caption, colour and visibility (its own flag and its widget's), every button's caption,
// enabled flag and weight, every timer's Enabled flag, the screen variables, and how many random
// numbers were drawn. Read into the same buffers again and again, so that a soak can read it
// after every event.
struct ScreenState {
    std::vector<QString> texts;
    std::vector<long long> values;
    bool operator==(const ScreenState&) const = default;
};

// The variables of the screens, by name.
inline std::vector<std::pair<const char*, long long>> variablesOf(const vemo::GameScreen& s) {
    const auto v = [](const auto& variable) { return static_cast<long long>(variable); };
    std::vector<std::pair<const char*, long long>> all{
        {"tah", v(s.tah)},       {"zasah", v(s.zasah)},    {"tzasah", v(s.tzasah)},
        {"vemo", v(s.vemo)},     {"zt", v(s.zt)},          {"zp", v(s.zp)},
        {"vyhier", v(s.vyhier)}, {"vyhier2", v(s.vyhier2)}};
    if (const auto* pc = dynamic_cast<const vemo::Form1*>(&s))
        all.emplace_back("plod", v(pc->plod));
    if (const auto* two = dynamic_cast<const vemo::Form2*>(&s))
        all.emplace_back("vemo2", v(two->vemo2));
    return all;
}

inline void readState(const ScreenParts& parts, ScreenState& state) {
    const vemo::GameScreen& s = parts.screen();
    state.texts.clear();
    state.values.clear();
    for (const vemo::Cell* cell : parts.cells())
        state.values.push_back(tileLetter(s.tiles, cell->tile()));
    for (const vemo::Label* label : parts.labels()) {
        state.texts.push_back(label->Caption());
        state.values.push_back(label->ForeColor());
        state.values.push_back(label->Visible());
        state.values.push_back(label->isVisibleTo(&s));
    }
    for (const vemo::Button* button : parts.buttons()) {
        state.texts.push_back(button->Caption());
        state.values.push_back(button->isEnabled());
        state.values.push_back(button->FontBold());
    }
    for (const vemo::Timer* timer : parts.timers())
        state.values.push_back(timer->Enabled());
    for (const auto& [name, value] : variablesOf(s))
        state.values.push_back(value);
    state.values.push_back(s.runtime().draws());
}

// What readState gives as its i-th value and its i-th text, for a failure's message.
inline std::string valueName(const ScreenParts& parts, std::size_t i) {
    if (i < parts.cells().size())
        return parts.cells()[i]->objectName().toStdString() + "'s tile";
    i -= parts.cells().size();
    const auto caption = [](const QString& text) { return " \"" + text.toStdString() + "\""; };
    if (i < 3 * parts.labels().size())
        return "label" + caption(parts.labels()[i / 3]->Caption()) +
               std::array{" colour", " visible", " shown"}[i % 3];
    i -= 3 * parts.labels().size();
    if (i < 2 * parts.buttons().size())
        return "button" + caption(parts.buttons()[i / 2]->Caption()) +
               (i % 2 ? " bold" : " enabled");
    i -= 2 * parts.buttons().size();
    if (i < parts.timers().size())
        return "timer " + std::to_string(i + 1) + " of the screen's enabled";
    i -= parts.timers().size();
    const auto variables = variablesOf(parts.screen());
    if (i < variables.size())
        return variables[i].first;
    return i == variables.size() ? "random numbers drawn" : "?";
}

// The state, one line a control, for a comparison that prints what differs.
inline QStringList stateLines(const ScreenParts& parts) {
    ScreenState state;
    readState(parts, state);
    QStringList lines;
    std::size_t text = 0;
    for (std::size_t i = 0; i < state.values.size(); ++i) {
        QString line = QString::fromStdString(valueName(parts, i));
        if (i < parts.cells().size())
            line += QStringLiteral(" %1").arg(QLatin1Char(char(state.values[i])));
        else
            line += QStringLiteral(" %1").arg(state.values[i]);
        lines << line;
    }
    for (const QString& t : state.texts)
        lines << QStringLiteral("text %1: %2").arg(text++).arg(t);
    return lines;
}

// Where a game's ticks and random numbers come from: with no seed the test feeds every number
// (Game::random), with no clock nothing ticks unless the test fires it, and with a manual clock
// the timers tick as the clock moves on (Game::wait).
struct GameOptions {
    std::optional<std::uint64_t> seed = std::nullopt;
    std::shared_ptr<vemo::ManualClock> clock = nullptr;
    bool watchersSleep = true;
};

// A game screen of either kind, loaded by a test run time. "Menu" and the menu's button for the
// mode load it anew (enterAgain).
class Game {
public:
    explicit Game(Mode mode, const GameOptions& options = {}) : mode_(mode) {
        if (options.seed) {
            t.runtime.setRandom(std::make_unique<SeededRandom>(*options.seed));
            t.random = nullptr;
        }
        if (options.clock) {
            t.runtime.setClock(options.clock);
            clock_ = options.clock;
        }
        t.runtime.setWatchersSleep(options.watchersSleep);
        if (mode == Mode::vsComputer)
            found(t.runtime.Show<vemo::Form1>());
        else
            found(t.runtime.Show<vemo::Form2>());
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Mode mode() const { return mode_; }
    vemo::GameScreen& screen() const { return *screen_; }
    const ScreenParts& parts() const { return *parts_; }
    vemo::Cell& cell(char board, int n) const { return parts_->cell(board, n); }
    QString board(char which) const { return parts_->board(which); }
    // The random numbers the test feeds; none with a seed.
    ScriptedRandom& random() const {
        if (!t.random)
            qFatal("Game: a seeded game takes no fed numbers");
        return *t.random;
    }
    const std::shared_ptr<vemo::ManualClock>& clock() const { return clock_; }
    QStringList lines() const { return stateLines(*parts_); }

    // After "Menu": the menu's button of the mode loads the screen anew.
    void enterAgain() {
        TestRuntime::settle();
        vemo::Form3* menu = t.runtime.loaded<vemo::Form3>();
        if (!menu)
            qFatal("Game: no menu to enter the screen from");
        (mode_ == Mode::vsComputer ? menu->Command1 : menu->Command2).click();
        TestRuntime::settle();
        if (mode_ == Mode::vsComputer)
            found(*t.runtime.loaded<vemo::Form1>());
        else
            found(*t.runtime.loaded<vemo::Form2>());
    }

    TestRuntime t;

private:
    void found(vemo::GameScreen& screen) {
        screen_ = &screen;
        parts_ = std::make_unique<ScreenParts>(screen);
    }

    Mode mode_;
    std::shared_ptr<vemo::ManualClock> clock_;
    vemo::GameScreen* screen_ = nullptr;
    std::unique_ptr<ScreenParts> parts_;
};
