#pragma once

#include "app/forms/Clock.h"
#include "app/menu/Form3.h"
#include "support/Fixture.h"
#include "support/SeededRandom.h"
#include "two_players/Form2.h"
#include "vs_computer/Form1.h"

#include <QColor>
#include <QCoreApplication>
#include <QMetaType>
#include <QPalette>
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

// The colour a control draws its text in, as Qt's RGB.
inline QRgb textColour(const QWidget& control) {
    return control.palette().color(QPalette::WindowText).rgb();
}

// Everything a player can see or a handler can read on a game screen, field by field, each by
// its name: every cell's tile ("p9 S", as tileLetter writes it); every label's caption, text
// colour and whether it shows with the screen ("Label7.caption", "Label7.colour",
// "Label7.visible"); every button's caption, enabled flag and weight ("Command1.bold"); every
// timer's Enabled flag ("Timer2.enabled"); the screen variables ("tah"); how many random numbers
// were drawn ("draws"). Read into the same buffers again and again, so that a soak can read it
// after every event. Equal states are equal in every field; compared as lines() by QCOMPARE, two
// states tell the first field in which they differ, by name.
class ScreenState {
public:
    ScreenState() = default;
    explicit ScreenState(const ScreenParts& parts) { read(parts); }

    void read(const ScreenParts& parts);
    bool operator==(const ScreenState& other) const {
        return numbers_ == other.numbers_ && texts_ == other.texts_;
    }

    std::size_t size() const { return names_ ? names_->size() : 0; }
    // Whether field i differs in the other state, of the same screen.
    bool differs(std::size_t i, const ScreenState& other) const {
        const Name& n = names_->at(i);
        return n.kind == Kind::text ? texts_.at(n.slot) != other.texts_.at(n.slot)
                                    : numbers_.at(n.slot) != other.numbers_.at(n.slot);
    }
    const std::string& name(std::size_t i) const { return names_->at(i).name; }
    // Field i as text: a tile's letter, a caption, a colour as "#rrggbb", a flag as "yes" or "no",
    // a number.
    QString value(std::size_t i) const;
    // The field of that name; besides the fields, "p" and "c" are the boards as letters
    // (ScreenParts::board).
    QString value(const QString& name) const;
    // "name value", a field a line.
    QStringList lines() const;
    // The fields that the lines like name (each line's first word), each as lines() writes it,
    // in their order: QCOMPARE(state.lines(expected), expected) checks just those fields.
    QStringList lines(const QStringList& like) const;

private:
    enum class Kind { tile, text, colour, flag, number };
    struct Name {
        std::string name;
        Kind kind;
        std::size_t slot = 0; // its place among the texts, or among the numbers
    };
    // The names of a screen's fields, in their order: made once for each screen's controls.
    static std::shared_ptr<const std::vector<Name>> namesOf(const ScreenParts& parts);

    std::shared_ptr<const std::vector<Name>> names_;
    const ScreenParts* namedFrom_ = nullptr;
    // The fields' values, the captions apart, so that comparing the rest is comparing numbers.
    std::vector<long long> numbers_;
    std::vector<QString> texts_;
};

// The names the design gives to a screen's labels, buttons and timers.
inline std::vector<std::pair<const QObject*, const char*>> designNames(const vemo::GameScreen& s) {
    std::vector<std::pair<const QObject*, const char*>> names{
        {&s.Label1, "Label1"},     {&s.Label2, "Label2"}, {&s.Label3, "Label3"},
        {&s.Label7, "Label7"},     {&s.Label8, "Label8"}, {&s.Command1, "Command1"},
        {&s.Command2, "Command2"}, {&s.Timer1, "Timer1"}, {&s.Timer4, "Timer4"}};
    if (const auto* pc = dynamic_cast<const vemo::Form1*>(&s))
        names.insert(names.end(), {{&pc->Label4, "Label4"},
                                   {&pc->Label5, "Label5"},
                                   {&pc->Label6, "Label6"},
                                   {&pc->Label9, "Label9"},
                                   {&pc->Label10, "Label10"},
                                   {&pc->Label11, "Label11"},
                                   {&pc->Label12, "Label12"},
                                   {&pc->Label13, "Label13"},
                                   {&pc->Label14, "Label14"},
                                   {&pc->Timer2, "Timer2"},
                                   {&pc->Timer3, "Timer3"}});
    if (const auto* two = dynamic_cast<const vemo::Form2*>(&s))
        names.insert(names.end(), {{&two->Label4, "Label4"},
                                   {&two->Label5, "Label5"},
                                   {&two->Label6, "Label6"},
                                   {&two->Label9, "Label9"},
                                   {&two->Label10, "Label10"},
                                   {&two->Label11, "Label11"},
                                   {&two->Label12, "Label12"},
                                   {&two->Label13, "Label13"},
                                   {&two->Label14, "Label14"},
                                   {&two->Label15, "Label15"},
                                   {&two->Timer2, "Timer2"}});
    return names;
}

// A control's name in the design; "?" for one the design does not name.
inline const char* designName(const vemo::GameScreen& s, const QObject* control) {
    for (auto [known, name] : designNames(s))
        if (known == control)
            return name;
    return "?";
}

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

