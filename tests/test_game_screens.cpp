// What both game screens do alike, checked on each of them: every kind of input wakes the
// watchers that sleep through a quiet screen, and the control button's "Koniec" and "Znova" leave
// a screen as it was loaded but for the wins, which count each game once.
#include "support/GameScreens.h"
#include "support/Script.h"

#include <QTest>

#include <initializer_list>

using namespace vemo;

namespace {

using games::leftSideSinks;
using games::rightSideSinks;
using games::started;

// The screen's state without what a game leaves behind until the next one starts: the count of
// random numbers drawn, and (until the next "Štart") of the computer's placing ticks.
QStringList withoutDraws(QStringList lines, bool started = false) {
    lines.removeIf([started](const QString& line) {
        return line.startsWith(u"draws ") || (!started && line.startsWith(u"plod "));
    });
    return lines;
}

// The win counts' labels, "Výhier: n", the left side's first.
std::vector<const Label*> winLabels(const Game& game) {
    std::vector<const Label*> wins;
    for (const Label* label : game.parts().labels())
        if (label->Caption().startsWith(QStringLiteral("Výhier: ")))
            wins.push_back(label);
    std::sort(wins.begin(), wins.end(),
              [](const Label* a, const Label* b) { return a->x() < b->x(); });
    return wins;
}

void setWins(Game& game, int left, int right) {
    game.screen().vyhier = left;
    game.screen().vyhier2 = right;
}

} // namespace

class GameScreens : public QObject {
    Q_OBJECT

private slots:
    void anInputWakesTheSleepingWatchers_data();
    void anInputWakesTheSleepingWatchers();
    void theControlButtonClearsTheGameButTheWins_data();
    void theControlButtonClearsTheGameButTheWins();
    void aWinCountsOnce_data();
    void aWinCountsOnce();
};

void GameScreens::anInputWakesTheSleepingWatchers_data() {
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("input"); // a step, %1 the control it aims at
    QTest::addColumn<bool>("places");   // on a cell of the left board, it places a ship
    const std::pair<const char*, const char*> inputs[] = {
        {"mouse", "%1"},       {"Space", "Space:%1"},          {"Return", "Return:%1"},
        {"Enter", "Enter:%1"}, {"screen reader", "reader:%1"}, {"hover", "hover:Menu"},
    };
    for (Mode mode : {Mode::vsComputer, Mode::twoPlayers})
        for (auto [name, input] : inputs)
            QTest::addRow("%s, %s", modeName(mode), name)
                << mode << QString::fromLatin1(input) << QString::fromLatin1(input).contains(u'%');
}

void GameScreens::anInputWakesTheSleepingWatchers() {
    // Any input the screen takes is a change like a tick's: the watchers that slept through a
    // quiet screen are awake as soon as it has been handled, and on their next tick after the
    // third ship the victory watcher enables "Štart", or the concealment hides the fleet.
    QFETCH(Mode, mode);
    QFETCH(QString, input);
    QFETCH(bool, places);
    Game game(mode, {.clock = std::make_shared<ManualClock>()});
    const auto watchers = [&game] {
        std::vector<const Timer*> ticking;
        for (const Timer* timer : game.parts().timers())
            if (timer->watches() && timer->tickingForTesting())
                ticking.push_back(timer);
        return ticking;
    };
    play(game, QStringLiteral("+2000"));
    QVERIFY(!watchers().empty());
    for (const Timer* timer : watchers())
        QVERIFY(timer->asleepForTesting());

    play(game, input.arg(QStringLiteral("p7")), Delivery::platform);
    // A move over a control runs no handler: it is noted once it has been handled.
    if (!places)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    for (const Timer* timer : watchers())
        QVERIFY2(!timer->asleepForTesting(),
                 qPrintable(QStringLiteral("%1 still sleeps")
                                .arg(QLatin1String(designName(game.screen(), timer)))));
    if (!places) {
        QVERIFY(game.screen().Command2.font().bold());
        return;
    }
    QCOMPARE(game.board('p'), boardWith({{7, 'S'}}));
    play(game, input.arg(QStringLiteral("p8")) + u' ' + input.arg(QStringLiteral("p19")),
         Delivery::platform);
    QVERIFY(!game.screen().Command1.isEnabled());
    play(game, QStringLiteral("+10"));
    if (mode == Mode::vsComputer)
        QVERIFY(game.screen().Command1.isEnabled());
    else
        QCOMPARE(game.board('p'), boardWith({{7, 'h'}, {8, 'h'}, {19, 'h'}}));
}

