// What a screen reader and a keyboard user get: windows that list what they show once, boards
// that are tables of cells saying their board, number and what their owner sees, a score line,
// status lines that announce their changes, and buttons reached with Tab and pressed with Space
// or Enter.
#include "about/frmAbout.h"
#include "app/Form3.h"
#include "app/forms/Clock.h"
#include "support/Fixture.h"
#include "two_players/Form2.h"
#include "vs_computer/Form1.h"

#include <QAccessible>
#include <QTest>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace vemo;

namespace {

QAccessibleInterface* iface(QWidget& widget) {
    return QAccessible::queryAccessibleInterface(&widget);
}

QString accessible(QWidget& widget, QAccessible::Text text) {
    QAccessibleInterface* i = iface(widget);
    return i ? i->text(text) : QString();
}

const Tile& tileNamed(const TileSet& s, const QString& name) {
    for (const Tile* tile : {&s.voda, &s.lod1, &s.lod2, &s.lod3, &s.vedla, &s.pclod})
        if (QString::fromLatin1(tile->name()) == name)
            return *tile;
    qFatal("no tile %s", qPrintable(name));
}

// Every interface below the window, depth first.
void collect(QAccessibleInterface* node, std::vector<QAccessibleInterface*>& all) {
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        QVERIFY(child);
        QCOMPARE(child->parent(), node);
        QCOMPARE(node->indexOfChild(child), i);
        all.push_back(child);
        collect(child, all);
    }
}
std::vector<QAccessibleInterface*> tree(QWidget& window) {
    std::vector<QAccessibleInterface*> all;
    collect(iface(window), all);
    return all;
}

// A game screen's news of the last shot: the notification that is no control of its own.
QAccessibleInterface* news(QWidget& screen) {
    QAccessibleInterface* form = iface(screen);
    for (int i = 0; i < form->childCount(); ++i)
        if (form->child(i)->role() == QAccessible::Notification && !form->child(i)->object())
            return form->child(i);
    return nullptr;
}

QAccessibleInterface* childNamed(QWidget& window, const QString& name) {
    QAccessibleInterface* form = iface(window);
    for (int i = 0; i < form->childCount(); ++i)
        if (form->child(i)->text(QAccessible::Name) == name)
            return form->child(i);
    return nullptr;
}

// Everything a screen reader can learn of one interface, but for its place.
struct Reading {
    QString name;
    QString description;
    QAccessible::Role role;
    quint64 state;
    QStringList actions;
    int children;
    bool operator==(const Reading&) const = default;
};
Reading reading(QAccessibleInterface* i) {
    QAccessible::State state = i->state();
    quint64 bits = 0;
    static_assert(sizeof(state) <= sizeof(bits));
    std::memcpy(&bits, &state, sizeof(state));
    return {i->text(QAccessible::Name),
            i->text(QAccessible::Description),
            i->role(),
            bits,
            i->actionInterface() ? i->actionInterface()->actionNames() : QStringList(),
            i->childCount()};
}

// What screen readers are told, kept by an object of the application: Qt's update handler is a
// plain function. Qt passes events on only while its platform's accessibility is on, as a screen
// reader turns it on; the test turns it on itself.
class EventLog final : public QObject {
public:
    struct Event {
        QAccessible::Event type;
        QAccessibleInterface* source;
        QString name;
        QString description;
    };

    EventLog() : QObject(qApp) {
        QAccessible::installUpdateHandler(&EventLog::record);
        platform()->setActive(true);
    }
    ~EventLog() override {
        platform()->setActive(false);
        QAccessible::installUpdateHandler(nullptr);
    }

    // The events of a type that one interface sent, with what it read at that moment.
    std::vector<Event> of(QAccessibleInterface* source, QAccessible::Event type) const {
        std::vector<Event> found;
        for (const Event& e : events)
            if (e.source == source && e.type == type)
                found.push_back(e);
        return found;
    }
    bool anyFrom(QAccessibleInterface* source) const {
        return std::any_of(events.begin(), events.end(),
                           [source](const Event& e) { return e.source == source; });
    }

