#include "app/forms/Design.h"
#include "app/menu/Form3.h"
#include "support/GameScreens.h"
#include "support/Script.h"

#include <QTest>

using namespace vemo;

namespace {

// Which of the prompts, the turns and the results show, by name.
QString shownLabels(const Game& g) {
    const ScreenState state = g.state();
    QStringList shown;
    for (const char* name : {"Label6", "Label7", "Label8", "Label9", "Label10", "Label11"})
        if (state.value(QLatin1String(name) + QStringLiteral(".visible")) == QLatin1String("yes"))
            shown << QLatin1String(name);
    return shown.join(u' ');
}

// The two fleets of most tests: cell 9 is row 1, column 3, so a swapped row and column shows.
const QList<int> fleet1{9, 10, 21};
const QList<int> fleet2{4, 17, 25};

// The two-player screen as the menu opens it, with scripted random numbers and no real ticks.
struct TwoPlayerGame : Game {
    TwoPlayerGame() : Game(Mode::twoPlayers) {}
    Form2& s{dynamic_cast<Form2&>(screen())};

    // "c4 p1": clicks on c4, then on p1.
    void click(const QString& cells) { play(*this, cells); }
    void left(const QList<int>& cells) {
        for (int n : cells)
            s.p_Click(n);
    }
    void right(const QList<int>& cells) {
        for (int n : cells)
            s.c_Click(n);
    }
    // Both fleets placed, each hidden at the concealment tick after its third ship, and the
    // victory watcher has enabled the control button.
    void fleets(const QList<int>& one = fleet1, const QList<int>& two = fleet2) {
        left(one);
        s.Timer2.fire();
        right(two);
        s.Timer2.fire();
        s.Timer1.fire();
    }
    void start(const QList<int>& one = fleet1, const QList<int>& two = fleet2) {
        fleets(one, two);
        s.Command1.click();
    }
    // Time passes: each timer ticks once.
    void ticks() { play(*this, QStringLiteral("Timer2 Timer1 Timer4")); }
    void looks(const QList<float>& rs) {
        for (float r : rs)
            t.random->numbers.push_back(r);
    }
};

// A game under way: each board shows a miss and both hit looks, and both last shots hit.
// Player 1 is to shoot.
void midGame(TwoPlayerGame& g) {
    g.start();
    g.looks({0.1f, 0.9f, 0.6f, 0.2f});
    g.click(QStringLiteral("c4 p1 c5 p9 c17 p10"));
}

} // namespace

class TwoPlayers : public QObject {
    Q_OBJECT

private slots:
    void loadStartsWithPlayerOnePlacing();
    void wholeGames_data();
    void wholeGames();
    void ignoredShotsKeepTheTurn_data();
    void ignoredShotsKeepTheTurn();
    void startHidesBothFleets();
    void fleetsHiddenOneTickAfterTheirThirdShip();
    void leftFleetHiddenEvenWhenPlayerTwoFinishedFirst();
    void concealmentRestsDuringAndAfterAGame_data();
    void concealmentRestsDuringAndAfterAGame();
    void placementRefused_data();
    void placementRefused();
    void eachCellClickMakesItsTwoTestsInOrder_data();
    void eachCellClickMakesItsTwoTestsInOrder();
    void controlButtonWaitsForTheWatcher();
    void bothCountersAtThreeOnOneTick();
    void stateTable_data();
    void stateTable();
    void winCountersLastOneVisit();
};

