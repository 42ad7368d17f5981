// The whole game without a mouse: each board is one Tab stop whose cell the arrows, Home and End
// move, Space or Enter on a cell does what a click on it does, and the focus frame shows only
// once the keyboard has been used.
#include "about/frmAbout.h"
#include "app/Form3.h"
#include "app/forms/Clock.h"
#include "support/Fixture.h"
#include "support/WindowClick.h"
#include "two_players/Form2.h"
#include "vs_computer/Form1.h"

#include <QApplication>
#include <QTest>

#include <functional>

using namespace vemo;

namespace {

// A key as the platform delivers it: to the window, and from there to its focus widget.
void press(QWidget& window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(window.windowHandle(), static_cast<Qt::Key>(key), modifiers);
}

// A game screen of either kind, loaded by a test run time and active, so that it has the focus.
struct Screen {
    TestRuntime t;
    GameScreen& s;

    explicit Screen(bool vsComputer)
        : s(vsComputer ? static_cast<GameScreen&>(t.runtime.Show<Form1>())
                       : static_cast<GameScreen&>(t.runtime.Show<Form2>())) {}
    bool active() { return QTest::qWaitForWindowActive(&s); }
    QWidget* focused() const { return QApplication::focusWidget(); }

    // Both fleets in place and the game started; the left side to shoot.
    void start() {
        for (int n : {2, 9, 23})
            s.p_Click(n);
        if (auto* two = dynamic_cast<Form2*>(&s)) {
            two->Timer2.fire();
            for (int n : {4, 12, 20})
                s.c_Click(n);
            two->Timer2.fire();
        }
        s.Timer1.fire();
        s.Command1_Click();
        if (auto* pc = dynamic_cast<Form1*>(&s)) {
            t.random->feedCells({4, 12, 20});
            for (int i = 0; i < 4; ++i)
                pc->Timer3.fire();
        }
    }
    // The left side sinks the right side's fleet, the other side missing in between.
    void leftSideSinksTheFleet() {
        start();
        for (int n : {4, 12, 20}) {
            t.random->feed({0.25f});
            s.c_Click(n);
            if (n == 20)
                break;
            if (auto* pc = dynamic_cast<Form1*>(&s)) {
                t.random->feedCells({n + 1});
                pc->Timer2.fire();
            } else {
                s.p_Click(n + 1);
            }
        }
        s.Timer1.fire();
    }
};

void addScreenColumn() {
    QTest::addColumn<bool>("vsComputer");
}

// Everything a player can see or a handler can read on a screen, one line each: every cell's
// tile, every label's caption, colour and visibility, every button's caption, enabled flag and
// weight, every timer's Enabled flag, the screen variables and the random numbers taken.
QStringList state(const GameScreen& s, const ScriptedRandom& random) {
    QStringList lines;
    int index = 0;
    for (const QObject* child : s.children()) {
        const QString at = QStringLiteral("#%1 ").arg(index++);
        if (const auto* cell = dynamic_cast<const Cell*>(child))
            lines << cell->objectName() + QLatin1Char(' ') + QLatin1String(cell->tile()->name());
        else if (const auto* label = dynamic_cast<const Label*>(child))
            lines << at + QStringLiteral("label %1 %2 %3 %4")
                              .arg(label->Caption())
                              .arg(label->ForeColor(), 6, 16, QLatin1Char('0'))
                              .arg(label->Visible())
                              .arg(label->isVisible());
        else if (const auto* button = dynamic_cast<const Button*>(child))
            lines << at + QStringLiteral("button %1 %2 %3")
                              .arg(button->Caption())
                              .arg(button->isEnabled())
                              .arg(button->FontBold());
        else if (const auto* timer = dynamic_cast<const Timer*>(child))
            lines << at +
                         QStringLiteral("timer %1 %2").arg(timer->Interval()).arg(timer->Enabled());
    }
    lines << QStringLiteral("tah %1 zasah %2 tzasah %3 vemo %4 zt %5 zp %6 vyhier %7 vyhier2 %8")
                 .arg(s.tah)
                 .arg(s.zasah)
                 .arg(s.tzasah)
                 .arg(s.vemo)
                 .arg(s.zt)
                 .arg(s.zp)
                 .arg(s.vyhier)
                 .arg(s.vyhier2);
    if (const auto* pc = dynamic_cast<const Form1*>(&s))
        lines << QStringLiteral("plod %1").arg(pc->plod);
    if (const auto* two = dynamic_cast<const Form2*>(&s))
        lines << QStringLiteral("vemo2 %1").arg(two->vemo2);
    lines << QStringLiteral("random taken %1").arg(random.taken);
    return lines;
}

// How a test brings a screen into the state in which a cell is clicked or pressed.
using Setup = std::function<void(Screen&)>;

} // namespace

