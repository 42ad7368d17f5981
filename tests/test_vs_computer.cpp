#include "app/forms/Design.h"
#include "support/GameScreens.h"
#include "vs_computer/Form1.h"

#include <QTest>

#include <cmath>
#include <initializer_list>
#include <optional>
#include <random>
#include <vector>

using namespace vemo;

namespace {

// Draws for the look of a hit: below 0.5 the first look, from 0.5 up the second.
constexpr float firstLook = 0.25f;
constexpr float secondLook = 0.75f;
constexpr std::uint32_t darkRed = 0x0000C0;
constexpr std::uint32_t black = 0x000000;

// The player's fleet and the computer's: no two cells are mirrors across the diagonal, so a
// swapped row and column lands off the fleet.
constexpr std::initializer_list<int> playerFleet = {2, 9, 23};
constexpr std::initializer_list<int> computerFleet = {4, 12, 20};

// The smallest and the largest single-precision r in [0, 1) whose draw floor(25 r) is n.
float lowestDrawing(int n) {
    float r = static_cast<float>(n / 25.0);
    while (static_cast<double>(r) * 25 < n)
        r = std::nextafter(r, 1.0f);
    while (r > 0 && static_cast<double>(std::nextafter(r, 0.0f)) * 25 >= n)
        r = std::nextafter(r, 0.0f);
    return r;
}
float highestDrawing(int n) {
    return n == 24 ? std::nextafter(1.0f, 0.0f) : std::nextafter(lowestDrawing(n + 1), 0.0f);
}

// Both edges of every draw n from 0 to 24, each addressing cell n + 1.
void addDrawRows() {
    QTest::addColumn<float>("r");
    QTest::addColumn<int>("cell");
    for (int n = 0; n < 25; ++n) {
        QTest::newRow(qPrintable(QStringLiteral("n %1, lowest r").arg(n)))
            << lowestDrawing(n) << n + 1;
        QTest::newRow(qPrintable(QStringLiteral("n %1, highest r").arg(n)))
            << highestDrawing(n) << n + 1;
    }
}

// The cells whose tile differs between two pictures of a board.
std::vector<int> changedCells(const std::vector<const Tile*>& before,
                              const std::vector<const Tile*>& after) {
    std::vector<int> changed;
    for (int n = 1; n <= Board::cells; ++n)
        if (before[n - 1] != after[n - 1])
            changed.push_back(n);
    return changed;
}

// Form1 loaded by a test run time: the test fires every tick and feeds every random number.
struct Screen : Game {
    Form1& f{dynamic_cast<Form1&>(screen())};
    ScriptedRandom& random{Game::random()};

    Screen() : Game(Mode::vsComputer) {}

    std::vector<const Tile*> tilesOf(char board) const {
        std::vector<const Tile*> shown;
        for (int n = 1; n <= Board::cells; ++n)
            shown.push_back(cell(board, n).tile());
        return shown;
    }
    int count(char board, const Tile& tile) const {
        int k = 0;
        for (int n = 1; n <= Board::cells; ++n)
            k += cell(board, n).shows(tile) ? 1 : 0;
        return k;
    }
    int hits(char board) const { return count(board, f.tiles.lod2) + count(board, f.tiles.lod3); }
    bool shot(const Cell& cell) const {
        return cell.shows(f.tiles.vedla) || cell.shows(f.tiles.lod2) || cell.shows(f.tiles.lod3);
    }

    // The watcher's and the display's ticks, as they follow any event.
    void tick() {
        f.Timer1.fire();
        f.Timer4.fire();
    }
    void place(std::initializer_list<int> cells) {
        for (int n : cells)
            f.p_Click(n);
        tick();
    }
    // "Štart", then the three placing ticks of the computer's fleet and the tick that ends them.
    void start(std::initializer_list<int> hidden = computerFleet) {
        f.Command1.click();
        random.feedCells(hidden);
        for (int i = 0; i < 4; ++i)
            f.Timer3.fire();
        tick();
    }
    // A player's shot; look is the draw for the look of a hit.
    void playerShoots(int n, std::optional<float> look = {}) {
        if (look)
            random.feed({*look});
        f.c_Click(n);
        tick();
    }
    void computerShoots(std::initializer_list<int> draws, std::optional<float> look = {}) {
        random.feedCells(draws);
        if (look)
            random.feed({*look});
        f.Timer2.fire();
        tick();
    }
    // A game that is ready to be played: both fleets in place, the player to shoot.
    void readyToShoot() {
        place(playerFleet);
        start();
    }
};

} // namespace

class VsComputer : public QObject {
    Q_OBJECT

private slots:
    // Whole games.
    void playerWins();
    void computerWins();
    void bothFleetsSunkByOneWatcherTick();
    void koniecWhileTheFleetIsBeingHidden();
    void controlButtonRunsOneBranchPerClick();
    void randomGames_data();
    void randomGames();