void TwoPlayers::loadStartsWithPlayerOnePlacing() {
    // Loading seeds the random source and sets every variable to 0 and both boards to water; the
    // labels keep their design texts and no prompt shows until the first status-display tick.
    TwoPlayerGame g;
    Form2& s = g.s;
    QCOMPARE(g.t.random->randomized, 1);
    QCOMPARE(g.t.random->taken, 0);
    const QString water = boardWith({});
    const QStringList loaded{"tah 0",
                             "vemo 0",
                             "vemo2 0",
                             "tzasah 0",
                             "zasah 0",
                             "zt 0",
                             "zp 0",
                             "vyhier 0",
                             "vyhier2 0",
                             "Command1.caption Štart",
                             "Command1.enabled no",
                             "p " + water,
                             "c " + water,
                             "Label1.caption 0",
                             "Label1.colour #000000",
                             "Label3.caption 0",
                             "Label3.colour #000000",
                             "Label14.caption Výhier: 0",
                             "Label15.caption Výhier: 0"};
    QCOMPARE(g.state().lines(loaded), loaded);
    QCOMPARE(shownLabels(g), QString());
    QCOMPARE(s.Label2.Caption(), QStringLiteral(":"));
    s.Timer4.fire();
    QCOMPARE(shownLabels(g), QStringLiteral("Label10"));
    QCOMPARE(s.Label10.Caption(), QStringLiteral("Umiestni vemo"));
}

void TwoPlayers::wholeGames_data() {
    QTest::addColumn<QList<int>>("one");  // player 1's ships, on the left board
    QTest::addColumn<QList<int>>("two");  // player 2's ships, on the right board
    QTest::addColumn<QString>("shots");   // cell:tile shown after it, players 1 and 2 in turn
    QTest::addColumn<QList<float>>("rs"); // the random number of each hit, in order
    QTest::addColumn<int>("winner");
    QTest::newRow("player 1 wins") << fleet1 << fleet2 << "c4:2 p1:o c5:o p9:3 c17:3 p2:o c25:2"
                                   << QList<float>{0.25f, 0.5f, 0.75f, 0.0f} << 1;
    QTest::newRow("player 2 wins, a fleet side by side in one row")
        << QList<int>{11, 12, 13} << QList<int>{1, 7, 19} << "c2:o p11:3 c7:2 p12:2 c3:o p13:3"
        << QList<float>{0.99f, 0.4999f, 0.01f, 0.5f} << 2;
}