Q_DECLARE_METATYPE(Setup)

class Keyboard : public QObject {
    Q_OBJECT

private slots:
    void keysMoveTheFocusWithinABoard_data();
    void keysMoveTheFocusWithinABoard();
    void eachBoardIsOneTabStop_data();
    void eachBoardIsOneTabStop();
    void aScreenOpensOnTheFirstCellOfTheLeftBoard_data();
    void aScreenOpensOnTheFirstCellOfTheLeftBoard();
    void aKeyOnACellChangesWhatAClickChanges_data();
    void aKeyOnACellChangesWhatAClickChanges();
    void aKeyOnACellWakesSleepingWatchersAsAClickDoes();
    void koniecLeavesTheFocusOnTheLeftBoard_data();
    void koniecLeavesTheFocusOnTheLeftBoard();
    void afterAWinTheFocusGoesToTheControlButton_data();
    void afterAWinTheFocusGoesToTheControlButton();
    void theFocusFrameShowsOnlyOnceTheKeyboardIsUsed_data();
    void theFocusFrameShowsOnlyOnceTheKeyboardIsUsed();
    void theFocusFrameNeverHidesATile_data();
    void theFocusFrameNeverHidesATile();
    void menuAndAboutBoxByKeyboard();
};

void Keyboard::keysMoveTheFocusWithinABoard_data() {
    QTest::addColumn<bool>("leftBoard");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("to");
    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    const int keypad = Qt::KeypadModifier;
    struct Row {
        const char* name;
        int from, key, modifiers, to;
    };
    // Cell 8 lies in row 1, column 2: a swapped row and column lands elsewhere.
    const Row rows[] = {
        {"Right", 8, Qt::Key_Right, none, 9},
        {"Left", 8, Qt::Key_Left, none, 7},
        {"Down", 8, Qt::Key_Down, none, 13},
        {"Up", 8, Qt::Key_Up, none, 3},
        {"Right on the keypad", 8, Qt::Key_Right, keypad, 9},
        {"Left at the left edge", 6, Qt::Key_Left, none, 6},
        {"Right at the right edge", 10, Qt::Key_Right, none, 10},
        {"Up at the top edge", 4, Qt::Key_Up, none, 4},
        {"Down at the bottom edge", 22, Qt::Key_Down, none, 22},
        {"Up in the top left corner", 1, Qt::Key_Up, none, 1},
        {"Down in the bottom right corner", 25, Qt::Key_Down, none, 25},
        {"Home", 8, Qt::Key_Home, none, 6},
        {"End", 8, Qt::Key_End, none, 10},
        {"Home at the first cell of a row", 16, Qt::Key_Home, none, 16},
        {"End at the last cell of a row", 20, Qt::Key_End, none, 20},
        {"End in the last row", 22, Qt::Key_End, none, 25},
        {"Ctrl+Home", 19, Qt::Key_Home, ctrl, 1},
        {"Ctrl+End", 7, Qt::Key_End, ctrl, 25},
        {"Ctrl+Right moves nothing", 8, Qt::Key_Right, ctrl, 8},
        {"Shift+Down moves nothing", 8, Qt::Key_Down, int(Qt::ShiftModifier), 8},
        {"Page Down moves nothing", 8, Qt::Key_PageDown, none, 8},
    };
    for (bool left : {true, false})
        for (const Row& r : rows)
            QTest::addRow("%s board, %s from %d", left ? "left" : "right", r.name, r.from)
                << left << r.from << r.key << r.modifiers << r.to;
}

