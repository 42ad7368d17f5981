// What a screen reader and a keyboard user get: names for every control, cells that say their
// board, number and what their owner sees, and buttons reached with Tab and pressed with Space
// or Enter.
#include "app/Form3.h"
#include "support/Fixture.h"
#include "two_players/Form2.h"
#include "vs_computer/Form1.h"

#include <QAccessible>
#include <QTest>

using namespace vemo;

namespace {

QString accessible(QWidget& widget, QAccessible::Text text) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&widget);
    return iface ? iface->text(text) : QString();
}

} // namespace

class Accessibility : public QObject {
    Q_OBJECT

private slots:
    void cellsSayWhatTheirOwnerSees_data();
    void cellsSayWhatTheirOwnerSees();
    void everyControlHasAName();
    void tabMovesBetweenButtonsAndKeysPressThem_data();
    void tabMovesBetweenButtonsAndKeysPressThem();
};

void Accessibility::cellsSayWhatTheirOwnerSees_data() {
    QTest::addColumn<QString>("tile");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("water") << "voda"
                           << "voda";
    QTest::newRow("ship") << "lod1"
                          << "loď";
    QTest::newRow("hit, first look") << "lod2"
                                     << "zásah";
    QTest::newRow("hit, second look") << "lod3"
                                      << "zásah";
    QTest::newRow("miss") << "vedla"
                          << "vedľa";
    // A hidden ship is never given away: it reads as water.
    QTest::newRow("hidden ship") << "pclod"
                                 << "voda";
}

void Accessibility::cellsSayWhatTheirOwnerSees() {
    // A cell's name is its board and number; its description what it shows.
    QFETCH(QString, tile);
    QFETCH(QString, spoken);
    TestRuntime t;
    auto& screen = t.runtime.Show<Form2>();
    const TileSet& s = screen.tiles;
    const Tile* tiles[] = {&s.voda, &s.lod1, &s.lod2, &s.lod3, &s.vedla, &s.pclod};
    for (const Tile* candidate : tiles)
        if (QString::fromLatin1(candidate->name()) == tile)
            screen.c(9).setPicture(*candidate);
    QCOMPARE(accessible(screen.c(9), QAccessible::Name), QStringLiteral("Pravá doska, políčko 9"));
    QCOMPARE(accessible(screen.c(9), QAccessible::Description), spoken);
    QCOMPARE(accessible(screen.p(17), QAccessible::Name), QStringLiteral("Ľavá doska, políčko 17"));
    QCOMPARE(accessible(screen.p(17), QAccessible::Description), QStringLiteral("voda"));
}

void Accessibility::everyControlHasAName() {
    // Every button, label and picture of the menu and of both game screens can be read out.
    TestRuntime t;
    auto& menu = t.runtime.Show<Form3>();
    menu.Command1.click();
    auto& pc = *t.runtime.loaded<Form1>();
    for (QWidget* window : std::initializer_list<QWidget*>{&menu, &pc}) {
        for (QWidget* child : window->findChildren<QWidget*>()) {
            if (dynamic_cast<Shape*>(child) || dynamic_cast<Line*>(child))
                continue;
            QVERIFY2(!accessible(*child, QAccessible::Name).isEmpty(),
                     qPrintable(child->metaObject()->className() + QStringLiteral(" ") +
                                child->objectName()));
        }
    }
    QCOMPARE(accessible(pc.Command1, QAccessible::Name), QStringLiteral("Štart"));
    QCOMPARE(accessible(pc.Label13, QAccessible::Name), QStringLiteral("Výhier: 0"));
}

void Accessibility::tabMovesBetweenButtonsAndKeysPressThem_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Enter") << int(Qt::Key_Return);
}

void Accessibility::tabMovesBetweenButtonsAndKeysPressThem() {
    // The menu's buttons are reached in order with Tab, and the focused one is pressed by a key.
    QFETCH(int, key);
    TestRuntime t;
    auto& menu = t.runtime.Show<Form3>();
    QVERIFY(QTest::qWaitForWindowActive(&menu));
    menu.Command1.setFocus();
    QTest::keyClick(&menu, Qt::Key_Tab);
    QVERIFY(menu.Command2.hasFocus());
    QTest::keyClick(&menu, Qt::Key_Tab);
    QVERIFY(menu.Command3.hasFocus());
    QTest::keyClick(&menu, Qt::Key_Backtab);
    QVERIFY(menu.Command2.hasFocus());
    QTest::keyClick(&menu.Command2, static_cast<Qt::Key>(key));
    QVERIFY(t.runtime.loaded<Form2>());
    QCOMPARE(t.runtime.loaded<Form3>(), nullptr);
}

QTEST_MAIN(Accessibility)
#include "test_accessibility.moc"
