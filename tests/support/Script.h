#pragma once

#include "support/GameScreens.h"
#include "support/Soak.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QTest>

#include <string>
#include <vector>

// One language for what happens to a game screen, written as words parted by spaces:
//   p9  c4  Command1  Menu   a click on that cell or button ("Menu" loads the screen anew)
//   Start                    a click on Command1 unless it would abandon a game ("Koniec")
//   Space:p9  Return:c4  Enter:Command1  Left:p3
//                            that key on the control (Enter is the keypad's)
//   reader:p9                a screen reader's press of the control
//   hover:Command1  hover:Menu  hover:form
//                            the pointer moves over the control, or over the bare window
//   Timer1 ... Timer4        one tick of that timer, fired by the test, if it is enabled
//   +35                      35 ms pass on the manual clock, with the ticks that come due
//   r0.25  r#12              the next random number is 0.25, or the one that draws cell 12
// e.g. "p2 p9 p23 Timer1 Command1 r#4 Timer3 r0.25 c4 +150".

// Delivery: how clicks reach the screen. By handler, the test calls the click handlers as the
// run time would; by platform, a mouse press and release reach the control as from the window
// system, through everything the window does with input.
enum class Delivery { handlers, platform };

enum class Act { click, start, key, reader, hover, tick, wait, draw };

// The controls a step can aim at: cells 1 to 25 of the left board (p), 26 to 50 the right
// board's (c), then the two buttons and the bare window.
namespace target {
inline constexpr int command1 = 51;
inline constexpr int menu = 52;
inline constexpr int form = 53;
inline constexpr int left(int n) {
    return n;
}
inline constexpr int right(int n) {
    return 25 + n;
}
} // namespace target

struct Step {
    Act act;
    int target = 0; // the control; the timer (1 to 4) of a tick; the pause in ms of a wait
    int key = 0;    // a key's Qt key
    float r = 0;    // a draw's number
};

namespace script {

inline const std::array<std::pair<const char*, int>, 5> keys{{{"Space", Qt::Key_Space},
                                                              {"Return", Qt::Key_Return},
                                                              {"Enter", Qt::Key_Enter},
                                                              {"Left", Qt::Key_Left},
                                                              {"Right", Qt::Key_Right}}};

inline std::string targetName(int target) {
    if (target >= 1 && target <= 25)
        return "p" + std::to_string(target);
    if (target >= 26 && target <= 50)
        return "c" + std::to_string(target - 25);
    return target == target::command1 ? "Command1" : target == target::menu ? "Menu" : "form";
}

inline int parseTarget(const QString& word) {
    if (word == QLatin1String("Command1"))
        return target::command1;
    if (word == QLatin1String("Menu"))
        return target::menu;
    if (word == QLatin1String("form"))
        return target::form;
    const int n = word.mid(1).toInt();
    if (n >= 1 && n <= 25 && word.startsWith(u'p'))
        return target::left(n);
    if (n >= 1 && n <= 25 && word.startsWith(u'c'))
        return target::right(n);
    qFatal("script: no control %s", qPrintable(word));
}

} // namespace script

inline std::string describe(const Step& s) {
    switch (s.act) {
    case Act::click:
        return script::targetName(s.target);
    case Act::start:
        return "Start";
    case Act::key:
        for (auto [name, key] : script::keys)
            if (key == s.key)
                return std::string(name) + ":" + script::targetName(s.target);
        return "?:" + script::targetName(s.target);
    case Act::reader:
        return "reader:" + script::targetName(s.target);
    case Act::hover:
        return "hover:" + script::targetName(s.target);
    case Act::tick:
        return "Timer" + std::to_string(s.target);
    case Act::wait:
        return "+" + std::to_string(s.target);
    case Act::draw:
        return "r" + QString::number(s.r, 'g', 9).toStdString();
    }
    return "?";
}

inline std::string describe(const std::vector<Step>& steps) {
    std::string out;
    for (const Step& s : steps)
        out.append(out.empty() ? "" : " ").append(describe(s));
    return out;
}

inline std::vector<Step> parseScript(const QString& text) {
    std::vector<Step> steps;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        const QString before = word.section(u':', 0, 0);
        const QString after = word.section(u':', 1);
        if (word == QLatin1String("Start")) {
            steps.push_back({Act::start});
        } else if (word.startsWith(QLatin1String("Timer"))) {
            steps.push_back({Act::tick, word.mid(5).toInt()});
        } else if (word.startsWith(u'+')) {
            steps.push_back({Act::wait, word.mid(1).toInt()});
        } else if (word.startsWith(QLatin1String("r#"))) {
            steps.push_back({Act::draw, 0, 0, ScriptedRandom::cell(word.mid(2).toInt())});
        } else if (word.startsWith(u'r') && !word.contains(u':')) {
            steps.push_back({Act::draw, 0, 0, word.mid(1).toFloat()});
        } else if (before == QLatin1String("reader")) {
            steps.push_back({Act::reader, script::parseTarget(after)});
        } else if (before == QLatin1String("hover")) {
            steps.push_back({Act::hover, script::parseTarget(after)});
        } else if (!after.isEmpty()) {
            int key = 0;
            for (auto [name, k] : script::keys)
                if (before == QLatin1String(name))
                    key = k;
            if (!key)
                qFatal("script: no key %s", qPrintable(before));
            steps.push_back({Act::key, script::parseTarget(after), key});
        } else {
            steps.push_back({Act::click, script::parseTarget(word)});
        }
    }
    return steps;
}