void Keyboard::keysMoveTheFocusWithinABoard() {
    // The arrows move the focus by one cell and stop at the edges, Home and End go to the ends
    // of the row, Ctrl+Home and Ctrl+End to cells 1 and 25; the board's Tab stop follows.
    QFETCH(bool, leftBoard);
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, to);
    Screen screen(true);
    QVERIFY(screen.active());
    Board& board = leftBoard ? screen.s.p : screen.s.c;
    board.focus(from);
    QCOMPARE(screen.focused(), &board(from));
    press(screen.s, key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(screen.focused(), &board(to));
    QCOMPARE(board.current(), to);
    // Keys of the scheme name their cell, at an edge the one they stay on; other keys none.
    const bool ofTheScheme = !QByteArray(QTest::currentDataTag()).contains("moves nothing");
    QCOMPARE(Board::keyTarget(from, key, Qt::KeyboardModifiers(modifiers)), ofTheScheme ? to : 0);
    // A move changes no cell.
    for (int n = 1; n <= Board::cells; ++n)
        QVERIFY(board(n).shows(screen.s.tiles.voda));
}

void Keyboard::eachBoardIsOneTabStop_data() {
    addScreenColumn();
    QTest::addColumn<bool>("controlEnabled");
    for (bool vsComputer : {true, false})
        for (bool enabled : {false, true})
            QTest::addRow("%s, control button %s", vsComputer ? "Hráč vs. PC" : "Hráč vs. hráč",
                          enabled ? "enabled" : "disabled")
                << vsComputer << enabled;
}

void Keyboard::eachBoardIsOneTabStop() {
    // Tab goes from the left board to the right board, to the control button when it is
    // enabled, to "Menu" and round again; Shift+Tab the other way. Each board is entered on the
    // cell it last had the focus on.
    QFETCH(bool, vsComputer);
    QFETCH(bool, controlEnabled);
    Screen screen(vsComputer);
    GameScreen& s = screen.s;
    if (controlEnabled)
        screen.start();
    QCOMPARE(s.Command1.isEnabled(), controlEnabled);
    QVERIFY(screen.active());
    s.c.focus(19);
    s.p.focus(13);
    std::vector<QWidget*> order = {&s.p(13), &s.c(19)};
    if (controlEnabled)
        order.push_back(&s.Command1);
    order.push_back(&s.Command2);
    for (int round = 0; round < 2; ++round)
        for (std::size_t i = 1; i <= order.size(); ++i) {
            press(s, Qt::Key_Tab);
            QCOMPARE(screen.focused(), order[i % order.size()]);
        }
    for (std::size_t i = order.size(); i-- > 0;) {
        press(s, Qt::Key_Backtab);
        QCOMPARE(screen.focused(), order[i]);
    }
}

void Keyboard::aScreenOpensOnTheFirstCellOfTheLeftBoard_data() {
    addScreenColumn();
    QTest::newRow("Hráč vs. PC") << true;
    QTest::newRow("Hráč vs. hráč") << false;
}