    // The computer hides its fleet.
    void fleetIsHiddenOneShipPerTick();
    void placementDrawAddressesItsCell_data();
    void placementDrawAddressesItsCell();
    void placementRedrawsAnythingButWater_data();
    void placementRedrawsAnythingButWater();
    void shotRightAfterStartIsAMiss();

    // The computer shoots.
    void computerHitOrMiss_data();
    void computerHitOrMiss();
    void shooterDrawAddressesItsCell_data();
    void shooterDrawAddressesItsCell();
    void shooterRedrawsShotCells_data();
    void shooterRedrawsShotCells();
    void shooterIdlesWhenItsGuardFails_data();
    void shooterIdlesWhenItsGuardFails();
    void noTickLoopsWithoutACellToTake();

    // The player's clicks.
    void placementRules();
    void rightBoardClicksThatDoNothing_data();
    void rightBoardClicksThatDoNothing();

    // The status display.
    void openingState();
    void scoreColoursFollowTheLastShot();
    void turnAndPromptLabels();
};

void VsComputer::playerWins() {
    // The player hits all three hidden ships: the computer answers every shot but the winning
    // one, and the next watcher tick counts the win and ends the game.
    Screen s;
    s.readyToShoot();
    s.playerShoots(1);
    s.computerShoots({1});
    s.playerShoots(4, secondLook);
    s.computerShoots({9}, firstLook);
    s.playerShoots(12, firstLook);
    s.computerShoots({3});
    QCOMPARE(s.f.tah, 1);
    s.random.feed({secondLook});
    s.f.c_Click(20);
    QCOMPARE(s.f.tzasah, 3);
    QCOMPARE(s.f.tah, 2);
    // The shooter's tick may come before the watcher's: it must not answer.
    const auto left = s.tilesOf('p');
    s.f.Timer2.fire();
    QCOMPARE(s.random.taken, 3 + 3 + 4);
    QCOMPARE(s.tilesOf('p'), left);
    QCOMPARE(s.f.tah, 2);

    s.tick();
    // The watcher ends the game: the win counted and shown, the turn labels gone, the boards
    // as the game left them.
    const QStringList won{"vyhier 1",
                          "vyhier2 0",
                          "tah 0",
                          "zt 0",
                          "Command1.caption Znova",
                          "Command1.enabled yes",
                          "Timer2.enabled no",
                          "Label7.visible yes",
                          "Label8.visible no",
                          "Label10.visible no",
                          "Label9.visible no",
                          "Label13.caption Výhier: 1",
                          "Label14.caption Výhier: 0",
                          "Label1.caption 3",
                          "Label3.caption 1",
                          "c4 3",
                          "c12 2",
                          "c20 3",
                          "c1 o",
                          "p9 2",
                          "p2 S"};
    QCOMPARE(s.state().lines(won), won);
    QVERIFY(s.random.numbers.empty());
}

void VsComputer::computerWins() {
    // The computer hits all three of the player's ships; its unhit ships stay hidden.
    Screen s;
    s.readyToShoot();
    s.playerShoots(4, firstLook);
    s.computerShoots({2}, secondLook);
    s.playerShoots(5);
    s.computerShoots({23}, firstLook);
    s.playerShoots(6);
    QCOMPARE(s.f.zasah, 2);
    s.random.feedCells({9});
    s.random.feed({secondLook});
    s.f.Timer2.fire();
    QCOMPARE(s.f.zasah, 3);
    QCOMPARE(s.f.Command1.Caption(), QStringLiteral("Koniec"));
    s.tick();
    const QStringList lost{"vyhier2 1",
                           "vyhier 0",
                           "Command1.caption Znova",
                           "Command1.enabled yes",
                           "Timer2.enabled no",
                           "Label8.visible yes",
                           "Label7.visible no",
                           "Label14.caption Výhier: 1",
                           "Label13.caption Výhier: 0",
                           "Label3.caption 3",
                           "Label3.colour #000000",
                           "c12 h",
                           "c20 h",
                           "c4 2"};
    QCOMPARE(s.state().lines(lost), lost);
    // No shot is taken once the game is won.
    s.f.c_Click(12);
    QVERIFY(s.cell('c', 12).shows(s.f.tiles.pclod));
    QVERIFY(s.random.numbers.empty());
}