    std::vector<Event> events;

private:
    static QPlatformAccessibility* platform() {
        QPlatformAccessibility* accessibility =
            QGuiApplicationPrivate::platformIntegration()->accessibility();
        if (!accessibility)
            qFatal("the platform has no accessibility");
        return accessibility;
    }
    static void record(QAccessibleEvent* event) {
        EventLog* log = nullptr;
        for (QObject* child : qApp->children())
            if (auto* found = dynamic_cast<EventLog*>(child))
                log = found;
        QAccessibleInterface* source = event->accessibleInterface();
        if (!log || !source)
            return;
        log->events.push_back({event->type(), source, source->text(QAccessible::Name),
                               source->text(QAccessible::Description)});
    }
};

// A game screen of either kind, loaded by a test run time.
struct AnyScreen {
    TestRuntime t;
    GameScreen& s;
    explicit AnyScreen(bool twoPlayers)
        : s(twoPlayers ? static_cast<GameScreen&>(t.runtime.Show<Form2>())
                       : static_cast<GameScreen&>(t.runtime.Show<Form1>())) {}
    Board& board(bool left) { return left ? s.p : s.c; }
};

void addScreenColumns() {
    QTest::addColumn<bool>("twoPlayers");
    QTest::addColumn<bool>("left");
}
void addScreenRows(const char* what) {
    for (bool twoPlayers : {false, true})
        for (bool left : {true, false})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2 board, %3")
                                         .arg(twoPlayers ? "two players" : "against the PC",
                                              left ? "left" : "right", what)))
                << twoPlayers << left;
}

} // namespace

class Accessibility : public QObject {
    Q_OBJECT

private slots:
    void cellsSayWhatTheirOwnerSees_data();
    void cellsSayWhatTheirOwnerSees();
    void hiddenShipReadsAsWater_data();
    void hiddenShipReadsAsWater();
    void boardsAreTablesOfCells_data();
    void boardsAreTablesOfCells();
    void cellActionClicksTheCell();
    void cellActionWakesSleepingWatchers();
    void buttonsArePressedByTheirAction();
    void everyControlHasAName();
    void titlesAreReadOnceAndFillersNotAtAll();
    void scoreLabelsReadAsOneLine_data();
    void scoreLabelsReadAsOneLine();
    void statusLinesSayWhoseTheyAre();
    void changedCellsAnnounceThemselves();
    void boardsTellWhereTheLastShotFell();
    void changedStatusLinesAnnounceThemselves();
    void positionsAreInTheScreensPixels();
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
    // A cell's name is its board, number and what it shows; its description what it shows.
    QFETCH(QString, tile);
    QFETCH(QString, spoken);
    TestRuntime t;
    auto& screen = t.runtime.Show<Form2>();
    screen.c(9).setPicture(tileNamed(screen.tiles, tile));
    QCOMPARE(accessible(screen.c(9), QAccessible::Name),
             QStringLiteral("Pravá doska, políčko 9, ") + spoken);
    QCOMPARE(accessible(screen.c(9), QAccessible::Description), spoken);
    QCOMPARE(accessible(screen.p(17), QAccessible::Name),
             QStringLiteral("Ľavá doska, políčko 17, voda"));
    QCOMPARE(accessible(screen.p(17), QAccessible::Description), QStringLiteral("voda"));
}

void Accessibility::hiddenShipReadsAsWater_data() {
    addScreenColumns();
    addScreenRows("a hidden ship");
}

