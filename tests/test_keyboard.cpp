// The whole game without a mouse: each board is one Tab stop whose cell the arrows, Home and End
// move, Space or Enter on a cell does what a click on it does, and the focus frame shows only
// once the keyboard has been used.
#include "about/frmAbout.h"
#include "app/menu/Form3.h"
#include "support/GameScreens.h"
#include "support/Script.h"
#include "support/WindowClick.h"

#include <QApplication>
#include <QTest>

using namespace vemo;

namespace {

// A key as the platform delivers it: to the window, and from there to its focus widget.
void press(QWidget& window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(window.windowHandle(), static_cast<Qt::Key>(key), modifiers);
}

QWidget* focused() {
    return QApplication::focusWidget();
}

using games::started;

// The left side sinks the right side's fleet, and the victory watcher ends the game.
QString leftSideWon(Mode mode) {
    return games::leftSideSinks(mode) + QStringLiteral(" Timer1");
}

void addModeRows(const char* what, std::initializer_list<bool> cases) {
    for (Mode mode : {Mode::vsComputer, Mode::twoPlayers})
        for (bool c : cases)
            QTest::addRow("%s, %s %s", modeName(mode), what, c ? "yes" : "no") << mode << c;
}

} // namespace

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
    Game game(Mode::vsComputer);
    GameScreen& s = game.screen();
    QVERIFY(QTest::qWaitForWindowActive(&s));
    Board& board = leftBoard ? s.p : s.c;
    const char side = leftBoard ? 'p' : 'c';
    board.focus(from);
    QCOMPARE(focused(), &game.cell(side, from));
    press(s, key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(focused(), &game.cell(side, to));
    QCOMPARE(board.current(), to);
    // Keys of the scheme name their cell, at an edge the one they stay on; other keys none.
    const bool ofTheScheme = !QByteArray(QTest::currentDataTag()).contains("moves nothing");
    QCOMPARE(Board::keyTarget(from, key, Qt::KeyboardModifiers(modifiers)), ofTheScheme ? to : 0);
    // A move changes no cell.
    QCOMPARE(game.board(side), boardWith({}));
}

void Keyboard::eachBoardIsOneTabStop_data() {
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<bool>("controlEnabled");
    addModeRows("control button enabled:", {false, true});
}

void Keyboard::eachBoardIsOneTabStop() {
    // Tab goes from the left board to the right board, to the control button when it is
    // enabled, to "Menu" and round again; Shift+Tab the other way. Each board is entered on the
    // cell it last had the focus on.
    QFETCH(Mode, mode);
    QFETCH(bool, controlEnabled);
    Game game(mode);
    GameScreen& s = game.screen();
    if (controlEnabled)
        play(game, started(mode));
    QCOMPARE(s.Command1.isEnabled(), controlEnabled);
    QVERIFY(QTest::qWaitForWindowActive(&s));
    s.c.focus(19);
    s.p.focus(13);
    std::vector<QWidget*> order = {&game.cell('p', 13), &game.cell('c', 19)};
    if (controlEnabled)
        order.push_back(&s.Command1);
    order.push_back(&s.Command2);
    for (int round = 0; round < 2; ++round)
        for (std::size_t i = 1; i <= order.size(); ++i) {
            press(s, Qt::Key_Tab);
            QCOMPARE(focused(), order[i % order.size()]);
        }
    for (std::size_t i = order.size(); i-- > 0;) {
        press(s, Qt::Key_Backtab);
        QCOMPARE(focused(), order[i]);
    }
}

void Keyboard::aScreenOpensOnTheFirstCellOfTheLeftBoard_data() {
    addModeRows();
}

void Keyboard::aScreenOpensOnTheFirstCellOfTheLeftBoard() {
    // Chosen from the menu by keyboard, a game screen has the focus on cell 1 of the left board,
    // and placing starts at once: Space, Right, Right, Space, Down, Space places three ships.
    QFETCH(Mode, mode);
    const bool vsComputer = mode == Mode::vsComputer;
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
    const ScreenParts parts(s);
    QVERIFY(QTest::qWaitForWindowActive(&s));
    QCOMPARE(QApplication::focusWidget(), &parts.cell('p', 1));
    for (int key :
         {Qt::Key_Space, Qt::Key_Right, Qt::Key_Right, Qt::Key_Space, Qt::Key_Down, Qt::Key_Space})
        press(s, key);
    QCOMPARE(parts.board('p'), boardWith({{1, 'S'}, {3, 'S'}, {8, 'S'}}));
    QCOMPARE(s.vemo, 3);
    QCOMPARE(QApplication::focusWidget(), &parts.cell('p', 8));
}