void VsComputer::bothFleetsSunkByOneWatcherTick() {
    // The computer's third hit and then the player's third hit before the watcher ticks: only
    // the computer's win is counted, and both results stay shown until "Znova".
    Screen s;
    s.readyToShoot();
    s.playerShoots(4, firstLook);
    s.computerShoots({2}, firstLook);
    s.playerShoots(12, firstLook);
    s.computerShoots({9}, firstLook);
    s.playerShoots(1);
    s.random.feedCells({23});
    s.random.feed({firstLook});
    s.f.Timer2.fire();
    QCOMPARE(s.f.zasah, 3);
    QCOMPARE(s.f.tah, 1);
    s.random.feed({firstLook});
    s.f.c_Click(20);
    QCOMPARE(s.f.tzasah, 3);
    for (int i = 0; i < 5; ++i)
        s.tick();
    QCOMPARE(s.f.vyhier2, 1);
    QCOMPARE(s.f.vyhier, 0);
    QVERIFY(s.f.Label8.isVisible());
    QVERIFY(s.f.Label7.isVisible());
    QCOMPARE(s.f.Label13.Caption(), QStringLiteral("Výhier: 0"));
    QCOMPARE(s.f.Label14.Caption(), QStringLiteral("Výhier: 1"));
    s.f.Command1.click();
    QVERIFY(!s.f.Label8.isVisible());
    QVERIFY(!s.f.Label7.isVisible());
}

void VsComputer::koniecWhileTheFleetIsBeingHidden() {
    // "Koniec" before the computer has hidden its third ship also ends the placement, so the
    // next game has exactly three computer ships again.
    Screen s;
    s.place(playerFleet);
    s.f.Command1.click();
    QVERIFY(s.f.Timer3.enabledForTesting());
    s.random.feedCells({6});
    s.f.Timer3.fire();
    QCOMPARE(s.f.plod, 1);
    s.f.Command1.click();
    QVERIFY(!s.f.Timer3.enabledForTesting());
    QVERIFY(!s.f.Timer2.enabledForTesting());
    QCOMPARE(s.count('c', s.f.tiles.voda), 25);

    s.place(playerFleet);
    s.f.Command1.click();
    QVERIFY(s.f.Timer3.enabledForTesting());
    QCOMPARE(s.f.plod, 0);
    s.random.feedCells({11, 16, 21});
    for (int i = 0; i < 4; ++i)
        s.f.Timer3.fire();
    QVERIFY(!s.f.Timer3.enabledForTesting());
    QCOMPARE(s.count('c', s.f.tiles.pclod), 3);
    QVERIFY(s.cell('c', 11).shows(s.f.tiles.pclod));
    QVERIFY(s.cell('c', 16).shows(s.f.tiles.pclod));
    QVERIFY(s.cell('c', 21).shows(s.f.tiles.pclod));
}

void VsComputer::controlButtonRunsOneBranchPerClick() {
    // The caption is tested against "Štart", "Koniec", "Znova" in turn and the first that
    // matches decides: a branch that sets the caption of a later test does not run that one too.
    Screen s;
    s.place(playerFleet);
    s.f.Command1.click();
    QCOMPARE(s.f.Command1.Caption(), QStringLiteral("Koniec"));
    QCOMPARE(s.f.tah, 1);
    QVERIFY(s.f.Command1.isEnabled());
    QVERIFY(s.f.Timer2.enabledForTesting());
    QVERIFY(s.f.Timer3.enabledForTesting());
    QCOMPARE(s.count('p', s.f.tiles.lod1), 3);
    s.f.Command1.click();
    QCOMPARE(s.f.Command1.Caption(), QStringLiteral("Štart"));
    QCOMPARE(s.f.tah, 0);
}

