#include "about/frmAbout.h"
#include "app/menu/Form3.h"
#include "support/Fixture.h"
#include "two_players/Form2.h"
#include "vs_computer/Form1.h"

#include <QPixmapCache>
#include <QPointer>
#include <QTest>

using namespace vemo;

class Navigation : public QObject {
    Q_OBJECT

private slots:
    void startsOnTheMenu();
    void gameScreenReplacesTheMenu_data();
    void gameScreenReplacesTheMenu();
    void menuButtonReturnsAndKeepsRunning();
    void gameScreenIsLoadedAfresh();
    void aboutIsOneModelessWindow();
    void aboutStaysBesideAGameScreen();
    void koniecEndsEverything();
    void closingTheMenuLeavesTheAboutBoxRunning();
    void closingAGameScreenEndsTheProgram();
    void leftScreenTicksNoMore();
    void menuButtonsComeBackNotBold();
    void menuLayout();
    void everyWindowShowsTheProgramIcon();
};

void Navigation::startsOnTheMenu() {
    // The program opens on the menu, alone.
    TestRuntime t;
    auto& menu = t.runtime.Show<Form3>();
    QCOMPARE(t.runtime.loadedCountForTesting(), 1);
    QCOMPARE(menu.windowTitle(), QStringLiteral("Vemo - menu"));
    QCOMPARE(menu.size(), QSize(308, 216));
    // A window of its own, transient for no other (the tool window's look is set on X11).
    QCOMPARE(menu.windowType(), Qt::Window);
}

void Navigation::gameScreenReplacesTheMenu_data() {
    QTest::addColumn<bool>("vsComputer");
    QTest::newRow("Hráč vs. PC") << true;
    QTest::newRow("Hráč vs. hráč") << false;
}

void Navigation::gameScreenReplacesTheMenu() {
    // A game mode shows its screen first and then unloads the menu; the program goes on.
    QFETCH(bool, vsComputer);
    TestRuntime t;
    auto& menu = t.runtime.Show<Form3>();
    QPointer<Form3> menuAlive(&menu);
    (vsComputer ? menu.Command1 : menu.Command2).click();
    QCOMPARE(t.runtime.loaded<Form3>(), nullptr);
    GameScreen* screen = vsComputer ? static_cast<GameScreen*>(t.runtime.loaded<Form1>())
                                    : static_cast<GameScreen*>(t.runtime.loaded<Form2>());
    QVERIFY(screen);
    QCOMPARE(screen->windowTitle(), QStringLiteral("Vemo"));
    QCOMPARE(screen->size(), QSize(303, 223));
    QCOMPARE(t.runtime.loadedCountForTesting(), 1);
    t.settle();
    QCOMPARE(t.quits, 0);
    QVERIFY(menuAlive.isNull());
}

void Navigation::menuButtonReturnsAndKeepsRunning() {
    // "Menu" unloads the game screen, then shows the menu: the program must not end between.
    TestRuntime t;
    t.runtime.Show<Form3>().Command1.click();
    auto* game = t.runtime.loaded<Form1>();
    QPointer<Form1> gameAlive(game);
    game->Command2.click();
    QVERIFY(t.runtime.loaded<Form3>());
    QCOMPARE(t.runtime.loaded<Form1>(), nullptr);
    t.settle();
    QCOMPARE(t.quits, 0);
    QVERIFY(gameAlive.isNull());

    t.runtime.loaded<Form3>()->Command2.click();
    t.runtime.loaded<Form2>()->Command2.click();
    t.settle();
    QCOMPARE(t.quits, 0);
    QVERIFY(t.runtime.loaded<Form3>());
}

void Navigation::gameScreenIsLoadedAfresh() {
    // Leaving through "Menu" discards the game and its win counts; the next visit starts at 0.
    TestRuntime t;
    t.runtime.Show<Form3>().Command1.click();
    auto* first = t.runtime.loaded<Form1>();
    first->vyhier = 2;
    first->vyhier2 = 1;
    first->p(4).setPicture(first->tiles.lod1);
    first->Timer4.fire();
    QCOMPARE(first->Label13.Caption(), QStringLiteral("Výhier: 2"));
    first->Command2.click();
    t.runtime.loaded<Form3>()->Command1.click();
    auto* second = t.runtime.loaded<Form1>();
    QCOMPARE(second->vyhier, 0);
    QCOMPARE(second->vyhier2, 0);
    QCOMPARE(second->Label13.Caption(), QStringLiteral("Výhier: 0"));
    QCOMPARE(second->Label14.Caption(), QStringLiteral("Výhier: 0"));
    QVERIFY(second->p(4).shows(second->tiles.voda));
    QVERIFY(!second->Command1.isEnabled());
}