void Keyboard::aScreenOpensOnTheFirstCellOfTheLeftBoard() {
    // Chosen from the menu by keyboard, a game screen has the focus on cell 1 of the left board,
    // and placing starts at once: Space, Right, Right, Space, Down, Space places three ships.
    QFETCH(bool, vsComputer);
    TestRuntime t;
    Form3& menu = t.runtime.Show<Form3>();
    QVERIFY(QTest::qWaitForWindowActive(&menu));
    QCOMPARE(QApplication::focusWidget(), &menu.Command1);
    if (!vsComputer)
        press(menu, Qt::Key_Tab);
    press(menu, Qt::Key_Space);
    GameScreen* opened = vsComputer ? static_cast<GameScreen*>(t.runtime.loaded<Form1>())
                                    : static_cast<GameScreen*>(t.runtime.loaded<Form2>());
    QVERIFY(opened);
    GameScreen& s = *opened;
    QVERIFY(QTest::qWaitForWindowActive(&s));
    QCOMPARE(QApplication::focusWidget(), &s.p(1));
    for (int key :
         {Qt::Key_Space, Qt::Key_Right, Qt::Key_Right, Qt::Key_Space, Qt::Key_Down, Qt::Key_Space})
        press(s, key);
    for (int n = 1; n <= Board::cells; ++n)
        QCOMPARE(s.p(n).shows(s.tiles.lod1), n == 1 || n == 3 || n == 8);
    QCOMPARE(s.vemo, 3);
    QCOMPARE(QApplication::focusWidget(), &s.p(8));
}

void Keyboard::aKeyOnACellChangesWhatAClickChanges_data() {
    addScreenColumn();
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<bool>("leftBoard");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("changes");
    const Setup fresh = [](Screen&) {};
    const Setup oneShipOn7 = [](Screen& screen) { screen.s.p_Click(7); };
    const Setup started = [](Screen& screen) { screen.start(); };
    const Setup leftShot7 = [](Screen& screen) {
        screen.start();
        screen.s.c_Click(7);
    };
    const Setup leftFleetHidden = [](Screen& screen) {
        for (int n : {2, 9, 23})
            screen.s.p_Click(n);
        static_cast<Form2&>(screen.s).Timer2.fire();
    };
    const Setup won = [](Screen& screen) { screen.leftSideSinksTheFleet(); };
    struct Row {
        const char* name;
        bool vsComputer;
        Setup setup;
        bool left;
        int cell;
        bool changes;
    };
    const Row rows[] = {
        {"PC: placing on water", true, fresh, true, 7, true},
        {"PC: placing on a ship", true, oneShipOn7, true, 7, false},
        {"PC: a shot before the game", true, fresh, false, 7, false},
        {"PC: a shot at a hidden ship", true, started, false, 12, true},
        {"PC: a shot at water", true, started, false, 7, true},
        {"PC: a shot on the computer's turn", true, leftShot7, false, 8, false},
        {"PC: the player's own board in the game", true, started, true, 7, false},
        {"PC: a shot after the win", true, won, false, 7, false},
        {"two: player 1 places", false, fresh, true, 7, true},
        {"two: player 2 places", false, leftFleetHidden, false, 7, true},
        {"two: player 2 before player 1 is done", false, oneShipOn7, false, 8, false},
        {"two: player 1 hits", false, started, false, 12, true},
        {"two: player 1 misses", false, started, false, 7, true},
        {"two: player 2 hits", false, leftShot7, true, 9, true},
        {"two: player 2 misses", false, leftShot7, true, 7, true},
        {"two: player 2 out of turn", false, started, true, 9, false},
        {"two: a shot after the win", false, won, true, 7, false},
    };
    const std::pair<const char*, int> keys[] = {
        {"Space", Qt::Key_Space}, {"Return", Qt::Key_Return}, {"Enter", Qt::Key_Enter}};
    for (const Row& r : rows)
        for (const auto& [keyName, key] : keys)
            QTest::addRow("%s, %s", r.name, keyName)
                << r.vsComputer << r.setup << r.left << r.cell << key << r.changes;
}