void VsComputer::randomGames_data() {
    QTest::addColumn<unsigned>("seed");
    for (unsigned seed : {1u, 7u, 42u, 1234u, 99991u})
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

void VsComputer::randomGames() {
    // Games on pseudo-random draws, the player shooting at random and at times before the
    // fleet is hidden: every computer shot takes one cell not shot before, the computer needs
    // at most 25, each fleet has three ships, and each game is counted once for its winner.
    QFETCH(unsigned, seed);
    Screen s;
    std::mt19937 engine(seed);
    for (int i = 0; i < 5000; ++i)
        s.random.feed({static_cast<float>(engine() >> 8) * 0x1p-24f});
    std::mt19937 player(seed + 1);
    const auto pick = [&player](int cells) { return static_cast<int>(player() % cells) + 1; };

    for (int game = 1; game <= 6; ++game) {
        while (s.f.vemo < 3)
            s.f.p_Click(pick(25));
        s.tick();
        s.f.Command1.click();
        int computerShots = 0;
        while (s.f.Command1.Caption() == QStringLiteral("Koniec")) {
            if (s.f.Timer3.enabledForTesting())
                s.f.Timer3.fire();
            if (s.f.tah == 1) {
                int n = pick(25);
                while (s.shot(s.cell('c', n)))
                    n = n % 25 + 1;
                s.f.c_Click(n);
                QCOMPARE(s.f.tah, 2);
            }
            const auto before = s.tilesOf('p');
            const bool answers = s.f.tah == 2 && s.f.tzasah < 3;
            s.f.Timer2.fire();
            const auto changed = changedCells(before, s.tilesOf('p'));
            if (answers) {
                ++computerShots;
                QCOMPARE(changed.size(), std::size_t(1));
                const Tile* was = before[changed[0] - 1];
                QVERIFY(was == &s.f.tiles.voda || was == &s.f.tiles.lod1);
                QVERIFY(s.shot(s.cell('p', changed[0])));
                QCOMPARE(s.f.tah, 1);
            } else {
                QVERIFY(changed.empty());
            }
            s.tick();
        }
        QVERIFY(computerShots <= 25);
        QCOMPARE(s.count('c', s.f.tiles.pclod) + s.hits('c'), 3);
        QCOMPARE(s.f.plod, 3);
        QCOMPARE(s.f.vyhier + s.f.vyhier2, game);
        QCOMPARE(s.f.Label8.isVisible(), s.f.zasah == 3);
        QCOMPARE(s.f.Label7.isVisible(), s.f.tzasah == 3);
        QCOMPARE(s.hits('p'), s.f.zasah);
        QCOMPARE(s.hits('c'), s.f.tzasah);
        s.f.Command1.click();
        if (s.f.Timer3.enabledForTesting())
            s.f.Timer3.fire();
    }
}

void VsComputer::fleetIsHiddenOneShipPerTick() {
    // After "Štart" each of the first three placing ticks hides one ship; the fourth switches
    // the placement off without a draw. Placing touches nothing but the right board.
    Screen s;
    s.place(playerFleet);
    s.f.Command1.click();
    QCOMPARE(s.f.plod, 0);
    const auto left = s.tilesOf('p');
    s.random.feedCells({12, 4, 20});
    for (int k = 1; k <= 3; ++k) {
        s.f.Timer3.fire();
        QCOMPARE(s.f.plod, k);
        QCOMPARE(s.count('c', s.f.tiles.pclod), k);
        QCOMPARE(s.random.taken, k);
        QVERIFY(s.f.Timer3.enabledForTesting());
    }
    s.f.Timer3.fire();
    QVERIFY(!s.f.Timer3.enabledForTesting());
    QCOMPARE(s.f.plod, 3);
    QCOMPARE(s.random.taken, 3);
    QCOMPARE(s.count('c', s.f.tiles.pclod), 3);
    QCOMPARE(s.count('c', s.f.tiles.voda), 22);
    QCOMPARE(s.tilesOf('p'), left);
    QCOMPARE(s.f.tah, 1);
    QCOMPARE(s.f.zasah + s.f.tzasah, 0);
    QCOMPARE(s.f.Command1.Caption(), QStringLiteral("Koniec"));
    // The hidden ships cannot be told from water.
    int aWaterCell = 1;
    while (!s.cell('c', aWaterCell).shows(s.f.tiles.voda))
        ++aWaterCell;
    const QImage water = s.cell('c', aWaterCell).grab().toImage();
    for (int n = 1; n <= Board::cells; ++n)
        QCOMPARE(s.cell('c', n).grab().toImage(), water);
    // A tick that finds plod outside 0 to 2 only switches the placement off.
    s.f.Timer3.setEnabled(true);
    s.f.plod = 7;
    s.f.Timer3.fire();
    QVERIFY(!s.f.Timer3.enabledForTesting());
    QCOMPARE(s.f.plod, 7);
    QCOMPARE(s.random.taken, 3);
}

void VsComputer::placementDrawAddressesItsCell_data() {
    addDrawRows();
}

void VsComputer::placementDrawAddressesItsCell() {
    // A placing draw r hides the ship on cell floor(25 r) + 1 of the right board and on no other.
    QFETCH(float, r);
    QFETCH(int, cell);
    Screen s;
    s.place(playerFleet);
    s.f.Command1.click();
    s.random.feed({r});
    s.f.Timer3.fire();
    QVERIFY(s.cell('c', cell).shows(s.f.tiles.pclod));
    QCOMPARE(s.count('c', s.f.tiles.voda), 24);
    QCOMPARE(s.count('p', s.f.tiles.lod1), 3);
}

void VsComputer::placementRedrawsAnythingButWater_data() {
    QTest::addColumn<QString>("tile");
    QTest::newRow("hidden ship") << "pclod";
    QTest::newRow("miss") << "vedla";
    QTest::newRow("hit, first look") << "lod2";
    QTest::newRow("hit, second look") << "lod3";
}

void VsComputer::placementRedrawsAnythingButWater() {
    // A placing draw that lands on a hidden ship or on a cell the player has already shot is
    // drawn again within the same tick, so the tick still hides one ship, on water.
    QFETCH(QString, tile);
    Screen s;
    s.place(playerFleet);
    s.f.Command1.click();
    if (tile == QStringLiteral("vedla")) {
        s.playerShoots(9);
    } else {
        s.random.feedCells({9});
        s.f.Timer3.fire();
        if (tile != QStringLiteral("pclod"))
            s.playerShoots(9, tile == QStringLiteral("lod2") ? firstLook : secondLook);
    }
    if (s.f.tah == 2)
        s.computerShoots({1});
    QCOMPARE(QString::fromLatin1(s.cell('c', 9).tile()->name()), tile);
    const int plod = s.f.plod;
    const int taken = s.random.taken;
    s.random.feedCells({9, 9, 17});
    s.f.Timer3.fire();
    QCOMPARE(s.random.taken, taken + 3);
    QCOMPARE(s.f.plod, plod + 1);
    QCOMPARE(QString::fromLatin1(s.cell('c', 9).tile()->name()), tile);
    QVERIFY(s.cell('c', 17).shows(s.f.tiles.pclod));
    QCOMPARE(s.count('c', s.f.tiles.voda), 23);
}

void VsComputer::shotRightAfterStartIsAMiss() {
    // The player may shoot as soon as "Štart" is pressed; where no ship is hidden yet, it is a
    // miss, and the turn passes.
    Screen s;
    s.place(playerFleet);
    s.f.Command1.click();
    s.f.zt = 1;
    s.f.c_Click(12);
    QVERIFY(s.cell('c', 12).shows(s.f.tiles.vedla));
    QCOMPARE(s.f.zt, 0);
    QCOMPARE(s.f.tah, 2);
    QCOMPARE(s.f.tzasah, 0);
    QCOMPARE(s.random.taken, 0);
}

void VsComputer::computerHitOrMiss_data() {
    QTest::addColumn<int>("cell");
    QTest::addColumn<float>("look");
    QTest::addColumn<QString>("tile");
    QTest::addColumn<int>("zasah");
    QTest::addColumn<int>("zp");
    QTest::newRow("miss on p17") << 17 << -1.0f << "vedla" << 0 << 0;
    QTest::newRow("hit on p9, first look") << 9 << firstLook << "lod2" << 1 << 1;
    QTest::newRow("hit on p9, 0.5 gives the second look") << 9 << 0.5f << "lod3" << 1 << 1;
    QTest::newRow("hit on p23, second look") << 23 << secondLook << "lod3" << 1 << 1;
}

void VsComputer::computerHitOrMiss() {
    // A miss leaves vedla and clears zp; a hit counts, sets zp and takes one more draw, after
    // the cell's, for the look. Either way the turn goes back to the player and nothing of the
    // right board, the player's hits or flag, or the fleet counts changes.
    QFETCH(int, cell);
    QFETCH(float, look);
    QFETCH(QString, tile);
    QFETCH(int, zasah);
    QFETCH(int, zp);
    Screen s;
    s.readyToShoot();
    s.playerShoots(4, firstLook);
    s.f.zp = 1 - zp;
    const auto right = s.tilesOf('c');
    s.random.feedCells({cell});
    if (look >= 0)
        s.random.feed({look});
    const int taken = s.random.taken;
    s.f.Timer2.fire();
    QCOMPARE(s.random.taken, taken + (look >= 0 ? 2 : 1));
    QCOMPARE(QString::fromLatin1(s.cell('p', cell).tile()->name()), tile);
    QCOMPARE(s.f.zasah, zasah);
    QCOMPARE(s.f.zp, zp);
    QCOMPARE(s.f.tah, 1);
    QCOMPARE(s.tilesOf('c'), right);
    QCOMPARE(s.f.tzasah, 1);
    QCOMPARE(s.f.zt, 1);
    QCOMPARE(s.f.vemo, 3);
    QCOMPARE(s.f.plod, 3);
    s.f.Timer4.fire();
    QCOMPARE(s.f.Label3.Caption(), QString::number(zasah));
    QCOMPARE(textColour(s.f.Label3), bgr(zp == 1 ? darkRed : black));
}

void VsComputer::shooterDrawAddressesItsCell_data() {
    addDrawRows();
}

void VsComputer::shooterDrawAddressesItsCell() {
    // A shooting draw r shoots at cell floor(25 r) + 1 of the left board and at no other.
    QFETCH(float, r);
    QFETCH(int, cell);
    Screen s;
    s.readyToShoot();
    s.playerShoots(1);
    const bool ship = s.cell('p', cell).shows(s.f.tiles.lod1);
    const auto before = s.tilesOf('p');
    s.random.feed({r});
    if (ship)
        s.random.feed({firstLook});
    s.f.Timer2.fire();
    QCOMPARE(changedCells(before, s.tilesOf('p')), std::vector<int>{cell});
    QVERIFY(s.cell('p', cell).shows(ship ? s.f.tiles.lod2 : s.f.tiles.vedla));
    QCOMPARE(s.f.zasah, ship ? 1 : 0);
    QVERIFY(s.random.numbers.empty());
}

void VsComputer::shooterRedrawsShotCells_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<float>("look");
    QTest::addColumn<QString>("tile");
    QTest::newRow("miss") << 8 << -1.0f << "vedla";
    QTest::newRow("hit, first look") << 9 << firstLook << "lod2";
    QTest::newRow("hit, second look") << 9 << secondLook << "lod3";
}