void Navigation::aboutIsOneModelessWindow() {
    // "About" twice gives one About box; the menu stays loaded beside it.
    TestRuntime t;
    auto& menu = t.runtime.Show<Form3>();
    menu.Command3.click();
    auto* about = t.runtime.loaded<frmAbout>();
    QVERIFY(about);
    QCOMPARE(about->windowTitle(), QStringLiteral("Vemo - about"));
    QCOMPARE(about->size(), QSize(250, 200));
    QVERIFY(!about->isModal());
    menu.Command3.click();
    QCOMPARE(t.runtime.loaded<frmAbout>(), about);
    QCOMPARE(t.runtime.loadedCountForTesting(), 2);
}

void Navigation::aboutStaysBesideAGameScreen() {
    // Moving from the menu to a game screen and back leaves the About box alone.
    TestRuntime t;
    auto& menu = t.runtime.Show<Form3>();
    menu.Command3.click();
    auto* about = t.runtime.loaded<frmAbout>();
    menu.Command1.click();
    QCOMPARE(t.runtime.loaded<frmAbout>(), about);
    t.runtime.loaded<Form1>()->Command2.click();
    QCOMPARE(t.runtime.loaded<frmAbout>(), about);
    t.settle();
    QCOMPARE(t.quits, 0);
}

void Navigation::koniecEndsEverything() {
    // "Koniec" ends the program at once, the About box included.
    TestRuntime t;
    auto& menu = t.runtime.Show<Form3>();
    menu.Command3.click();
    menu.Command4.click();
    QCOMPARE(t.quits, 1);
    QCOMPARE(t.runtime.loadedCountForTesting(), 0);
    t.settle();
    QCOMPARE(t.quits, 1);
}

void Navigation::closingTheMenuLeavesTheAboutBoxRunning() {
    // The close box of the menu with the About box open: the program goes on until the About
    // box closes, by its close box, "OK" or Esc.
    for (int how = 0; how < 3; ++how) {
        TestRuntime t;
        auto& menu = t.runtime.Show<Form3>();
        menu.Command3.click();
        QVERIFY(menu.close());
        t.settle();
        QCOMPARE(t.quits, 0);
        auto* about = t.runtime.loaded<frmAbout>();
        QVERIFY(about);
        if (how == 0)
            QVERIFY(about->close());
        else if (how == 1)
            about->cmdOK.click();
        else
            QTest::keyClick(about, Qt::Key_Escape);
        QCOMPARE(t.runtime.loadedCountForTesting(), 0);
        t.settle();
        QCOMPARE(t.quits, 1);
    }
}

void Navigation::closingAGameScreenEndsTheProgram() {
    // The close box of a game screen ends the program; the menu is not shown again.
    TestRuntime t;
    t.runtime.Show<Form3>().Command2.click();
    QVERIFY(t.runtime.loaded<Form2>()->close());
    t.settle();
    QCOMPARE(t.quits, 1);
    QCOMPARE(t.runtime.loaded<Form3>(), nullptr);
}

void Navigation::leftScreenTicksNoMore() {
    // A screen that is left stops its timers at once.
    Runtime runtime([] {});
    auto& menu = runtime.Show<Form3>();
    menu.Command1.click();
    auto* game = runtime.loaded<Form1>();
    QVERIFY(game->Timer1.tickingForTesting());
    QVERIFY(game->Timer4.tickingForTesting());
    game->Command2.click();
    QVERIFY(!game->Timer1.tickingForTesting());
    QVERIFY(!game->Timer4.tickingForTesting());
}