void Keyboard::aKeyOnACellChangesWhatAClickChanges() {
    // Space or Enter on a focused cell goes through the very handler of a click on it: the whole
    // screen ends in the same state either way.
    QFETCH(bool, vsComputer);
    QFETCH(Setup, setup);
    QFETCH(bool, leftBoard);
    QFETCH(int, cell);
    QFETCH(int, key);
    QFETCH(bool, changes);
    QStringList before;
    QStringList byMouse;
    {
        Screen screen(vsComputer);
        setup(screen);
        screen.t.random->feed({0.25f});
        before = state(screen.s, *screen.t.random);
        QVERIFY(QTest::qWaitForWindowExposed(&screen.s));
        click((leftBoard ? screen.s.p : screen.s.c)(cell));
        byMouse = state(screen.s, *screen.t.random);
    }
    QStringList byKey;
    {
        Screen screen(vsComputer);
        setup(screen);
        screen.t.random->feed({0.25f});
        QCOMPARE(state(screen.s, *screen.t.random), before);
        QVERIFY(screen.active());
        Board& board = leftBoard ? screen.s.p : screen.s.c;
        board.focus(cell);
        const auto modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        press(screen.s, key, modifiers);
        byKey = state(screen.s, *screen.t.random);
        QCOMPARE(QApplication::focusWidget(), &board(cell));
    }
    QCOMPARE(byKey, byMouse);
    QCOMPARE(byKey != before, changes);
}

void Keyboard::aKeyOnACellWakesSleepingWatchersAsAClickDoes() {
    // Space on a cell runs its handler the way a click does, through the form: the watchers
    // that slept through a quiet screen are awake as soon as the key has been handled.
    auto clock = std::make_shared<vemo::ManualClock>();
    vemo::Runtime runtime([] {});
    runtime.setClock(clock);
    auto& screen = runtime.Show<Form1>();
    for (int ms = 10; ms <= 2000; ms += 10) {
        clock->setNow(std::chrono::milliseconds(ms));
        runtime.runDueTicks();
    }
    QVERIFY(screen.Timer1.asleep() && screen.Timer4.asleep());
    QTest::keyClick(&screen.p(1), Qt::Key_Space);
    QVERIFY(screen.p(1).shows(screen.tiles.lod1));
    QVERIFY(!screen.Timer1.asleep() && !screen.Timer4.asleep());
}

void Keyboard::koniecLeavesTheFocusOnTheLeftBoard_data() {
    addScreenColumn();
    QTest::newRow("Hráč vs. PC") << true;
    QTest::newRow("Hráč vs. hráč") << false;
}

void Keyboard::koniecLeavesTheFocusOnTheLeftBoard() {
    // "Koniec" pressed from the keyboard disables the control button under the focus, which
    // goes on with the left board's cell, where the next fleet is placed, rather than "Menu".
    QFETCH(bool, vsComputer);
    Screen screen(vsComputer);
    GameScreen& s = screen.s;
    screen.start();
    QVERIFY(screen.active());
    s.p.focus(17);
    press(s, Qt::Key_Tab);
    press(s, Qt::Key_Tab);
    QCOMPARE(screen.focused(), &s.Command1);
    press(s, Qt::Key_Space);
    QCOMPARE(s.Command1.Caption(), phase::Start.toString());
    QVERIFY(!s.Command1.isEnabled());
    QCOMPARE(screen.focused(), &s.p(17));
    press(s, Qt::Key_Space);
    QVERIFY(s.p(17).shows(s.tiles.lod1));
}

void Keyboard::afterAWinTheFocusGoesToTheControlButton_data() {
    addScreenColumn();
    QTest::addColumn<int>("focusAt");
    const char* const places[] = {"left board", "right board", "Menu"};
    for (bool vsComputer : {true, false})
        for (int at = 0; at < 3; ++at)
            QTest::addRow("%s, focus on the %s", vsComputer ? "Hráč vs. PC" : "Hráč vs. hráč",
                          places[at])
                << vsComputer << at;
}