void VsComputer::shooterRedrawsShotCells() {
    // A shooting draw on a cell shot before is drawn again within the same tick: one tick, one
    // new shot.
    QFETCH(int, first);
    QFETCH(float, look);
    QFETCH(QString, tile);
    Screen s;
    s.readyToShoot();
    s.playerShoots(1);
    s.computerShoots({first}, look >= 0 ? std::optional<float>(look) : std::nullopt);
    QCOMPARE(QString::fromLatin1(s.cell('p', first).tile()->name()), tile);
    s.playerShoots(3);
    const int zasah = s.f.zasah;
    const auto before = s.tilesOf('p');
    s.random.feedCells({first, first, 17});
    s.f.Timer2.fire();
    QCOMPARE(changedCells(before, s.tilesOf('p')), std::vector<int>{17});
    QVERIFY(s.cell('p', 17).shows(s.f.tiles.vedla));
    QCOMPARE(s.f.zasah, zasah);
    QCOMPARE(s.f.zp, 0);
    QCOMPARE(s.f.tah, 1);
    QVERIFY(s.random.numbers.empty());
}

void VsComputer::shooterIdlesWhenItsGuardFails_data() {
    QTest::addColumn<QString>("when");
    QTest::newRow("before Štart") << "placing";
    QTest::newRow("ready, tah 0") << "ready";
    QTest::newRow("the player's turn, tah 1") << "player";
    QTest::newRow("after the player's winning shot, tzasah 3") << "winning shot";
    QTest::newRow("won, caption Znova") << "won";
    QTest::newRow("tah 2 under the caption Štart") << "tah 2, Štart";
    QTest::newRow("tah 2 under the caption Znova") << "tah 2, Znova";
}