void GameScreens::theControlButtonClearsTheGameButTheWins_data() {
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("game"); // the game up to the press of the control button
    QTest::addColumn<int>("leftWins"); // the left side's wins after it; the right side's stay 5
    for (Mode mode : {Mode::vsComputer, Mode::twoPlayers}) {
        const auto row = [mode](const char* name, const QString& game, int leftWins) {
            QTest::addRow("%s, %s", modeName(mode), name) << mode << game << leftWins;
        };
        row("Koniec in the game", started(mode) + QStringLiteral(" r0.25 c4 c5"), 2);
        row("Koniec after the last hit, before the watcher", leftSideSinks(mode), 2);
        row("Znova after a win", leftSideSinks(mode) + QStringLiteral(" Timer1 Timer4"), 3);
    }
}

void GameScreens::theControlButtonClearsTheGameButTheWins() {
    // "Koniec" abandons the game, counting it for nobody; "Znova" comes after a win. Either
    // hides the result, clears both boards and every counter but the wins, stops what the game
    // started, and disables the button: once the timers have ticked the screen is as it was
    // loaded, with the wins. Placing starts anew with the left side, and the next game goes as a
    // first one.
    QFETCH(Mode, mode);
    QFETCH(QString, game);
    QFETCH(int, leftWins);
    Game g(mode);
    GameScreen& s = g.screen();
    setWins(g, 2, 5);
    play(g, game);
    QCOMPARE(s.Command1.Caption(), (leftWins == 2 ? phase::Running : phase::Won).toString());
    play(g, QStringLiteral("Command1"));
    QCOMPARE(s.Command1.Caption(), phase::Start.toString());
    const QString water = boardWith({});
    const QStringList cleared{"Command1.enabled no",
                              "Label7.visible no",
                              "Label8.visible no",
                              "p " + water,
                              "c " + water,
                              "tah 0",
                              "zasah 0",
                              "tzasah 0",
                              "vemo 0",
                              "zt 0",
                              "zp 0",
                              "vyhier " + QString::number(leftWins),
                              "vyhier2 5"};
    QCOMPARE(g.state().lines(cleared), cleared);

    Game fresh(mode);
    setWins(fresh, leftWins, 5);
    for (const char* next : {"Timer1 Timer2 Timer4", "Command1", "c3 p3 Timer1 Timer2 Timer4"}) {
        play(g, QString::fromLatin1(next));
        play(fresh, QString::fromLatin1(next));
        QCOMPARE(withoutDraws(g.lines()), withoutDraws(fresh.lines()));
    }
    QCOMPARE(g.board('p'), boardWith({{3, 'S'}}));
    QCOMPARE(g.board('c'), boardWith({}));
    for (const QString& next : {started(mode), QStringLiteral("r0.25 c12 Timer1 Timer4")}) {
        play(g, next);
        play(fresh, next);
        QCOMPARE(withoutDraws(g.lines(), true), withoutDraws(fresh.lines(), true));
    }
}

void GameScreens::aWinCountsOnce_data() {
    addModeRows();
}

void GameScreens::aWinCountsOnce() {
    // The victory watcher finds a hit counter at 3 on every tick until "Znova", and counts the
    // win once; over several games each side's wins add up on its own label.
    QFETCH(Mode, mode);
    Game g(mode);
    GameScreen& s = g.screen();
    const auto won = [&](const QString& game, const Label& result, int left, int right) {
        play(g, game);
        for (int i = 0; i < 50; ++i)
            play(g, QStringLiteral("Timer1 Timer2 Timer4"));
        QCOMPARE(s.Command1.Caption(), phase::Won.toString());
        QCOMPARE(s.Label7.isVisible(), &result == &s.Label7);
        QCOMPARE(s.Label8.isVisible(), &result == &s.Label8);
        QCOMPARE(int(s.vyhier), left);
        QCOMPARE(int(s.vyhier2), right);
        const auto wins = winLabels(g);
        QCOMPARE(wins.size(), std::size_t(2));
        QCOMPARE(wins[0]->Caption(), QStringLiteral("Výhier: %1").arg(left));
        QCOMPARE(wins[1]->Caption(), QStringLiteral("Výhier: %1").arg(right));
        play(g, QStringLiteral("Command1"));
    };
    won(leftSideSinks(mode), s.Label7, 1, 0);
    QVERIFY(!s.Label7.isVisible());
    won(rightSideSinks(mode), s.Label8, 1, 1);
    won(leftSideSinks(mode), s.Label7, 2, 1);
}

QTEST_MAIN(GameScreens)
#include "test_game_screens.moc"