void Keyboard::aKeyOnACellChangesWhatAClickChanges_data() {
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("changes");
    const Mode pc = Mode::vsComputer;
    const Mode two = Mode::twoPlayers;
    struct Row {
        const char* name;
        Mode mode;
        QString setup;
        const char* cell;
        bool changes;
    };
    const Row rows[] = {
        {"PC: placing on water", pc, "", "p7", true},
        {"PC: placing on a ship", pc, "p7", "p7", false},
        {"PC: a shot before the game", pc, "", "c7", false},
        {"PC: a shot at a hidden ship", pc, started(pc), "c12", true},
        {"PC: a shot at water", pc, started(pc), "c7", true},
        {"PC: a shot on the computer's turn", pc, started(pc) + " c7", "c8", false},
        {"PC: the player's own board in the game", pc, started(pc), "p7", false},
        {"PC: a shot after the win", pc, leftSideWon(pc), "c7", false},
        {"two: player 1 places", two, "", "p7", true},
        {"two: player 2 places", two, "p2 p9 p23 Timer2", "c7", true},
        {"two: player 2 before player 1 is done", two, "p7", "c8", false},
        {"two: player 1 hits", two, started(two), "c12", true},
        {"two: player 1 misses", two, started(two), "c7", true},
        {"two: player 2 hits", two, started(two) + " c7", "p9", true},
        {"two: player 2 misses", two, started(two) + " c7", "p7", true},
        {"two: player 2 out of turn", two, started(two), "p9", false},
        {"two: a shot after the win", two, leftSideWon(two), "p7", false},
    };
    const std::pair<const char*, int> keys[] = {
        {"Space", Qt::Key_Space}, {"Return", Qt::Key_Return}, {"Enter", Qt::Key_Enter}};
    for (const Row& r : rows)
        for (const auto& [keyName, key] : keys)
            QTest::addRow("%s, %s", r.name, keyName)
                << r.mode << r.setup << QString::fromLatin1(r.cell) << key << r.changes;
}

void Keyboard::aKeyOnACellChangesWhatAClickChanges() {
    // Space or Enter on a focused cell goes through the very handler of a click on it: the whole
    // screen ends in the same state either way.
    QFETCH(Mode, mode);
    QFETCH(QString, setup);
    QFETCH(QString, cell);
    QFETCH(int, key);
    QFETCH(bool, changes);
    const char side = cell.at(0).toLatin1();
    const int n = cell.mid(1).toInt();
    QStringList before;
    QStringList byMouse;
    {
        Game game(mode);
        play(game, setup + QStringLiteral(" r0.25"));
        before = game.lines();
        QVERIFY(QTest::qWaitForWindowExposed(&game.screen()));
        click(game.cell(side, n));
        byMouse = game.lines();
    }
    QStringList byKey;
    {
        Game game(mode);
        play(game, setup + QStringLiteral(" r0.25"));
        QCOMPARE(game.lines(), before);
        QVERIFY(QTest::qWaitForWindowActive(&game.screen()));
        (side == 'p' ? game.screen().p : game.screen().c).focus(n);
        const auto modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        press(game.screen(), key, modifiers);
        byKey = game.lines();
        QCOMPARE(focused(), &game.cell(side, n));
    }
    QCOMPARE(byKey, byMouse);
    QCOMPARE(byKey != before, changes);
}

void Keyboard::koniecLeavesTheFocusOnTheLeftBoard_data() {
    addModeRows();
}

void Keyboard::koniecLeavesTheFocusOnTheLeftBoard() {
    // "Koniec" pressed from the keyboard disables the control button under the focus, which
    // goes on with the left board's cell, where the next fleet is placed, rather than "Menu".
    QFETCH(Mode, mode);
    Game game(mode);
    GameScreen& s = game.screen();
    play(game, started(mode));
    QVERIFY(QTest::qWaitForWindowActive(&s));
    s.p.focus(17);
    press(s, Qt::Key_Tab);
    press(s, Qt::Key_Tab);
    QCOMPARE(focused(), &s.Command1);
    press(s, Qt::Key_Space);
    QCOMPARE(s.Command1.Caption(), phase::Start.toString());
    QVERIFY(!s.Command1.isEnabled());
    QCOMPARE(focused(), &game.cell('p', 17));
    press(s, Qt::Key_Space);
    QCOMPARE(game.board('p'), boardWith({{17, 'S'}}));
}