void VsComputer::shooterIdlesWhenItsGuardFails() {
    // The computer shoots only while the caption is "Koniec", tah is 2 and tzasah is below 3;
    // otherwise its tick changes nothing and takes no random number.
    QFETCH(QString, when);
    Screen s;
    if (when != QStringLiteral("placing"))
        s.place(playerFleet);
    if (when == QStringLiteral("player")) {
        s.start();
    } else if (when == QStringLiteral("winning shot") || when.contains(QStringLiteral("won")) ||
               when.contains(QStringLiteral("Znova"))) {
        s.start();
        s.playerShoots(4, firstLook);
        s.computerShoots({1});
        s.playerShoots(12, firstLook);
        s.computerShoots({3});
        s.random.feed({firstLook});
        s.f.c_Click(20);
        if (when != QStringLiteral("winning shot"))
            s.tick();
    }
    if (when.startsWith(QStringLiteral("tah 2")))
        s.f.tah = 2;
    if (when == QStringLiteral("tah 2, Štart"))
        QCOMPARE(s.f.Command1.Caption(), QStringLiteral("Štart"));
    if (when == QStringLiteral("tah 2, Znova"))
        QCOMPARE(s.f.Command1.Caption(), QStringLiteral("Znova"));
    const int tah = s.f.tah;
    const int taken = s.random.taken;
    const auto left = s.tilesOf('p');
    s.random.feedCells({5, 5, 5});
    s.f.Timer2.fire();
    QCOMPARE(s.random.taken, taken);
    QCOMPARE(s.tilesOf('p'), left);
    QCOMPARE(s.f.tah, tah);
    QCOMPARE(s.f.zasah, 0);
}

void VsComputer::noTickLoopsWithoutACellToTake() {
    // Where no cell qualifies, neither the shooter nor the placement draws at all, so no tick
    // can loop forever: a left board with no unshot cell, a right board with no water.
    Screen s;
    s.readyToShoot();
    s.playerShoots(1);
    for (int n = 1; n <= Board::cells; ++n)
        s.cell('p', n).setPicture(n % 2 ? s.f.tiles.vedla : s.f.tiles.lod3);
    const int taken = s.random.taken;
    s.f.Timer2.fire();
    QCOMPARE(s.random.taken, taken);

    for (int n = 1; n <= Board::cells; ++n)
        s.cell('c', n).setPicture(n % 3 ? s.f.tiles.vedla : s.f.tiles.pclod);
    s.f.plod = 1;
    s.f.Timer3.setEnabled(true);
    s.f.Timer3.fire();
    QCOMPARE(s.random.taken, taken);
    QCOMPARE(s.f.plod, 2);
    QCOMPARE(s.count('c', s.f.tiles.pclod), 8);
}