void TwoPlayers::wholeGames() {
    // A game from placing to the win: shots alternate, a hit draws one number for its look
    // (below 0.5 lod2, else lod3) and a miss none, the score and turn show at the next
    // status-display tick, and the watcher ends the game at its first tick after the third hit.
    QFETCH(QList<int>, one);
    QFETCH(QList<int>, two);
    QFETCH(QString, shots);
    QFETCH(QList<float>, rs);
    QFETCH(int, winner);
    TwoPlayerGame g;
    Form2& s = g.s;
    g.start(one, two);
    QCOMPARE(s.Command1.Caption(), QStringLiteral("Koniec"));
    QCOMPARE(s.tah, 1);
    g.looks(rs);

    QString left = boardWith({}), right = boardWith({});
    for (int n : one)
        left[(n - 1) + (n - 1) / 5] = u'h';
    for (int n : two)
        right[(n - 1) + (n - 1) / 5] = u'h';
    QCOMPARE(g.board('p'), left);
    QCOMPARE(g.board('c'), right);

    int shooter = 1;
    int hits[3] = {0, 0, 0};
    std::uint32_t colour[3] = {0, 0, 0};
    const QStringList list = shots.split(u' ');
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString target = list[i].section(u':', 0, 0);
        const QChar shown = list[i].section(u':', 1, 1).at(0);
        QVERIFY(target.at(0) == QChar(shooter == 1 ? u'c' : u'p'));
        const int n = target.mid(1).toInt();
        const bool hit = shown != u'o';
        const int taken = g.t.random->taken;
        const QString scoreBefore = s.Label1.Caption() + s.Label3.Caption();

        g.click(target);

        (shooter == 1 ? right : left)[(n - 1) + (n - 1) / 5] = shown;
        QCOMPARE(g.board('p'), left);
        QCOMPARE(g.board('c'), right);
        hits[shooter] += hit ? 1 : 0;
        QCOMPARE(s.tzasah, hits[1]);
        QCOMPARE(s.zasah, hits[2]);
        QCOMPARE(shooter == 1 ? s.zt : s.zp, hit ? 1 : 0);
        QCOMPARE(g.t.random->taken, taken + (hit ? 1 : 0));
        colour[shooter] = hit ? 0x0000C0 : 0x000000;
        shooter = 3 - shooter;
        QCOMPARE(s.tah, shooter);

        // The labels trail the state until the status display ticks.
        QCOMPARE(s.Label1.Caption() + s.Label3.Caption(), scoreBefore);
        s.Timer4.fire();
        QCOMPARE(s.Label1.Caption(), QString::number(hits[1]));
        QCOMPARE(s.Label3.Caption(), QString::number(hits[2]));
        QCOMPARE(textColour(s.Label1), bgr(colour[1]));
        QCOMPARE(textColour(s.Label3), bgr(colour[2]));
        QCOMPARE(shownLabels(g),
                 shooter == 1 ? QStringLiteral("Label6") : QStringLiteral("Label9"));
        if (i + 1 < list.size()) {
            // Between shots the other timers tick and change nothing.
            const QStringList before = g.lines();
            g.ticks();
            QCOMPARE(g.lines(), before);
        }
    }
    QVERIFY(g.t.random->numbers.empty());

    // The winning shot passed the turn like any other; the watcher ends the game.
    QCOMPARE(s.tah, winner == 1 ? 2 : 1);
    QCOMPARE(s.Command1.Caption(), QStringLiteral("Koniec"));
    s.Timer1.fire();
    QCOMPARE(s.tah, 0);
    QCOMPARE(s.zt, 0);
    QCOMPARE(s.zp, 0);
    QCOMPARE(s.Command1.Caption(), QStringLiteral("Znova"));
    QVERIFY(s.Command1.isEnabled());
    QCOMPARE(s.vyhier, winner == 1 ? 1 : 0);
    QCOMPARE(s.vyhier2, winner == 2 ? 1 : 0);
    QCOMPARE(shownLabels(g),
             winner == 1 ? QStringLiteral("Label7 Label9") : QStringLiteral("Label6 Label8"));
    s.Timer4.fire();
    QCOMPARE(shownLabels(g), winner == 1 ? QStringLiteral("Label7") : QStringLiteral("Label8"));
    QCOMPARE(s.Label14.Caption(),
             winner == 1 ? QStringLiteral("Výhier: 1") : QStringLiteral("Výhier: 0"));
    QCOMPARE(s.Label15.Caption(),
             winner == 2 ? QStringLiteral("Výhier: 1") : QStringLiteral("Výhier: 0"));
    QCOMPARE(textColour(s.Label1), bgr(vemo::colour::black));
    QCOMPARE(textColour(s.Label3), bgr(vemo::colour::black));

    // The boards keep their look; the ships not hit are still hidden ships.
    QCOMPARE(g.board('p'), left);
    QCOMPARE(g.board('c'), right);
    QVERIFY((winner == 1 ? left : right).contains(u'h'));

    // From now on no click on any cell and no tick changes anything.
    g.looks({0.3f, 0.3f, 0.3f});
    const QStringList over = g.lines();
    for (int n = 1; n <= Board::cells; ++n) {
        s.p_Click(n);
        s.c_Click(n);
    }
    g.ticks();
    g.ticks();
    QCOMPARE(g.lines(), over);
    QCOMPARE(g.t.random->taken, int(rs.size()));
}

void TwoPlayers::ignoredShotsKeepTheTurn_data() {
    QTest::addColumn<int>("turn");
    QTest::addColumn<QString>("target");
    QTest::newRow("1: right lod2") << 1 << "c4";
    QTest::newRow("1: right lod3") << 1 << "c17";
    QTest::newRow("1: right vedla") << 1 << "c5";
    QTest::newRow("1: own board, water") << 1 << "p3";
    QTest::newRow("1: own board, hidden ship") << 1 << "p21";
    QTest::newRow("1: own board, vedla") << 1 << "p1";
    QTest::newRow("1: own board, lod3") << 1 << "p9";
    QTest::newRow("2: left vedla") << 2 << "p1";
    QTest::newRow("2: left lod3") << 2 << "p9";
    QTest::newRow("2: left lod2") << 2 << "p10";
    QTest::newRow("2: own board, water") << 2 << "c7";
    QTest::newRow("2: own board, hidden ship") << 2 << "c25";
    QTest::newRow("2: own board, lod2") << 2 << "c4";
    QTest::newRow("2: own board, vedla") << 2 << "c6";
}

