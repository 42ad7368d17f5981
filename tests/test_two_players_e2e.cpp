#include "app/forms/Runtime.h"
#include "app/menu/Form3.h"
#include "two_players/Form2.h"

#include <QTest>

#include <cstdint>
#include <memory>

#include "support/SeededRandom.h"
#include "support/WindowClick.h"

using namespace vemo;

namespace {

bool allShow(const Board& board, std::initializer_list<int> cells, const Tile& tile) {
    for (int n : cells)
        if (!board(n).shows(tile))
            return false;
    return true;
}

constexpr int bound = 5000;

// Three clicks place a fleet: its ships show until the third, then the concealment timer
// hides them all.
void placeFleet(const Form2& s, Board& board, std::initializer_list<int> ships) {
    const int* ship = ships.begin();
    click(board(ship[0]));
    click(board(ship[1]));
    QVERIFY(allShow(board, {ship[0], ship[1]}, s.tiles.lod1));
    click(board(ship[2]));
    QTRY_VERIFY_WITH_TIMEOUT(allShow(board, ships, s.tiles.pclod), bound);
}

bool hit(const Form2& s, const Cell& cell) {
    return cell.shows(s.tiles.lod2) || cell.shows(s.tiles.lod3);
}

} // namespace

class TwoPlayersEndToEnd : public QObject {
    Q_OBJECT

private slots:
    void fromTheMenuToAWonGame();
};

void TwoPlayersEndToEnd::fromTheMenuToAWonGame() {
    // A whole two-player game as the players make it, through the mouse and the real timers:
    // the menu opens the screen, each fleet is hidden by the concealment timer, the watcher
    // enables "Štart", the shots alternate and the watcher declares player 1 the winner.
    int quits = 0;
    Runtime runtime([&] { ++quits; });
    runtime.setStartForm<Form3>();
    runtime.setRandom(std::make_unique<SeededRandom>(2004));

    auto& menu = runtime.Show<Form3>();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    click(menu.Command2);
    QCOMPARE(runtime.loaded<Form3>(), nullptr);
    Form2* screen = runtime.loaded<Form2>();
    QVERIFY(screen);
    Form2& s = *screen;
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    QVERIFY(s.Timer1.tickingForTesting() && s.Timer2.tickingForTesting() &&
            s.Timer4.tickingForTesting());
    QTRY_VERIFY_WITH_TIMEOUT(s.Label10.isVisible(), bound);

    // Player 1 places; then the status display prompts player 2.
    placeFleet(s, s.p, {9, 10, 21});
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(s.vemo, 3);
    QTRY_VERIFY_WITH_TIMEOUT(s.Label11.isVisible() && !s.Label10.isVisible(), bound);
    QVERIFY(!s.Command1.isEnabled());

    // Player 2 places; then the watcher enables the button.
    placeFleet(s, s.c, {4, 17, 25});
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(s.vemo2, 3);
    QTRY_VERIFY_WITH_TIMEOUT(s.Command1.isEnabled(), bound);
    QTRY_VERIFY_WITH_TIMEOUT(!s.Label11.isVisible(), bound);
    QVERIFY(allShow(s.p, {9, 10, 21}, s.tiles.pclod));

    click(s.Command1);
    QCOMPARE(s.Command1.Caption(), QStringLiteral("Koniec"));
    QCOMPARE(s.tah, 1);
    QTRY_VERIFY_WITH_TIMEOUT(s.Label6.isVisible(), bound);

    // Player 1's click on the own board is no shot.
    click(s.p(3));
    QCOMPARE(s.tah, 1);
    QVERIFY(s.p(3).shows(s.tiles.voda));

    click(s.c(4));
    QVERIFY(hit(s, s.c(4)));
    QCOMPARE(s.tah, 2);
    QTRY_VERIFY_WITH_TIMEOUT(s.Label9.isVisible() && s.Label1.Caption() == QStringLiteral("1"),
                             bound);
    click(s.p(1));
    QVERIFY(s.p(1).shows(s.tiles.vedla));
    QCOMPARE(s.tah, 1);
    click(s.c(17));
    QVERIFY(hit(s, s.c(17)));
    click(s.p(10));
    QVERIFY(hit(s, s.p(10)));
    QCOMPARE(s.zasah, 1);
    click(s.c(25));
    QVERIFY(hit(s, s.c(25)));
    QCOMPARE(s.tzasah, 3);

    QTRY_VERIFY_WITH_TIMEOUT(s.Label7.isVisible(), bound);
    QCOMPARE(s.Command1.Caption(), QStringLiteral("Znova"));
    QCOMPARE(s.tah, 0);
    QCOMPARE(s.vyhier, 1);
    QCOMPARE(s.vyhier2, 0);
    QTRY_VERIFY_WITH_TIMEOUT(s.Label14.Caption() == QStringLiteral("Výhier: 1"), bound);
    QVERIFY(!s.Label8.isVisible());
    // Player 1's ships that were not hit still look like water.
    QVERIFY(allShow(s.p, {9, 21}, s.tiles.pclod));

    // "Znova", then back to the menu.
    click(s.Command1);
    QVERIFY(!s.Label7.isVisible());
    QCOMPARE(s.Command1.Caption(), QStringLiteral("Štart"));
    QVERIFY(!s.Command1.isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(s.Label10.isVisible(), bound);
    QCOMPARE(s.vyhier, 1);
    click(s.Command2);
    QVERIFY(runtime.loaded<Form3>());
    QCOMPARE(runtime.loaded<Form2>(), nullptr);
    QCoreApplication::processEvents();
    QCOMPARE(quits, 0);
}

QTEST_MAIN(TwoPlayersEndToEnd)
#include "test_two_players_e2e.moc"