void Keyboard::afterAWinTheFocusGoesToTheControlButton_data() {
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<int>("focusAt");
    const char* const places[] = {"left board", "right board", "Menu"};
    for (Mode mode : {Mode::vsComputer, Mode::twoPlayers})
        for (int at = 0; at < 3; ++at)
            QTest::addRow("%s, focus on the %s", modeName(mode), places[at]) << mode << at;
}

void Keyboard::afterAWinTheFocusGoesToTheControlButton() {
    // A win takes the focus from a board to "Znova", once: Enter then prepares the next game
    // and the focus goes on with the left board. Elsewhere the focus stays where it is.
    QFETCH(Mode, mode);
    QFETCH(int, focusAt);
    Game game(mode);
    GameScreen& s = game.screen();
    QVERIFY(QTest::qWaitForWindowActive(&s));
    s.c.focus(14);
    s.p.focus(3);
    QWidget* const places[] = {&game.cell('p', 3), &game.cell('c', 14), &s.Command2};
    places[focusAt]->setFocus();
    play(game, leftSideWon(mode));
    QCOMPARE(s.Command1.Caption(), phase::Won.toString());
    QCOMPARE(focused(), focusAt == 2 ? &s.Command2 : &s.Command1);
    if (focusAt == 2)
        return;
    // The watcher ticks on over the won game, and leaves a player who goes back to a board there.
    // In the two-player game a board whose fleet was hidden is entered at its first cell again.
    const bool twoPlayers = mode == Mode::twoPlayers;
    press(s, Qt::Key_Backtab);
    QCOMPARE(focused(), &game.cell('c', twoPlayers ? 1 : 14));
    play(game, QStringLiteral("Timer1"));
    QCOMPARE(focused(), &game.cell('c', twoPlayers ? 1 : 14));
    press(s, Qt::Key_Tab);
    QCOMPARE(focused(), &s.Command1);
    press(s, Qt::Key_Return);
    QCOMPARE(s.Command1.Caption(), phase::Start.toString());
    QVERIFY(!s.Command1.isEnabled());
    QCOMPARE(focused(), &game.cell('p', twoPlayers ? 1 : 3));
    QCOMPARE(game.board('p'), boardWith({}));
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
    Game game(Mode::vsComputer);
    GameScreen& s = game.screen();
    QVERIFY(QTest::qWaitForWindowActive(&s));
    const QImage designed = s.grab().toImage();
    click(game.cell('c', 7));
    click(game.cell('c', 20));
    click(s.Label1);
    QCOMPARE(focused(), &game.cell('p', 1));
    QCOMPARE(s.grab().toImage(), designed);
    QVERIFY(game.cell('p', 1).hasFocus());
    QCOMPARE(game.cell('p', 1).grab().toImage(), game.cell('p', 2).grab().toImage());
    QVERIFY(!s.testAttribute(Qt::WA_KeyboardFocusChange));

    press(s, key);
    QVERIFY(s.testAttribute(Qt::WA_KeyboardFocusChange));
    auto* cell = dynamic_cast<Cell*>(focused());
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
    QVERIFY(focused() != cell);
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
    Game game(Mode::twoPlayers);
    GameScreen& s = game.screen();
    Cell& c13 = game.cell('c', 13);
    const TileSet& ts = s.tiles;
    for (const Tile* candidate : {&ts.voda, &ts.lod1, &ts.lod2, &ts.lod3, &ts.vedla, &ts.pclod})
        if (QLatin1String(candidate->name()) == tile)
            c13.setPicture(*candidate);
    QVERIFY(QTest::qWaitForWindowActive(&s));
    const QImage plain = c13.grab().toImage();
    s.c.focus(13);
    press(s, Qt::Key_Left);
    press(s, Qt::Key_Right);
    QVERIFY(c13.hasFocus());
    const QImage framed = c13.grab().toImage();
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
    // The menu and the About box go on working from the keyboard: Tab and Shift+Tab go round
    // the buttons in their order, Space or Enter presses the focused one, Esc closes the box;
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
    for (std::size_t i = order.size(); i-- > 0;) {
        press(menu, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), order[i]);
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