void TwoPlayers::ignoredShotsKeepTheTurn() {
    // A click on a cell already shot, or on the board of the player on turn, changes nothing:
    // the turn, the counters, the flags (and so the score's colour) stay; no number is drawn.
    QFETCH(int, turn);
    QFETCH(QString, target);
    TwoPlayerGame g;
    midGame(g);
    if (turn == 2)
        g.click(QStringLiteral("c6"));
    QCOMPARE(g.s.tah, turn);
    g.s.Timer4.fire();
    const QStringList before = g.lines();
    // A spare number, so that a wrong draw fails the comparison below instead of aborting.
    g.looks({0.3f});
    const int taken = g.t.random->taken;
    g.click(target);
    g.s.Timer4.fire();
    QCOMPARE(g.lines(), before);
    QCOMPARE(g.t.random->taken, taken);
}

void TwoPlayers::startHidesBothFleets() {
    // "Štart" pressed between the watcher's tick and the concealment tick: both fleets go into
    // the game hidden all the same, and a shot at a ship is a hit.
    TwoPlayerGame g;
    Form2& s = g.s;
    g.left(fleet1);
    g.right(fleet2);
    s.Timer1.fire();
    s.Command1.click();
    QCOMPARE(g.board('p'), boardWith({{9, 'h'}, {10, 'h'}, {21, 'h'}}));
    QCOMPARE(g.board('c'), boardWith({{4, 'h'}, {17, 'h'}, {25, 'h'}}));

    g.looks({0.2f});
    g.click(QStringLiteral("c17"));
    QCOMPARE(s.tah, 2);
    QCOMPARE(s.tzasah, 1);
    QCOMPARE(s.zt, 1);
    g.looks({0.7f});
    g.click(QStringLiteral("p9"));
    QCOMPARE(s.tah, 1);
    QCOMPARE(s.zasah, 1);
}

void TwoPlayers::fleetsHiddenOneTickAfterTheirThirdShip() {
    // A fleet shows while it is placed; the first concealment tick after its third ship turns
    // its ships, and nothing else, into hidden ships.
    TwoPlayerGame g;
    Form2& s = g.s;
    g.click(QStringLiteral("p9"));
    s.Timer2.fire();
    g.click(QStringLiteral("p10"));
    s.Timer2.fire();
    QCOMPARE(g.board('p'), boardWith({{9, 'S'}, {10, 'S'}}));
    g.click(QStringLiteral("p21"));
    QCOMPARE(g.board('p'), boardWith({{9, 'S'}, {10, 'S'}, {21, 'S'}}));
    s.Timer2.fire();
    QCOMPARE(g.board('p'), boardWith({{9, 'h'}, {10, 'h'}, {21, 'h'}}));
    QCOMPARE(g.board('c'), boardWith({}));

    g.click(QStringLiteral("c4"));
    s.Timer2.fire();
    g.click(QStringLiteral("c17"));
    s.Timer2.fire();
    QCOMPARE(g.board('c'), boardWith({{4, 'S'}, {17, 'S'}}));
    g.click(QStringLiteral("c25"));
    QCOMPARE(g.board('c'), boardWith({{4, 'S'}, {17, 'S'}, {25, 'S'}}));
    s.Timer2.fire();
    QCOMPARE(g.board('c'), boardWith({{4, 'h'}, {17, 'h'}, {25, 'h'}}));
    QCOMPARE(g.board('p'), boardWith({{9, 'h'}, {10, 'h'}, {21, 'h'}}));
}

void TwoPlayers::leftFleetHiddenEvenWhenPlayerTwoFinishedFirst() {
    // If no concealment tick came between the two third ships, the next tick hides both
    // fleets: player 1's ships do not go into the game visible.
    TwoPlayerGame g;
    Form2& s = g.s;
    g.left(fleet1);
    g.right(fleet2);
    QCOMPARE(g.board('p'), boardWith({{9, 'S'}, {10, 'S'}, {21, 'S'}}));
    s.Timer2.fire();
    QCOMPARE(g.board('p'), boardWith({{9, 'h'}, {10, 'h'}, {21, 'h'}}));
    QCOMPARE(g.board('c'), boardWith({{4, 'h'}, {17, 'h'}, {25, 'h'}}));
}