void Accessibility::hiddenShipReadsAsWater() {
    // Nothing a screen reader can read or hear tells a hidden ship from water: not the cell's
    // name, description, role, state or actions, not its board, and no event when it is hidden.
    QFETCH(bool, twoPlayers);
    QFETCH(bool, left);
    AnyScreen a(twoPlayers);
    Board& board = a.board(left);
    QAccessibleInterface* cell = iface(board(14));
    QAccessibleInterface* table = cell->parent();
    const Reading water = reading(cell);
    const Reading waterBoard = reading(table);
    EventLog log;
    board(14).setPicture(a.s.tiles.pclod);
    QVERIFY(reading(cell) == water);
    QVERIFY(reading(table) == waterBoard);
    QVERIFY(!log.anyFrom(cell));
    QVERIFY(!log.anyFrom(table));
    QVERIFY(!log.anyFrom(news(a.s)));
    QVERIFY(reading(iface(board(15))) != water); // the readings do tell cells apart
}

void Accessibility::boardsAreTablesOfCells_data() {
    addScreenColumns();
    addScreenRows("cells in rows of five");
}

void Accessibility::boardsAreTablesOfCells() {
    // Each board is a table of 5 x 5 cells in the window; cell n stands in row (n - 1) / 5 and
    // column (n - 1) % 5 of it (cell 9: row 1, column 3).
    QFETCH(bool, twoPlayers);
    QFETCH(bool, left);
    AnyScreen a(twoPlayers);
    Board& board = a.board(left);
    QAccessibleInterface* table =
        childNamed(a.s, left ? QStringLiteral("Ľavá doska") : QStringLiteral("Pravá doska"));
    QVERIFY(table);
    QCOMPARE(table->role(), QAccessible::Table);
    QCOMPARE(table->parent(), iface(a.s));
    QAccessibleTableInterface* grid = table->tableInterface();
    QVERIFY(grid);
    QCOMPARE(grid->rowCount(), 5);
    QCOMPARE(grid->columnCount(), 5);
    QCOMPARE(table->childCount(), 25);
    QCOMPARE(grid->cellAt(1, 3), iface(board(9)));
    for (int n = 1; n <= Board::cells; ++n) {
        QAccessibleInterface* cell = iface(board(n));
        QCOMPARE(cell->role(), QAccessible::Cell);
        QCOMPARE(cell->parent(), table);
        QCOMPARE(table->child(n - 1), cell);
        QCOMPARE(table->indexOfChild(cell), n - 1);
        QAccessibleTableCellInterface* place = cell->tableCellInterface();
        QVERIFY(place);
        QCOMPARE(place->rowIndex(), (n - 1) / 5);
        QCOMPARE(place->columnIndex(), (n - 1) % 5);
        QCOMPARE(place->table(), table);
        QCOMPARE(grid->cellAt(place->rowIndex(), place->columnIndex()), cell);
    }
    const QRect middle = iface(board(13))->rect();
    QCOMPARE(table->childAt(middle.center().x(), middle.center().y()), iface(board(13)));
    QCOMPARE(grid->cellAt(5, 0), nullptr);
}

void Accessibility::cellActionClicksTheCell() {
    // A cell's default action is a click on it, through the screen's own click handlers: it
    // places a ship on the left board and, once a game runs, shoots at the right one.
    TestRuntime t;
    auto& screen = t.runtime.Show<Form1>();
    QAccessibleActionInterface* action = iface(screen.p(7))->actionInterface();
    QVERIFY(action);
    QCOMPARE(action->actionNames().value(0), QAccessibleActionInterface::pressAction());
    // Every cell offers the same two actions, the Tab stop of its board or not; the second
    // puts the keyboard on it.
    const QStringList both{QAccessibleActionInterface::pressAction(),
                           QAccessibleActionInterface::setFocusAction()};
    for (int n = 1; n <= 25; ++n) {
        QCOMPARE(iface(screen.p(n))->actionInterface()->actionNames(), both);
        QCOMPARE(iface(screen.c(n))->actionInterface()->actionNames(), both);
        QVERIFY(iface(screen.c(n))->state().focusable);
    }
    iface(screen.c(13))->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    QCOMPARE(screen.c.current(), 13);
    for (int n : {7, 8, 19})
        iface(screen.p(n))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(screen.vemo, 3);
    QVERIFY(screen.p(7).shows(screen.tiles.lod1));
    QVERIFY(screen.p(19).shows(screen.tiles.lod1));
    screen.Timer1_Timer();
    screen.Command1_Click();
    screen.c(4).setPicture(screen.tiles.pclod);
    t.random->feed({0.25f});
    iface(screen.c(4))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(screen.tzasah, 1);
    QCOMPARE(screen.tah, 2);
    QCOMPARE(accessible(screen.c(4), QAccessible::Name),
             QStringLiteral("Pravá doska, políčko 4, zásah"));
}