void VsComputer::placementRules() {
    // A ship goes only on water and only while fewer than three stand; it cannot be taken back.
    Screen s;
    s.f.p_Click(9);
    QCOMPARE(s.f.vemo, 1);
    QVERIFY(s.cell('p', 9).shows(s.f.tiles.lod1));
    s.f.p_Click(9);
    QCOMPARE(s.f.vemo, 1);
    QVERIFY(s.cell('p', 9).shows(s.f.tiles.lod1));
    s.f.p_Click(2);
    s.f.p_Click(23);
    QCOMPARE(s.f.vemo, 3);
    s.f.p_Click(17);
    QCOMPARE(s.f.vemo, 3);
    QVERIFY(s.cell('p', 17).shows(s.f.tiles.voda));
    QCOMPARE(s.count('p', s.f.tiles.lod1), 3);
    // The right board takes no ships; the left one none while a game runs.
    s.f.c_Click(5);
    QVERIFY(s.cell('c', 5).shows(s.f.tiles.voda));
    s.tick();
    s.start();
    s.f.p_Click(17);
    QVERIFY(s.cell('p', 17).shows(s.f.tiles.voda));
    QCOMPARE(s.f.vemo, 3);
    QCOMPARE(s.random.taken, 3);
}

void VsComputer::rightBoardClicksThatDoNothing_data() {
    QTest::addColumn<QString>("when");
    QTest::addColumn<int>("cell");
    QTest::newRow("placing, on water") << "placing" << 9;
    QTest::newRow("ready, on water") << "ready" << 9;
    QTest::newRow("the computer's turn, on a hidden ship") << "computer" << 12;
    QTest::newRow("the computer's turn, on water") << "computer" << 9;
    QTest::newRow("won, on a hidden ship") << "won" << 12;
    QTest::newRow("won, on water") << "won" << 9;
    QTest::newRow("the player's turn, on a miss") << "player" << 1;
    QTest::newRow("the player's turn, on the first look of a hit") << "player" << 4;
    QTest::newRow("the player's turn, on the second look of a hit") << "player" << 20;
}

void VsComputer::rightBoardClicksThatDoNothing() {
    // A right-board click before "Štart", after a win, on the computer's turn, or on a cell
    // already shot changes nothing: no cell, counter, flag or turn, and no random number.
    QFETCH(QString, when);
    QFETCH(int, cell);
    Screen s;
    if (when != QStringLiteral("placing"))
        s.place(playerFleet);
    if (when == QStringLiteral("computer")) {
        s.start();
        s.playerShoots(1);
    } else if (when == QStringLiteral("player")) {
        s.start();
        s.playerShoots(1);
        s.computerShoots({1});
        s.playerShoots(4, firstLook);
        s.computerShoots({3});
        s.playerShoots(20, secondLook);
        s.computerShoots({5});
        QCOMPARE(s.f.tzasah, 2);
    } else if (when == QStringLiteral("won")) {
        s.start({4, 20, 12});
        s.playerShoots(4, firstLook);
        s.computerShoots({2}, firstLook);
        s.playerShoots(1);
        s.computerShoots({9}, firstLook);
        s.playerShoots(3);
        s.computerShoots({23}, firstLook);
        QCOMPARE(s.f.Command1.Caption(), QStringLiteral("Znova"));
    }
    const auto right = s.tilesOf('c');
    const int tah = s.f.tah;
    const int tzasah = s.f.tzasah;
    const int zt = s.f.zt;
    const int taken = s.random.taken;
    s.random.feed({firstLook});
    s.f.c_Click(cell);
    QCOMPARE(s.tilesOf('c'), right);
    QCOMPARE(s.f.tah, tah);
    QCOMPARE(s.f.tzasah, tzasah);
    QCOMPARE(s.f.zt, zt);
    QCOMPARE(s.random.taken, taken);
}