void Navigation::menuButtonsComeBackNotBold() {
    // Each visit loads the menu afresh, with its buttons in their designed, normal state.
    TestRuntime t;
    auto& menu = t.runtime.Show<Form3>();
    menu.Command1.MouseMove();
    QVERIFY(menu.Command1.font().bold());
    menu.Command1.click();
    t.runtime.loaded<Form1>()->Command2.click();
    auto* again = t.runtime.loaded<Form3>();
    QVERIFY(again != &menu || !again->Command1.font().bold());
    QVERIFY(!again->Command1.font().bold());
}

void Navigation::menuLayout() {
    // The menu's controls stand where the design puts them.
    TestRuntime t;
    auto& menu = t.runtime.Show<Form3>();
    // The title stands as designed; a label may be wider where its text needs it.
    QCOMPARE(menu.Label2.geometry().topLeft(), QPoint(118, 6));
    QCOMPARE(menu.Label1.geometry().topLeft(), QPoint(120, 8));
    QVERIFY(menu.Label2.width() >= 65);
    QCOMPARE(menu.Label1.size(), menu.Label2.size());
    QCOMPARE(menu.Image1.geometry(), QRect(8, 8, 100, 49));
    QCOMPARE(menu.Image4.geometry(), QRect(200, 64, 100, 49));
    QCOMPARE(menu.Command1.geometry(), QRect(112, 56, 81, 25));
    QCOMPARE(menu.Command4.geometry(), QRect(112, 176, 81, 25));
    QCOMPARE(menu.Command2.text(), QStringLiteral("Hráč vs. hráč"));
    // The footer texts fit their labels.
    for (Label* label : {&menu.Label3, &menu.Label4})
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                 qPrintable(QStringLiteral("%1: %2 px in %3, font %4")
                                .arg(label->text())
                                .arg(label->fontMetrics().horizontalAdvance(label->text()))
                                .arg(label->width())
                                .arg(QFontInfo(label->font()).family())));
}

void Navigation::everyWindowShowsTheProgramIcon() {
    // The window switcher shows each window by its icon: all four carry the program's, at 32
    // and 64 pixels, not only the menu that sets its own. The window system is told of the size
    // for the screen's pixel ratio, and only that one is decoded for it; the other comes when it
    // is asked for.
    QPixmapCache::clear();
    TestRuntime t;
    // Compared pixel for pixel: Qt gives a picture read from an @2x file a ratio of 2.
    const auto picture = [](const QString& name) {
        QImage image = QImage(name).convertToFormat(QImage::Format_ARGB32);
        image.setDevicePixelRatio(1.0);
        return image;
    };
    const bool sharp = QGuiApplication::primaryScreen()->devicePixelRatio() > 1.0;
    const QSize told = sharp ? QSize(64, 64) : QSize(32, 32);
    // At the start, the menu alone; what the X11 window system takes from its icon.
    const QIcon menuIcon = t.runtime.Show<Form3>().windowIcon();
    QCOMPARE(menuIcon.availableSizes(), QList<QSize>{told});
    QCOMPARE(menuIcon.pixmap(told, 1.0).size(), told);
    QPixmap decoded;
    QVERIFY(QPixmapCache::find(sharp ? QStringLiteral(":/icon@2x.pixels at 1")
                                     : QStringLiteral(":/icon.pixels at 1"),
                               &decoded));
    QVERIFY(!QPixmapCache::find(sharp ? QStringLiteral(":/icon.pixels at 1")
                                      : QStringLiteral(":/icon@2x.pixels at 1"),
                                &decoded));
    const QList<QWidget*> windows = {t.runtime.loaded<Form3>(), &t.runtime.Show<Form1>(),
                                     &t.runtime.Show<Form2>(), &t.runtime.Show<frmAbout>()};
    const auto normalised = [](const QPixmap& pixmap) {
        QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        image.setDevicePixelRatio(1.0);
        return image;
    };
    for (QWidget* window : windows) {
        const QIcon icon = window->windowIcon();
        QCOMPARE(icon.availableSizes(), QList<QSize>{told});
        QCOMPARE(normalised(icon.pixmap(QSize(32, 32), 1.0)),
                 picture(QStringLiteral(VEMO_ASSETS_DIR "/icon.png")));
        QCOMPARE(normalised(icon.pixmap(QSize(64, 64), 1.0)),
                 picture(QStringLiteral(VEMO_ASSETS_DIR "/icon@2x.png")));
    }
}

QTEST_MAIN(Navigation)
#include "test_navigation.moc"