// The widget a step aims at.
inline QWidget& widgetOf(const Game& game, int target) {
    vemo::GameScreen& s = game.screen();
    if (target == target::command1)
        return s.Command1;
    if (target == target::menu)
        return s.Command2;
    if (target == target::form)
        return s;
    return target <= 25 ? static_cast<QWidget&>(game.cell('p', target))
                        : static_cast<QWidget&>(game.cell('c', target - 25));
}

// Plays one step on the game. Clicks and hovers go as delivery says; keys as the platform
// delivers them to the control; a wait needs the game's manual clock.
inline void play(Game& game, const Step& step, Delivery delivery = Delivery::handlers) {
    vemo::GameScreen& s = game.screen();
    switch (step.act) {
    case Act::start:
        if (s.Command1.Caption() != vemo::phase::Running)
            play(game, {Act::click, target::command1}, delivery);
        return;
    case Act::click: {
        QWidget& w = widgetOf(game, step.target);
        if (delivery == Delivery::platform)
            QTest::mouseClick(&w, Qt::LeftButton);
        else if (step.target <= 25)
            s.p_Click(step.target);
        else if (step.target <= 50)
            s.c_Click(step.target - 25);
        else if (auto* button = dynamic_cast<vemo::Button*>(&w))
            button->click();
        if (step.target == target::menu)
            game.enterAgain();
        return;
    }
    case Act::key: {
        const auto modifiers = step.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        QTest::keyClick(&widgetOf(game, step.target), static_cast<Qt::Key>(step.key), modifiers);
        return;
    }
    case Act::reader: {
        QAccessibleInterface* i =
            QAccessible::queryAccessibleInterface(&widgetOf(game, step.target));
        if (!i || !i->actionInterface())
            qFatal("script: %s has no action", describe(step).c_str());
        i->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        return;
    }
    case Act::hover: {
        QWidget& w = widgetOf(game, step.target);
        const QPointF at(2, 2);
        QMouseEvent move(QEvent::MouseMove, at, w.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &move);
        return;
    }
    case Act::tick:
        if (vemo::Timer* timer = game.parts().timer(step.target);
            timer && timer->enabledForTesting())
            timer->fire();
        return;
    case Act::wait: {
        const auto& clock = game.clock();
        if (!clock)
            qFatal("script: a wait needs a manual clock");
        const vemo::Clock::Time until = clock->now() + std::chrono::milliseconds(step.target);
        for (auto next = game.t.runtime.nextTick(); next && *next <= until;
             next = game.t.runtime.nextTick()) {
            clock->setNow(*next);
            game.t.runtime.runDueTicks();
        }
        clock->setNow(until);
        return;
    }
    case Act::draw:
        game.random().feed({step.r});
        return;
    }
}

inline void play(Game& game, const std::vector<Step>& steps,
                 Delivery delivery = Delivery::handlers) {
    for (const Step& step : steps)
        play(game, step, delivery);
}

inline void play(Game& game, const QString& text, Delivery delivery = Delivery::handlers) {
    play(game, parseScript(text), delivery);
}

// A sequence in the language that once broke a rule, replayed as a plain test: run(steps) plays it
// on a fresh screen from the start and tells where it fails, which fails the test.
template <class Run> void replay(const QString& sequence, Run run) {
    if (const SoakFailure failure = run(parseScript(sequence)))
        QFAIL(qPrintable(QStringLiteral("%1 after event %2")
                             .arg(QString::fromStdString(failure->second))
                             .arg(failure->first + 1)));
}

// The rows of a soak over both screens: one a screen and a seed, in columns "mode" and "seed".
inline void addSoakRows() {
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<quint64>("seed");
    for (Mode mode : {Mode::vsComputer, Mode::twoPlayers})
        for (quint64 seed : soakSeeds)
            QTest::addRow("%s, seed %llu", modeName(mode), static_cast<unsigned long long>(seed))
                << mode << seed;
}

// Whole games in the language, the same on either screen. The left side places on p2, p9 and p23;
// the computer hides its ships on c4, c12 and c20, where player 2 places them.
namespace games {

// Both fleets in place and the game started; the left side to shoot.
inline QString started(Mode mode) {
    return mode == Mode::vsComputer
               ? QStringLiteral("p2 p9 p23 Timer1 Command1 r#4 r#12 r#20 Timer3 Timer3 Timer3 "
                                "Timer3")
               : QStringLiteral("p2 p9 p23 Timer2 c4 c12 c20 Timer2 Timer1 Command1");
}

// From the start, the left side sinks the right side's fleet, or the other way round; the side
// that loses misses every shot. The victory watcher has not ticked since the last hit.
inline QString leftSideSinks(Mode mode) {
    return started(mode) + (mode == Mode::vsComputer
                                ? QStringLiteral(" r0.25 c4 r#5 Timer2 r0.25 c12 r#13 Timer2 "
                                                 "r0.25 c20")
                                : QStringLiteral(" r0.25 c4 p5 r0.25 c12 p13 r0.25 c20"));
}
inline QString rightSideSinks(Mode mode) {
    return started(mode) +
           (mode == Mode::vsComputer
                ? QStringLiteral(" c1 r#2 r0.75 Timer2 c3 r#9 r0.75 Timer2 c5 r#23 r0.75 Timer2")
                : QStringLiteral(" c1 r0.75 p2 c3 r0.75 p9 c5 r0.75 p23"));
}

} // namespace games
