// One whole session through the real windows, with real timers and real mouse clicks: the menu,
// a game against the computer and a two-player game played to the end, "Menu" after each, the
// About box opened and closed, and "Koniec". Run under the sanitizers, it is the leak check of
// a session.
#include "about/frmAbout.h"
#include "app/forms/Runtime.h"
#include "app/menu/Form3.h"
#include "support/GameScreens.h"
#include "support/SeededRandom.h"
#include "support/WindowClick.h"
#include "two_players/Form2.h"
#include "vs_computer/Form1.h"

#include <QTest>

using namespace vemo;

namespace {

constexpr int bound = 20000; // ms: a generous bound on each wait for the game to move on

bool shot(const Cell& cell, const TileSet& t) {
    return cell.shows(t.vedla) || cell.shows(t.lod2) || cell.shows(t.lod3);
}

int nextUnshot(const Board& board, const TileSet& t) {
    for (int n = 1; n <= Board::cells; ++n)
        if (!shot(board(n), t))
            return n;
    return 0;
}

} // namespace

class Session : public QObject {
    Q_OBJECT

private slots:
    void wholeSession();
};

void Session::wholeSession() {
    // Every screen, played the way a person plays it, leaves the program consistent and ends
    // with "Koniec".
    int quits = 0;
    Runtime runtime([&] { ++quits; });
    runtime.setStartForm<Form3>();
    runtime.setRandom(std::make_unique<SeededRandom>(7));

    auto* menu = &runtime.Show<Form3>();
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    click(menu->Command1);
    auto* pc = runtime.loaded<Form1>();
    QVERIFY(pc);
    QVERIFY(QTest::qWaitForWindowExposed(pc));
    for (int n : {2, 9, 23})
        click(pc->p(n));
    QTRY_VERIFY_WITH_TIMEOUT(pc->Command1.isEnabled(), bound);
    click(pc->Command1);
    QCOMPARE(pc->Command1.Caption(), phase::Running.toString());
    while (pc->Command1.Caption() == phase::Running) {
        QTRY_VERIFY_WITH_TIMEOUT(pc->tah == 1 || pc->Command1.Caption() != phase::Running, bound);
        if (pc->Command1.Caption() != phase::Running)
            break;
        const int target = nextUnshot(pc->c, pc->tiles);
        QVERIFY(target);
        click(pc->c(target));
    }
    QCOMPARE(pc->Command1.Caption(), phase::Won.toString());
    QCOMPARE(pc->vyhier + pc->vyhier2, 1);
    click(pc->Command2);

    menu = runtime.loaded<Form3>();
    QVERIFY(menu);
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    click(menu->Command2);
    auto* two = runtime.loaded<Form2>();
    QVERIFY(two);
    QVERIFY(QTest::qWaitForWindowExposed(two));
    for (int n : {4, 12, 20})
        click(two->p(n));
    QTRY_VERIFY_WITH_TIMEOUT(two->p(4).shows(two->tiles.pclod), bound);
    for (int n : {6, 14, 25})
        click(two->c(n));
    QTRY_VERIFY_WITH_TIMEOUT(two->Command1.isEnabled() && two->c(6).shows(two->tiles.pclod), bound);
    click(two->Command1);
    while (two->Command1.Caption() == phase::Running) {
        Board& target = two->tah == 1 ? two->c : two->p;
        const int n = nextUnshot(target, two->tiles);
        QVERIFY2(n, qPrintable(ScreenState(ScreenParts(*two))
                                   .lines({"tah", "zasah", "tzasah", "Command1.caption"})
                                   .join(u", ")));
        click(target(n));
        QVERIFY(shot(target(n), two->tiles));
        // The players look at the score line before the next shot.
        QTRY_VERIFY_WITH_TIMEOUT(two->Label1.Caption() == QString::number(two->tzasah) &&
                                     two->Label3.Caption() == QString::number(two->zasah),
                                 bound);
    }
    QCOMPARE(two->Command1.Caption(), phase::Won.toString());
    QCOMPARE(two->vyhier + two->vyhier2, 1);
    click(two->Command2);

    menu = runtime.loaded<Form3>();
    QVERIFY(menu);
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    click(menu->Command3);
    auto* about = runtime.loaded<frmAbout>();
    QVERIFY(about);
    QVERIFY(QTest::qWaitForWindowExposed(about));
    click(about->cmdOK);
    QCOMPARE(runtime.loaded<frmAbout>(), nullptr);
    click(menu->Command4);
    QCOMPARE(quits, 1);
    QCOMPARE(runtime.loadedCountForTesting(), 0);
}

QTEST_MAIN(Session)
#include "test_session.moc"