void Keyboard::afterAWinTheFocusGoesToTheControlButton() {
    // A win takes the focus from a board to "Znova", once: Enter then prepares the next game
    // and the focus goes on with the left board. Elsewhere the focus stays where it is.
    QFETCH(bool, vsComputer);
    QFETCH(int, focusAt);
    Screen screen(vsComputer);
    GameScreen& s = screen.s;
    QVERIFY(screen.active());
    s.c.focus(14);
    s.p.focus(3);
    QWidget* const places[] = {&s.p(3), &s.c(14), &s.Command2};
    places[focusAt]->setFocus();
    screen.leftSideSinksTheFleet();
    QCOMPARE(s.Command1.Caption(), phase::Won.toString());
    QCOMPARE(screen.focused(), focusAt == 2 ? &s.Command2 : &s.Command1);
    if (focusAt == 2)
        return;
    // The watcher ticks on over the won game, and leaves a player who goes back to a board there.
    press(s, Qt::Key_Backtab);
    QCOMPARE(screen.focused(), &s.c(14));
    s.Timer1.fire();
    QCOMPARE(screen.focused(), &s.c(14));
    press(s, Qt::Key_Tab);
    QCOMPARE(screen.focused(), &s.Command1);
    press(s, Qt::Key_Return);
    QCOMPARE(s.Command1.Caption(), phase::Start.toString());
    QVERIFY(!s.Command1.isEnabled());
    QCOMPARE(screen.focused(), &s.p(3));
    QVERIFY(s.p(3).shows(s.tiles.voda));
}

void Keyboard::theFocusFrameShowsOnlyOnceTheKeyboardIsUsed_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("an arrow") << int(Qt::Key_Right);
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Tab") << int(Qt::Key_Tab);
}

void Keyboard::theFocusFrameShowsOnlyOnceTheKeyboardIsUsed() {
    // A mouse player sees the screen as designed: the focus is on a cell, and clicks neither
    // move it nor show a frame. The first key shows the frame on the focused cell.
    QFETCH(int, key);
    Screen screen(true);
    GameScreen& s = screen.s;
    QVERIFY(screen.active());
    const QImage designed = s.grab().toImage();
    click(s.c(7));
    click(s.c(20));
    click(s.Label1);
    QCOMPARE(screen.focused(), &s.p(1));
    QCOMPARE(s.grab().toImage(), designed);
    QVERIFY(s.p(1).hasFocus());
    QCOMPARE(s.p(1).grab().toImage(), s.p(2).grab().toImage());
    QVERIFY(!s.testAttribute(Qt::WA_KeyboardFocusChange));

    press(s, key);
    QVERIFY(s.testAttribute(Qt::WA_KeyboardFocusChange));
    auto* cell = dynamic_cast<Cell*>(screen.focused());
    QVERIFY(cell);
    const QImage shown = cell->grab().toImage();
    const qreal ratio = shown.devicePixelRatio();
    const QRect ring = Cell::focusFrame();
    const auto at = [&](int x, int y) {
        return shown.pixel(static_cast<int>((x + 0.5) * ratio),
                           static_cast<int>((y + 0.5) * ratio));
    };
    for (int i = ring.left(); i <= ring.right(); ++i)
        for (QPoint p : {QPoint(i, ring.top()), QPoint(i, ring.bottom()), QPoint(ring.left(), i),
                         QPoint(ring.right(), i)})
            QCOMPARE(at(p.x(), p.y()), qRgb(255, 255, 255));
    // The frame goes with the focus.
    press(s, Qt::Key_Tab);
    QVERIFY(screen.focused() != cell);
    QVERIFY(cell->grab().toImage().pixel(static_cast<int>(1.5 * ratio),
                                         static_cast<int>(1.5 * ratio)) != qRgb(255, 255, 255));
}