void TwoPlayers::concealmentRestsDuringAndAfterAGame_data() {
    QTest::addColumn<QString>("caption");
    QTest::newRow("Koniec") << "Koniec";
    QTest::newRow("Znova") << "Znova";
}

void TwoPlayers::concealmentRestsDuringAndAfterAGame() {
    // While the caption is "Koniec" or "Znova" the concealment timer changes nothing: the
    // ships not hit stay hidden.
    QFETCH(QString, caption);
    TwoPlayerGame g;
    Form2& s = g.s;
    g.left(fleet1);
    s.Timer2.fire();
    g.right(fleet2);
    s.Timer1.fire();
    s.Command1.click();
    if (caption == QStringLiteral("Znova")) {
        g.looks({0.1f, 0.2f, 0.3f});
        g.click(QStringLiteral("c7 p9 c8 p10 c11 p21"));
        s.Timer1.fire();
    }
    QCOMPARE(s.Command1.Caption(), caption);
    const QStringList before = g.lines();
    for (int i = 0; i < 3; ++i)
        s.Timer2.fire();
    QCOMPARE(g.lines(), before);
    for (int n : fleet2)
        QVERIFY(QStringLiteral("h23").contains(g.board('c').at((n - 1) + (n - 1) / 5)));
}

void TwoPlayers::placementRefused_data() {
    QTest::addColumn<int>("ships1");  // player 1's ships placed first: p9, p10, p21 in turn
    QTest::addColumn<int>("ships2");  // then player 2's: c4, c17, c25
    QTest::addColumn<bool>("hidden"); // a concealment tick after the placing
    QTest::addColumn<QString>("target");
    QTest::newRow("player 2 before player 1 starts") << 0 << 0 << false << "c9";
    QTest::newRow("player 2 before player 1 has three") << 2 << 0 << true << "c9";
    QTest::newRow("player 1 on own ship") << 2 << 0 << false << "p10";
    QTest::newRow("player 1's fourth ship, fleet visible") << 3 << 0 << false << "p4";
    QTest::newRow("player 1's fourth ship, fleet hidden") << 3 << 0 << true << "p4";
    QTest::newRow("player 1 on own hidden ship") << 3 << 1 << true << "p9";
    QTest::newRow("player 1 while player 2 places") << 3 << 2 << true << "p5";
    QTest::newRow("player 2 on own ship") << 3 << 2 << false << "c17";
    QTest::newRow("player 2's fourth ship") << 3 << 3 << false << "c5";
    QTest::newRow("player 2's fourth ship, fleet hidden") << 3 << 3 << true << "c5";
}

void TwoPlayers::placementRefused() {
    // Placing follows its order: player 1's three ships first, then player 2's, each on water.
    // A click out of order, on a ship, or beyond the third ship changes nothing.
    QFETCH(int, ships1);
    QFETCH(int, ships2);
    QFETCH(bool, hidden);
    QFETCH(QString, target);
    TwoPlayerGame g;
    g.left(fleet1.first(ships1));
    g.right(fleet2.first(ships2));
    if (hidden)
        g.s.Timer2.fire();
    QCOMPARE(g.s.vemo, ships1);
    QCOMPARE(g.s.vemo2, ships2);
    const QStringList before = g.lines();
    g.click(target);
    QCOMPARE(g.lines(), before);
}