inline std::shared_ptr<const std::vector<ScreenState::Name>>
ScreenState::namesOf(const ScreenParts& parts) {
    const auto design = designNames(parts.screen());
    // A control the design names by its name, any other by its kind and caption.
    const auto nameOf = [&design](const QObject* control, const std::string& otherwise) {
        for (auto [known, name] : design)
            if (known == control)
                return std::string(name);
        return otherwise;
    };
    auto names = std::make_shared<std::vector<Name>>();
    for (const vemo::Cell* cell : parts.cells())
        names->push_back({cell->objectName().toStdString(), Kind::tile});
    for (const vemo::Label* label : parts.labels()) {
        const std::string name = nameOf(label, "label \"" + label->Caption().toStdString() + "\"");
        names->insert(names->end(), {{name + ".caption", Kind::text},
                                     {name + ".colour", Kind::colour},
                                     {name + ".visible", Kind::flag}});
    }
    for (const vemo::Button* button : parts.buttons()) {
        const std::string name =
            nameOf(button, "button \"" + button->Caption().toStdString() + "\"");
        names->insert(names->end(), {{name + ".caption", Kind::text},
                                     {name + ".enabled", Kind::flag},
                                     {name + ".bold", Kind::flag}});
    }
    for (std::size_t i = 0; i < parts.timers().size(); ++i)
        names->push_back(
            {nameOf(parts.timers()[i], "timer " + std::to_string(i + 1)) + ".enabled", Kind::flag});
    for (const auto& [name, value] : variablesOf(parts.screen()))
        names->push_back({name, Kind::number});
    names->push_back({"draws", Kind::number});
    std::size_t texts = 0, numbers = 0;
    for (Name& n : *names)
        n.slot = n.kind == Kind::text ? texts++ : numbers++;
    return names;
}

inline void ScreenState::read(const ScreenParts& parts) {
    const vemo::GameScreen& s = parts.screen();
    if (!names_ || &parts != namedFrom_)
        names_ = namesOf(parts);
    namedFrom_ = &parts;
    numbers_.clear();
    texts_.clear();
    const auto number = [this](long long value) { numbers_.push_back(value); };
    for (const vemo::Cell* cell : parts.cells())
        number(tileLetter(s.tiles, cell->tile()));
    for (const vemo::Label* label : parts.labels()) {
        texts_.push_back(label->Caption());
        number(textColour(*label));
        number(label->isVisibleTo(&s));
    }
    for (const vemo::Button* button : parts.buttons()) {
        texts_.push_back(button->Caption());
        number(button->isEnabled());
        number(button->font().bold());
    }
    for (const vemo::Timer* timer : parts.timers())
        number(timer->enabledForTesting());
    for (const auto& [name, value] : variablesOf(s))
        number(value);
    number(s.runtime().draws());
}
inline QString ScreenState::value(std::size_t i) const {
    const Name& n = names_->at(i);
    if (n.kind == Kind::text)
        return texts_.at(n.slot);
    const long long number = numbers_.at(n.slot);
    switch (n.kind) {
    case Kind::tile:
        return QString(QLatin1Char(static_cast<char>(number)));
    case Kind::colour:
        return QColor(static_cast<QRgb>(number)).name();
    case Kind::flag:
        return number ? QStringLiteral("yes") : QStringLiteral("no");
    case Kind::text:
    case Kind::number:
        break;
    }
    return QString::number(number);
}

inline QString ScreenState::value(const QString& field) const {
    const std::string wanted = field.toStdString();
    if (wanted == "p" || wanted == "c") {
        QString board;
        for (int n = 1; n <= vemo::Board::cells; ++n) {
            board += value(QString::fromStdString(wanted + std::to_string(n)));
            if (n % 5 == 0 && n < vemo::Board::cells)
                board += u'/';
        }
        return board;
    }
    for (std::size_t i = 0; i < size(); ++i)
        if (name(i) == wanted)
            return value(i);
    qFatal("ScreenState: no field %s", wanted.c_str());
}

inline QStringList ScreenState::lines() const {
    QStringList out;
    for (std::size_t i = 0; i < size(); ++i)
        out << QString::fromStdString(name(i)) + u' ' + value(i);
    return out;
}

inline QStringList ScreenState::lines(const QStringList& like) const {
    QStringList out;
    for (const QString& line : like) {
        const QString name = line.section(u' ', 0, 0);
        out << name + u' ' + value(name);
    }
    return out;
}

// Where a game's ticks and random numbers come from: with no seed the test feeds every number
// (Game::random), with no clock nothing ticks unless the test fires it, and with a manual clock
// the timers tick as the clock moves on (Game::wait).
struct GameOptions {
    std::optional<std::uint64_t> seed = std::nullopt;
    std::shared_ptr<ManualClock> clock = nullptr;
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
            t.runtime.setClockForTesting(options.clock);
            clock_ = options.clock;
        }
        t.runtime.setWatchersSleepForTesting(options.watchersSleep);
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
    const std::shared_ptr<ManualClock>& clock() const { return clock_; }
    ScreenState state() const { return ScreenState(*parts_); }
    QStringList lines() const { return state().lines(); }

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
    std::shared_ptr<ManualClock> clock_;
    vemo::GameScreen* screen_ = nullptr;
    std::unique_ptr<ScreenParts> parts_;
};