void Keyboard::theFocusFrameNeverHidesATile_data() {
    QTest::addColumn<QString>("tile");
    for (const char* name : {"voda", "lod1", "lod2", "lod3", "vedla", "pclod"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void Keyboard::theFocusFrameNeverHidesATile() {
    // The frame covers only the ring just inside the grid line, which is plain background in
    // every tile: every pixel that tells tiles apart stays as it is.
    QFETCH(QString, tile);
    Screen screen(false);
    GameScreen& s = screen.s;
    const TileSet& ts = s.tiles;
    for (const Tile* candidate : {&ts.voda, &ts.lod1, &ts.lod2, &ts.lod3, &ts.vedla, &ts.pclod})
        if (QLatin1String(candidate->name()) == tile)
            s.c(13).setPicture(*candidate);
    QVERIFY(screen.active());
    const QImage plain = s.c(13).grab().toImage();
    s.c.focus(13);
    press(s, Qt::Key_Left);
    press(s, Qt::Key_Right);
    QVERIFY(s.c(13).hasFocus());
    const QImage framed = s.c(13).grab().toImage();
    QCOMPARE(framed.size(), plain.size());
    const qreal ratio = plain.devicePixelRatio();
    const QRect ring = Cell::focusFrame();
    const QRect outer(static_cast<int>(ring.left() * ratio), static_cast<int>(ring.top() * ratio),
                      static_cast<int>(ring.width() * ratio),
                      static_cast<int>(ring.height() * ratio));
    const QRect inner = outer.adjusted(static_cast<int>(ratio), static_cast<int>(ratio),
                                       -static_cast<int>(ratio), -static_cast<int>(ratio));
    const QRgb background = plain.pixel(outer.topLeft());
    int changed = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x) {
            const bool onRing = outer.contains(x, y) && !inner.contains(x, y);
            if (!onRing) {
                QCOMPARE(framed.pixel(x, y), plain.pixel(x, y));
                continue;
            }
            QCOMPARE(plain.pixel(x, y), background);
            changed += framed.pixel(x, y) != plain.pixel(x, y) ? 1 : 0;
        }
    QCOMPARE(changed, outer.width() * outer.height() - inner.width() * inner.height());
}

void Keyboard::menuAndAboutBoxByKeyboard() {
    // The menu and the About box go on working from the keyboard: Tab, Space or Enter, Esc;
    // no caption carries a mnemonic.
    TestRuntime t;
    Form3& menu = t.runtime.Show<Form3>();
    QVERIFY(QTest::qWaitForWindowActive(&menu));
    const std::vector<QWidget*> order = {&menu.Command1, &menu.Command2, &menu.Command3,
                                         &menu.Command4};
    for (std::size_t i = 1; i <= order.size(); ++i) {
        press(menu, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), order[i % order.size()]);
    }
    press(menu, Qt::Key_Tab);
    press(menu, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), &menu.Command3);
    press(menu, Qt::Key_Return);
    auto* about = t.runtime.loaded<frmAbout>();
    QVERIFY(about);
    QVERIFY(QTest::qWaitForWindowActive(about));
    QCOMPARE(QApplication::focusWidget(), &about->cmdOK);
    press(*about, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), &about->cmdSysInfo);
    press(*about, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), &about->cmdOK);
    for (const QWidget* window : std::initializer_list<const QWidget*>{&menu, about})
        for (const Button* button : window->findChildren<const Button*>())
            QVERIFY2(!button->Caption().contains(QLatin1Char('&')), qPrintable(button->Caption()));
    press(*about, Qt::Key_Escape);
    QCOMPARE(t.runtime.loaded<frmAbout>(), nullptr);
    t.settle();
    menu.activateWindow(); // as the window manager does when the box goes
    QVERIFY(QTest::qWaitForWindowActive(&menu));
    QCOMPARE(QApplication::focusWidget(), &menu.Command3);
    press(menu, Qt::Key_Tab);
    press(menu, Qt::Key_Space);
    QCOMPARE(t.quits, 1);
}

QTEST_MAIN(Keyboard)
#include "test_keyboard.moc"