void TwoPlayers::eachCellClickMakesItsTwoTestsInOrder_data() {
    // Left board: placement first, then player 2's shot; right board: player 1's shot first,
    // then player 2's placement. The two tests of a handler never hold together, so the rows
    // are the states at their edges, set directly: one test holds and the other nearly does.
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("tah");
    QTest::addColumn<int>("vemo");
    QTest::addColumn<int>("vemo2");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("after"); // the cell's letter, then tah vemo vemo2
    QTest::newRow("left, player 2 on turn, two ships: a ship") << "Koniec" << 2 << 2 << 3 << "p9"
                                                               << "S 2 3 3";
    QTest::newRow("left, player 2 on turn, three ships: a miss") << "Koniec" << 2 << 3 << 3 << "p9"
                                                                 << "o 1 3 3";
    QTest::newRow("left, nobody on turn, three ships: nothing") << "Štart" << 0 << 3 << 2 << "p9"
                                                                << ". 0 3 2";
    QTest::newRow("right, player 1 on turn, Štart: a ship") << "Štart" << 1 << 3 << 2 << "c9"
                                                            << "S 1 3 3";
    QTest::newRow("right, player 1 on turn, Koniec, two ships: a miss")
        << "Koniec" << 1 << 3 << 2 << "c9"
        << "o 2 3 2";
    QTest::newRow("right, player 2 on turn, Koniec, two ships: nothing")
        << "Koniec" << 2 << 3 << 2 << "c9"
        << ". 2 3 2";
}

void TwoPlayers::eachCellClickMakesItsTwoTestsInOrder() {
    // A cell's click makes the first test and, only when it fails, the second.
    QFETCH(QString, caption);
    QFETCH(int, tah);
    QFETCH(int, vemo);
    QFETCH(int, vemo2);
    QFETCH(QString, target);
    QFETCH(QString, after);
    TwoPlayerGame g;
    Form2& s = g.s;
    s.Command1.setCaption(caption);
    s.tah = tah;
    s.vemo = vemo;
    s.vemo2 = vemo2;
    g.click(target);
    const int n = target.mid(1).toInt();
    const Cell& cell = g.cell(target.at(0).toLatin1(), n);
    QCOMPARE(QStringLiteral("%1 %2 %3 %4")
                 .arg(QLatin1Char(tileLetter(s.tiles, cell.tile())))
                 .arg(int{s.tah})
                 .arg(int{s.vemo})
                 .arg(int{s.vemo2}),
             after);
    QCOMPARE(s.Command1.Caption(), caption);
}

void TwoPlayers::controlButtonWaitsForTheWatcher() {
    // The control button is disabled until both fleets are complete and the victory watcher has
    // ticked; a click on it while disabled does nothing. "Štart" gives player 1 the first shot.
    TwoPlayerGame g;
    Form2& s = g.s;
    s.Command1.click();
    g.left(fleet1);
    g.ticks();
    QVERIFY(!s.Command1.isEnabled());
    g.right(fleet2.first(2));
    g.ticks();
    QVERIFY(!s.Command1.isEnabled());
    g.click(QStringLiteral("c25"));
    s.Command1.click();
    QCOMPARE(s.Command1.Caption(), QStringLiteral("Štart"));
    QCOMPARE(s.tah, 0);
    s.Timer1.fire();
    QVERIFY(s.Command1.isEnabled());
    s.Command1.click();
    QCOMPARE(s.Command1.Caption(), QStringLiteral("Koniec"));
    QVERIFY(s.Command1.isEnabled());
    QCOMPARE(s.tah, 1);
}

void TwoPlayers::bothCountersAtThreeOnOneTick() {
    // Player 2 hits the last ship before the watcher's tick after player 1's third hit: only
    // player 2's win is counted, and both result labels show until "Znova" hides them.
    TwoPlayerGame g;
    Form2& s = g.s;
    g.start();
    g.looks({0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f});
    g.click(QStringLiteral("c4 p9 c17 p10 c25 p21"));
    QCOMPARE(s.tzasah, 3);
    QCOMPARE(s.zasah, 3);
    s.Timer1.fire();
    s.Timer1.fire();
    s.Timer4.fire();
    QCOMPARE(s.vyhier, 0);
    QCOMPARE(s.vyhier2, 1);
    QCOMPARE(shownLabels(g), QStringLiteral("Label7 Label8"));
    QCOMPARE(s.Label14.Caption(), QStringLiteral("Výhier: 0"));
    QCOMPARE(s.Label15.Caption(), QStringLiteral("Výhier: 1"));
    QCOMPARE(s.Command1.Caption(), QStringLiteral("Znova"));
    s.Command1.click();
    QCOMPARE(shownLabels(g), QString());
}