void VsComputer::openingState() {
    // Opened, the screen shows water on both boards, "0 : 0" in black, "Výhier: 0" twice and a
    // disabled "Štart"; the prompt comes with the status display's first tick. Only the
    // victory watcher and the status display run.
    Screen s;
    QCOMPARE(s.random.randomized, 1);
    QCOMPARE(s.random.taken, 0);
    const QString water = boardWith({});
    const QStringList opened{"p " + water,
                             "c " + water,
                             "Label1.caption 0",
                             "Label2.caption :",
                             "Label3.caption 0",
                             "Label13.caption Výhier: 0",
                             "Label14.caption Výhier: 0",
                             "Command1.caption Štart",
                             "Command1.enabled no",
                             "Label11.visible no",
                             "Timer1.enabled yes",
                             "Timer4.enabled yes",
                             "Timer2.enabled no",
                             "Timer3.enabled no"};
    QCOMPARE(s.state().lines(opened), opened);
    s.tick();
    const QStringList prompted{"Label11.visible yes",   "Command1.enabled no",
                               "Label1.colour #000000", "Label3.colour #000000",
                               "Label10.visible no",    "Label9.visible no",
                               "Label7.visible no",     "Label8.visible no"};
    QCOMPARE(s.state().lines(prompted), prompted);
}

void VsComputer::scoreColoursFollowTheLastShot() {
    // On the status display's tick a side's score shows its hits, in dark red after its hit and
    // in black after its miss; the watcher's end of the game turns both black.
    Screen s;
    s.readyToShoot();
    QCOMPARE(textColour(s.f.Label1), bgr(black));
    s.random.feed({firstLook});
    s.f.c_Click(4);
    QCOMPARE(textColour(s.f.Label1), bgr(black));
    s.f.Timer4.fire();
    QCOMPARE(s.f.Label1.Caption(), QStringLiteral("1"));
    QCOMPARE(textColour(s.f.Label1), bgr(darkRed));
    QCOMPARE(textColour(s.f.Label3), bgr(black));
    s.computerShoots({9}, secondLook);
    QCOMPARE(s.f.Label3.Caption(), QStringLiteral("1"));
    QCOMPARE(textColour(s.f.Label3), bgr(darkRed));
    QCOMPARE(textColour(s.f.Label1), bgr(darkRed));
    s.playerShoots(5);
    QCOMPARE(s.f.Label1.Caption(), QStringLiteral("1"));
    QCOMPARE(textColour(s.f.Label1), bgr(black));
    QCOMPARE(textColour(s.f.Label3), bgr(darkRed));
    s.computerShoots({10});
    QCOMPARE(textColour(s.f.Label3), bgr(black));
    s.playerShoots(12, firstLook);
    s.computerShoots({2}, firstLook);
    s.playerShoots(20, firstLook);
    QCOMPARE(s.f.Label1.Caption(), QStringLiteral("3"));
    QCOMPARE(s.f.Label3.Caption(), QStringLiteral("2"));
    QCOMPARE(textColour(s.f.Label1), bgr(black));
    QCOMPARE(textColour(s.f.Label3), bgr(black));
    QCOMPARE(s.f.zt, 0);
    QCOMPARE(s.f.zp, 0);
}

void VsComputer::turnAndPromptLabels() {
    // "Na ťahu" stands under the board of the side to shoot and under none while nobody is;
    // "Umiestni vemo" while the caption is "Štart" and the player owes ships.
    Screen s;
    const auto shown = [&s] {
        s.f.Timer4.fire();
        return std::vector<bool>{s.f.Label11.isVisible(), s.f.Label10.isVisible(),
                                 s.f.Label9.isVisible()};
    };
    using V = std::vector<bool>;
    QCOMPARE(shown(), (V{true, false, false}));
    s.f.p_Click(2);
    s.f.p_Click(9);
    QCOMPARE(shown(), (V{true, false, false}));
    s.f.p_Click(23);
    QCOMPARE(shown(), (V{false, false, false}));
    s.f.Timer1.fire();
    s.f.Command1.click();
    QCOMPARE(shown(), (V{false, true, false}));
    s.random.feedCells(computerFleet);
    for (int i = 0; i < 4; ++i)
        s.f.Timer3.fire();
    s.f.c_Click(1);
    QCOMPARE(shown(), (V{false, false, true}));
    s.random.feedCells({1});
    s.f.Timer2.fire();
    QCOMPARE(shown(), (V{false, true, false}));
    s.f.Command1.click();
    QCOMPARE(shown(), (V{true, false, false}));
    s.place(playerFleet);
    s.start();
    s.playerShoots(4, firstLook);
    s.computerShoots({1});
    s.playerShoots(12, firstLook);
    s.computerShoots({3});
    s.random.feed({firstLook});
    s.f.c_Click(20);
    QCOMPARE(shown(), (V{false, false, true}));
    s.f.Timer1.fire();
    QCOMPARE(shown(), (V{false, false, false}));
    QVERIFY(s.f.Label7.isVisible());
    s.f.Command1.click();
    QCOMPARE(shown(), (V{true, false, false}));
}

QTEST_MAIN(VsComputer)
#include "test_vs_computer.moc"