void Accessibility::cellActionWakesSleepingWatchers() {
    // A screen reader's click is input like any other: the watchers that slept through a quiet
    // screen wake, and "Štart" is enabled on the victory watcher's next tick after the third ship.
    vemo::installAccessibility();
    auto clock = std::make_shared<vemo::ManualClock>();
    vemo::Runtime runtime([] {});
    runtime.setClock(clock);
    auto& screen = runtime.Show<Form1>();
    for (int ms = 10; ms <= 2000; ms += 10) {
        clock->setNow(std::chrono::milliseconds(ms));
        runtime.runDueTicks();
    }
    QVERIFY(screen.Timer1.asleep() && screen.Timer4.asleep());
    for (int n : {7, 8, 19})
        iface(screen.p(n))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(!screen.Timer1.asleep() && !screen.Timer4.asleep());
    QVERIFY(!screen.Command1.isEnabled());
    clock->setNow(std::chrono::milliseconds(2010));
    runtime.runDueTicks();
    QVERIFY(screen.Command1.isEnabled());
}

void Accessibility::buttonsArePressedByTheirAction() {
    // An enabled button's default action presses it; a disabled one offers none.
    TestRuntime t;
    auto& pc = t.runtime.Show<Form1>();
    QVERIFY(!iface(pc.Command1)
                 ->actionInterface()
                 ->actionNames()
                 .contains(QAccessibleActionInterface::pressAction()));
    QCOMPARE(iface(pc.Command2)->role(), QAccessible::Button);
    iface(pc.Command2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(t.runtime.loaded<Form3>());
    QCOMPARE(t.runtime.loaded<Form1>(), nullptr);
}

void Accessibility::everyControlHasAName() {
    // Everything the menu and both game screens list can be read out.
    TestRuntime t;
    auto& menu = t.runtime.Show<Form3>();
    for (QWidget* window :
         std::initializer_list<QWidget*>{&menu, &t.runtime.Show<Form1>(), &t.runtime.Show<Form2>(),
                                         &t.runtime.Show<frmAbout>()})
        for (QAccessibleInterface* node : tree(*window))
            QVERIFY2(!node->text(QAccessible::Name).isEmpty(),
                     qPrintable(window->windowTitle() + QStringLiteral(": a nameless ") +
                                QString::number(node->role())));
    auto& pc = *t.runtime.loaded<Form1>();
    QCOMPARE(accessible(pc.Command1, QAccessible::Name), QStringLiteral("Štart"));
    QCOMPARE(accessible(pc.Label13, QAccessible::Name), QStringLiteral("Výhier: 0"));
}

void Accessibility::titlesAreReadOnceAndFillersNotAtAll() {
    // The shadows of the titles are for the eye only; pictures read as images with a name, and
    // lines, frames and unnamed widgets are left out.
    TestRuntime t;
    auto& menu = t.runtime.Show<Form3>();
    auto& pc = t.runtime.Show<Form1>();
    auto& two = t.runtime.Show<Form2>();
    auto& about = t.runtime.Show<frmAbout>();
    const auto count = [](QWidget& window, const QString& name) {
        int k = 0;
        for (QAccessibleInterface* node : tree(window))
            k += node->text(QAccessible::Name) == name ? 1 : 0;
        return k;
    };
    QCOMPARE(count(menu, QStringLiteral("Vemo")), 1);
    QCOMPARE(count(pc, QStringLiteral("Ty")), 1);
    QCOMPARE(count(pc, QStringLiteral("PC")), 1);
    QCOMPARE(count(two, QStringLiteral("Hráč 1")), 1);
    QCOMPARE(count(two, QStringLiteral("Hráč 2")), 1);
    QCOMPARE(count(about, QStringLiteral("Vemo")), 1);
    for (QWidget* window : std::initializer_list<QWidget*>{&menu, &pc, &two, &about}) {
        QCOMPARE(iface(*window)->role(), QAccessible::Window);
        for (QAccessibleInterface* node : tree(*window)) {
            const QAccessible::Role role = node->role();
            QVERIFY2(role == QAccessible::StaticText || role == QAccessible::Button ||
                         role == QAccessible::Graphic || role == QAccessible::Table ||
                         role == QAccessible::Cell || role == QAccessible::Notification,
                     qPrintable(node->text(QAccessible::Name)));
        }
    }
    int images = 0;
    for (QAccessibleInterface* node : tree(menu))
        images += node->role() == QAccessible::Graphic ? 1 : 0;
    QCOMPARE(images, 4);
    QCOMPARE(count(about, QStringLiteral("Ikona hry Vemo")), 1);
}

void Accessibility::scoreLabelsReadAsOneLine_data() {
    QTest::addColumn<bool>("twoPlayers");
    QTest::addColumn<QString>("line");
    QTest::newRow("against the PC") << false << "Skóre: Ty 1, PC 2";
    QTest::newRow("two players") << true << "Skóre: hráč 1 má 1, hráč 2 má 2";
}

void Accessibility::scoreLabelsReadAsOneLine() {
    // The two hit counts, the colon and their frame are one line that says who has how many
    // hits; the labels themselves are not listed, and nothing on the screen changes.
    QFETCH(bool, twoPlayers);
    QFETCH(QString, line);
    AnyScreen a(twoPlayers);
    a.s.tzasah = 1;
    a.s.zasah = 2;
    a.s.Timer4_Timer();
    QCOMPARE(accessible(a.s.Shape1, QAccessible::Name), line);
    QCOMPARE(iface(a.s.Shape1)->role(), QAccessible::StaticText);
    QVERIFY(iface(a.s)->indexOfChild(iface(a.s.Shape1)) >= 0);
    for (QWidget* label : {&a.s.Label1, &a.s.Label2, &a.s.Label3})
        QCOMPARE(iface(a.s)->indexOfChild(iface(*label)), -1);
    QCOMPARE(a.s.Label1.Caption(), QStringLiteral("1"));
    QCOMPARE(a.s.Label3.Caption(), QStringLiteral("2"));
}

void Accessibility::statusLinesSayWhoseTheyAre() {
    // The turn lines name the side on turn; the win counts, which read alike, say whose they
    // are; the results read as they are shown.
    TestRuntime t;
    auto& pc = t.runtime.Show<Form1>();
    QCOMPARE(accessible(pc.Label10, QAccessible::Name), QStringLiteral("Na ťahu si ty"));
    QCOMPARE(accessible(pc.Label9, QAccessible::Name), QStringLiteral("Na ťahu je PC"));
    QCOMPARE(accessible(pc.Label13, QAccessible::Description), QStringLiteral("Ty"));
    QCOMPARE(accessible(pc.Label14, QAccessible::Description), QStringLiteral("PC"));
    QCOMPARE(accessible(pc.Label7, QAccessible::Name), QStringLiteral("Vyhral si"));
    QCOMPARE(accessible(pc.Label8, QAccessible::Name), QStringLiteral("PC vyhral"));
    // A result is news: a notification, spoken as it shows.
    QCOMPARE(iface(pc.Label7)->role(), QAccessible::Notification);
    QCOMPARE(iface(pc.Label10)->role(), QAccessible::StaticText);
    auto& two = t.runtime.Show<Form2>();
    QCOMPARE(accessible(two.Label6, QAccessible::Name), QStringLiteral("Na ťahu je hráč 1"));
    QCOMPARE(accessible(two.Label9, QAccessible::Name), QStringLiteral("Na ťahu je hráč 2"));
    QCOMPARE(accessible(two.Label14, QAccessible::Description), QStringLiteral("Hráč 1"));
    QCOMPARE(accessible(two.Label15, QAccessible::Description), QStringLiteral("Hráč 2"));
    QCOMPARE(accessible(two.Label7, QAccessible::Name), QStringLiteral("Vyhral hráč1"));
    QCOMPARE(accessible(two.Label8, QAccessible::Name), QStringLiteral("Vyhral hráč 2"));
    QCOMPARE(iface(two.Label8)->role(), QAccessible::Notification);
    // What is shown on the screen stays as designed.
    QCOMPARE(pc.Label10.Caption(), QStringLiteral("Na ťahu"));
    QCOMPARE(two.Label9.Caption(), QStringLiteral("Na ťahu"));
}

void Accessibility::changedCellsAnnounceThemselves() {
    // A cell that reads differently tells screen readers its new name and description; one
    // that shows the same to its owner stays silent.
    TestRuntime t;
    auto& screen = t.runtime.Show<Form2>();
    QAccessibleInterface* cell = iface(screen.p(12));
    EventLog log;
    screen.p_Click(12);
    const auto names = log.of(cell, QAccessible::NameChanged);
    QCOMPARE(names.size(), 1u);
    QCOMPARE(names[0].name, QStringLiteral("Ľavá doska, políčko 12, loď"));
    QCOMPARE(log.of(cell, QAccessible::DescriptionChanged).size(), 1u);
    screen.p(12).setPicture(screen.tiles.lod2);
    screen.p(12).setPicture(screen.tiles.lod3);
    QCOMPARE(log.of(cell, QAccessible::NameChanged).size(), 2u);
    QCOMPARE(log.of(cell, QAccessible::NameChanged).back().name,
             QStringLiteral("Ľavá doska, políčko 12, zásah"));
}

void Accessibility::boardsTellWhereTheLastShotFell() {
    // The computer's shot is heard without reading 25 cells: the board it fell on describes
    // the last shot, cell and result, and the screen's notification shows itself with what
    // the shot cell now reads. A new game clears both.
    TestRuntime t;
    auto& screen = t.runtime.Show<Form1>();
    QAccessibleInterface* left = iface(screen.p(1))->parent();
    QAccessibleInterface* right = iface(screen.c(1))->parent();
    QAccessibleInterface* told = news(screen);
    QVERIFY(told);
    QCOMPARE(told->text(QAccessible::Name), QStringLiteral("Ešte nepadol žiadny výstrel"));
    QVERIFY(told->state().invisible);
    EventLog log;
    for (int n : {3, 9, 16})
        screen.p_Click(n);
    QCOMPARE(left->text(QAccessible::Description), QString());
    screen.Timer1_Timer();
    screen.Command1_Click();
    t.random->feedCells({20, 5, 11});
    for (int i = 0; i < 3; ++i)
        screen.Timer3_Timer();
    QVERIFY(log.of(right, QAccessible::DescriptionChanged).empty());
    t.random->feed({0.25f});
    screen.c_Click(5);
    QCOMPARE(right->text(QAccessible::Description),
             QStringLiteral("Posledný výstrel: políčko 5, zásah"));
    t.random->feedCells({7});
    screen.Timer2_Timer();
    QCOMPARE(left->text(QAccessible::Description),
             QStringLiteral("Posledný výstrel: políčko 7, vedľa"));
    QCOMPARE(told->text(QAccessible::Name), QStringLiteral("Ľavá doska, políčko 7, vedľa"));
    QVERIFY(!told->state().invisible);
    QCOMPARE(told->rect(), iface(screen.p(7))->rect());
    screen.c_Click(6);
    t.random->feedCells({9});
    t.random->feed({0.75f});
    screen.Timer2_Timer();
    const auto described = log.of(left, QAccessible::DescriptionChanged);
    QCOMPARE(described.size(), 2u);
    QCOMPARE(described[0].description, QStringLiteral("Posledný výstrel: políčko 7, vedľa"));
    QCOMPARE(described[1].description, QStringLiteral("Posledný výstrel: políčko 9, zásah"));
    std::vector<QString> shown;
    for (const auto& e : log.of(told, QAccessible::ObjectShow))
        shown.push_back(e.name);
    const std::vector<QString> shots = {QStringLiteral("Pravá doska, políčko 5, zásah"),
                                        QStringLiteral("Ľavá doska, políčko 7, vedľa"),
                                        QStringLiteral("Pravá doska, políčko 6, vedľa"),
                                        QStringLiteral("Ľavá doska, políčko 9, zásah")};
    QCOMPARE(shown, shots);
    QCOMPARE(right->text(QAccessible::Description),
             QStringLiteral("Posledný výstrel: políčko 6, vedľa"));
    screen.Command1_Click(); // "Koniec": both boards are water again
    QCOMPARE(left->text(QAccessible::Description), QString());
    QCOMPARE(right->text(QAccessible::Description), QString());
    QCOMPARE(log.of(left, QAccessible::DescriptionChanged).size(), 3u);
    QCOMPARE(told->text(QAccessible::Name), QStringLiteral("Ešte nepadol žiadny výstrel"));
    QCOMPARE(log.of(told, QAccessible::ObjectShow).size(), 4u);
}

void Accessibility::changedStatusLinesAnnounceThemselves() {
    // The score line tells of each change of the score, once; the win counts and the result
    // lines tell of theirs.
    TestRuntime t;
    auto& screen = t.runtime.Show<Form1>();
    QAccessibleInterface* score = iface(screen.Shape1);
    EventLog log;
    screen.Timer4_Timer();
    QVERIFY(log.of(score, QAccessible::NameChanged).empty());
    screen.zasah = 3;
    screen.Timer1_Timer();
    screen.Timer4_Timer();
    screen.Timer4_Timer();
    const auto told = log.of(score, QAccessible::NameChanged);
    QCOMPARE(told.size(), 1u);
    QCOMPARE(told[0].name, QStringLiteral("Skóre: Ty 0, PC 3"));
    QCOMPARE(log.of(iface(screen.Label8), QAccessible::ObjectShow).size(), 1u);
    QCOMPARE(log.of(iface(screen.Label14), QAccessible::NameChanged).size(), 0u);
    screen.Command1.setCaption(phase::Running.toString());
    screen.Timer1_Timer();
    screen.Timer4_Timer();
    const auto wins = log.of(iface(screen.Label14), QAccessible::NameChanged);
    QCOMPARE(wins.size(), 1u);
    QCOMPARE(wins[0].name, QStringLiteral("Výhier: 1"));
}

void Accessibility::positionsAreInTheScreensPixels() {
    // Screen readers and magnifiers get positions in the screen's own pixels: what Qt draws at
    // a scale factor of 2 is told at twice the numbers (this suite also runs at that scale).
    TestRuntime t;
    auto& screen = t.runtime.Show<Form1>();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    const qreal ratio = screen.devicePixelRatioF();
    const auto native = [ratio](const QWidget& widget) {
        const QPoint origin = widget.mapToGlobal(QPoint(0, 0));
        return QRect(origin * ratio, widget.size() * ratio);
    };
    QCOMPARE(iface(screen.p(9))->rect(), native(screen.p(9)));
    QCOMPARE(iface(screen.c(25))->rect(), native(screen.c(25)));
    QCOMPARE(iface(screen.Shape1)->rect(), native(screen.Shape1));
    QCOMPARE(iface(screen)->rect(), native(screen));
    QCOMPARE(iface(screen.Command2)->rect(), native(screen.Command2));
    QCOMPARE(iface(screen.Label13)->rect(), native(screen.Label13));
    const QRect board = iface(screen.p(1))->parent()->rect();
    QCOMPARE(board, native(screen.p(1)) | native(screen.p(25)));
    QCOMPARE(board.width(), qRound(121 * ratio));
    auto& menu = t.runtime.Show<Form3>();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QCOMPARE(iface(menu.Image3)->rect(), native(menu.Image3));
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
