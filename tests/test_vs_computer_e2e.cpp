#include "app/forms/Runtime.h"
#include "app/menu/Form3.h"
#include "support/SeededRandom.h"
#include "support/WindowClick.h"
#include "vs_computer/Form1.h"

#include <QPointer>
#include <QTest>
#include <QWindow>

#include <functional>

using namespace vemo;

namespace {

constexpr int bound = 3000; // ms for any one thing the screen should do by itself

// The player's choice of a right-board cell: the first one that the rule accepts, or 0.
int firstCell(const Form1& f, const std::function<bool(const Cell&)>& wanted) {
    for (int n = 1; n <= Board::cells; ++n)
        if (wanted(f.c(n)))
            return n;
    return 0;
}

bool shot(const Form1& f, const Cell& cell) {
    return cell.shows(f.tiles.vedla) || cell.shows(f.tiles.lod2) || cell.shows(f.tiles.lod3);
}

int hits(const Form1& f, const Board& board) {
    int k = 0;
    for (int n = 1; n <= Board::cells; ++n)
        k += board(n).shows(f.tiles.lod2) || board(n).shows(f.tiles.lod3) ? 1 : 0;
    return k;
}

} // namespace

class VsComputerEndToEnd : public QObject {
    Q_OBJECT

private slots:
    void twoGamesByMouse();

private:
    void placeFleet(Form1& f, std::initializer_list<int> cells);
    void playUntilWon(Form1& f, bool aimAtShips);
    void expectWon(Form1& f, bool playerWon, int vyhier, int vyhier2);
};

void VsComputerEndToEnd::placeFleet(Form1& f, std::initializer_list<int> cells) {
    QTRY_VERIFY_WITH_TIMEOUT(f.Label11.isVisible(), bound);
    for (int n : cells) {
        QVERIFY(!f.Command1.isEnabled());
        click(f.p(n));
        QVERIFY(f.p(n).shows(f.tiles.lod1));
    }
    QTRY_VERIFY_WITH_TIMEOUT(f.Command1.isEnabled(), bound);
    QTRY_VERIFY_WITH_TIMEOUT(!f.Label11.isVisible(), bound);
}

// The player shoots whenever it is the player's turn, either at the hidden ships or only at
// water, until the game is won.
void VsComputerEndToEnd::playUntilWon(Form1& f, bool aimAtShips) {
    QCOMPARE(f.Command1.Caption(), QStringLiteral("Koniec"));
    QTRY_VERIFY_WITH_TIMEOUT(f.Label10.isVisible(), bound);
    // The fleet is hidden before the first shot, so the game does not hang on timing.
    QTRY_VERIFY_WITH_TIMEOUT(!f.Timer3.enabledForTesting(), bound);
    QCOMPARE(f.plod, 3);
    for (int shots = 0; shots < Board::cells; ++shots) {
        QTRY_VERIFY_WITH_TIMEOUT(f.tah == 1 || f.Command1.Caption() != QStringLiteral("Koniec"),
                                 bound);
        if (f.Command1.Caption() != QStringLiteral("Koniec"))
            return;
        const Tile& aim = aimAtShips ? f.tiles.pclod : f.tiles.voda;
        int n = firstCell(f, [&aim](const Cell& cell) { return cell.shows(aim); });
        if (n == 0)
            n = firstCell(f, [&f](const Cell& cell) { return !shot(f, cell); });
        click(f.c(n));
        QVERIFY(shot(f, f.c(n)));
    }
    QTRY_COMPARE_WITH_TIMEOUT(f.Command1.Caption(), QStringLiteral("Znova"), bound);
}

// The end of a won game: the winner's result label alone, the shooter off, the winner's three
// hits on the board and in its score, the win counts on the status display's next tick.
void VsComputerEndToEnd::expectWon(Form1& f, bool playerWon, int vyhier, int vyhier2) {
    QCOMPARE(f.Label7.isVisible(), playerWon);
    QCOMPARE(f.Label8.isVisible(), !playerWon);
    QVERIFY(!f.Timer2.enabledForTesting());
    QCOMPARE(hits(f, playerWon ? f.c : f.p), 3);
    QTRY_COMPARE_WITH_TIMEOUT(f.Label13.Caption(), QStringLiteral("Výhier: %1").arg(vyhier), bound);
    QTRY_COMPARE_WITH_TIMEOUT(f.Label14.Caption(), QStringLiteral("Výhier: %1").arg(vyhier2),
                              bound);
    QVERIFY(!f.Label10.isVisible());
    QVERIFY(!f.Label9.isVisible());
    QCOMPARE(f.Label1.Caption(), QString::number(hits(f, f.c)));
    QCOMPARE(f.Label3.Caption(), QString::number(hits(f, f.p)));
}

void VsComputerEndToEnd::twoGamesByMouse() {
    // From the menu, on the real timers and by mouse: a game that the player wins, "Znova", a
    // game that the computer wins, and back to the menu. The counters and result labels follow.
    Runtime runtime([] {});
    runtime.setStartForm<Form3>();
    auto random = std::make_unique<SeededRandom>(20040612);
    SeededRandom& seeded = *random;
    runtime.setRandom(std::move(random));

    Form3& menu = runtime.Show<Form3>();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QPointer<Form3> menuAlive(&menu);
    click(menu.Command1);
    Form1* screen = runtime.loaded<Form1>();
    QVERIFY(screen);
    QTRY_VERIFY_WITH_TIMEOUT(menuAlive.isNull(), bound);
    Form1& f = *screen;
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QCOMPARE(seeded.randomized, 1);

    // A disabled "Štart" takes no click.
    click(f.Command1);
    QCOMPARE(f.Command1.Caption(), QStringLiteral("Štart"));
    QCOMPARE(f.tah, 0);

    placeFleet(f, {2, 9, 23});
    click(f.Command1);
    playUntilWon(f, true);
    if (QTest::currentTestFailed())
        return;
    expectWon(f, true, 1, 0);
    // The watcher has gone on ticking over the won game without counting it again.
    QCOMPARE(f.vyhier, 1);

    click(f.Command1);
    QVERIFY(!f.Label7.isVisible());
    QCOMPARE(f.Command1.Caption(), QStringLiteral("Štart"));
    QVERIFY(!f.Command1.isEnabled());
    for (int n = 1; n <= Board::cells; ++n) {
        QVERIFY(f.p(n).shows(f.tiles.voda));
        QVERIFY(f.c(n).shows(f.tiles.voda));
    }

    // With this seed the computer finds this fleet before the player runs out of water.
    placeFleet(f, {7, 18, 24});
    click(f.Command1);
    playUntilWon(f, false);
    if (QTest::currentTestFailed())
        return;
    expectWon(f, false, 1, 1);

    QPointer<Form1> screenAlive(&f);
    click(f.Command2);
    QVERIFY(runtime.loaded<Form3>());
    QCOMPARE(runtime.loaded<Form1>(), nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(screenAlive.isNull(), bound);
}

QTEST_MAIN(VsComputerEndToEnd)
#include "test_vs_computer_e2e.moc"