namespace {

enum class Phase { P1Places, P2Places, FleetsReady, P1Shoots, P2Shoots, P1Won, P2Won };

void reach(TwoPlayerGame& g, Phase phase, int ships) {
    switch (phase) {
    case Phase::P1Places:
        g.left(fleet1.first(ships));
        break;
    case Phase::P2Places:
        g.left(fleet1);
        g.s.Timer2.fire();
        g.right(fleet2.first(ships));
        break;
    case Phase::FleetsReady:
        g.fleets();
        break;
    case Phase::P1Shoots:
        g.start();
        break;
    case Phase::P2Shoots:
        g.start();
        g.click(QStringLiteral("c1"));
        break;
    case Phase::P1Won:
    case Phase::P2Won:
        g.start();
        g.looks({0.3f, 0.3f, 0.3f});
        g.click(phase == Phase::P1Won ? QStringLiteral("c4 p1 c17 p2 c25")
                                      : QStringLiteral("c1 p9 c2 p10 c3 p21"));
        g.s.Timer1.fire();
        break;
    }
}

} // namespace

void TwoPlayers::stateTable_data() {
    QTest::addColumn<int>("phase");
    QTest::addColumn<int>("ships"); // ships placed by the player who is placing
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("tah");
    QTest::addColumn<QString>("shown");
    const auto row = [](const char* name, Phase phase, int ships, const char* button, int tah,
                        const char* shown) {
        QTest::newRow(name) << int(phase) << ships << QString::fromUtf8(button) << tah
                            << QString::fromLatin1(shown);
    };
    row("player 1 places, none yet", Phase::P1Places, 0, "Štart disabled", 0, "Label10");
    row("player 1 places, two ships", Phase::P1Places, 2, "Štart disabled", 0, "Label10");
    row("player 2 places, none yet", Phase::P2Places, 0, "Štart disabled", 0, "Label11");
    row("player 2 places, two ships", Phase::P2Places, 2, "Štart disabled", 0, "Label11");
    row("fleets ready", Phase::FleetsReady, 3, "Štart", 0, "");
    row("player 1 to shoot", Phase::P1Shoots, 3, "Koniec", 1, "Label6");
    row("player 2 to shoot", Phase::P2Shoots, 3, "Koniec", 2, "Label9");
    row("player 1 won", Phase::P1Won, 3, "Znova", 0, "Label7");
    row("player 2 won", Phase::P2Won, 3, "Znova", 0, "Label8");
}

void TwoPlayers::stateTable() {
    // Each state of the screen shows its button and exactly its labels at the status tick:
    // "Na ťahu" on the side on turn, "Umiestni vemo" on the side placing, the result.
    QFETCH(int, phase);
    QFETCH(int, ships);
    QFETCH(QString, button);
    QFETCH(int, tah);
    QFETCH(QString, shown);
    TwoPlayerGame g;
    reach(g, Phase(phase), ships);
    g.s.Timer4.fire();
    QCOMPARE(g.s.Command1.Caption() + (g.s.Command1.isEnabled() ? "" : " disabled"), button);
    QCOMPARE(g.s.tah, tah);
    QCOMPARE(shownLabels(g), shown);
}

void TwoPlayers::winCountersLastOneVisit() {
    // The wins count the games of one visit: "Menu" and the menu's "Hráč vs. hráč" load the
    // screen anew, with both counts at 0.
    TestRuntime t;
    t.runtime.Show<Form3>().Command2.click();
    auto* first = t.runtime.loaded<Form2>();
    QVERIFY(first);
    first->vyhier = 3;
    first->vyhier2 = 4;
    first->Command2.click();
    t.runtime.loaded<Form3>()->Command2.click();
    auto* second = t.runtime.loaded<Form2>();
    QVERIFY(second);
    QCOMPARE(second->vyhier, 0);
    QCOMPARE(second->vyhier2, 0);
    second->Timer4.fire();
    QCOMPARE(second->Label14.Caption(), QStringLiteral("Výhier: 0"));
    QCOMPARE(second->Label15.Caption(), QStringLiteral("Výhier: 0"));
    QCOMPARE(t.random->randomized, 2);
}

QTEST_MAIN(TwoPlayers)
#include "test_two_players.moc"
