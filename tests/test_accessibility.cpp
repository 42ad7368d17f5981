// What a screen reader and a keyboard user get: windows that list what they show once, boards
// that are tables of cells saying their board, number and what their owner sees, a score line,
// status lines that announce their changes, and buttons reached with Tab and pressed with Space
// or Enter.
#include "about/frmAbout.h"
#include "app/forms/Clock.h"
#include "app/menu/Form3.h"
#include "support/Fixture.h"
#include "support/GameScreens.h"
#include "support/Script.h"
#include "two_players/Form2.h"
#include "vs_computer/Form1.h"

#include <QAccessible>
#include <QTest>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>
#include <cstring>
#include <memory>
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
        QAccessible::Role role;
        // The texts inside it, as screen readers read a notification's words.
        QStringList texts;
        QAccessible::Role parentRole;
        bool announced = false; // an announcement, its words the texts

        // A piece of news: a notification that shows, or an announcement.
        bool isNews() const {
            return announced ||
                   (type == QAccessible::ObjectShow && role == QAccessible::Notification);
        }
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
    // What the notifications said as they showed themselves, in order.
    QStringList news() const {
        QStringList told;
        for (const Event& e : events)
            if (e.isNews())
                told.push_back(e.texts.join(QStringLiteral(" ")));
        return told;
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
        // A notification's words and holder are read as it shows; nothing else is asked for
        // its neighbours, which would make their interfaces before the program does.
        QStringList texts;
        QAccessible::Role parentRole = QAccessible::NoRole;
        if (source->role() == QAccessible::Notification) {
            for (int i = 0; i < source->childCount(); ++i)
                if (QAccessibleInterface* child = source->child(i);
                    child && child->role() == QAccessible::StaticText && child->parent() == source)
                    texts.push_back(child->text(QAccessible::Name));
            if (QAccessibleInterface* holder = source->parent())
                parentRole = holder->role();
        }
        bool announced = false;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (event->type() == QAccessible::Announcement) {
            texts.push_back(static_cast<QAccessibleAnnouncementEvent*>(event)->message());
            announced = true;
        }
#endif
        log->events.push_back({event->type(), source, source->text(QAccessible::Name),
                               source->text(QAccessible::Description), source->role(), texts,
                               parentRole, announced});
    }
};

// A game screen of either kind, loaded by a test run time.
struct AnyScreen : Game {
    explicit AnyScreen(bool twoPlayers) : Game(twoPlayers ? Mode::twoPlayers : Mode::vsComputer) {}
    GameScreen& s{screen()};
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
    void boardsAreListsOfCellsInATable_data();
    void boardsAreListsOfCellsInATable();
    void cellActionClicksTheCell();
    void buttonsArePressedByTheirAction();
    void everyControlHasAName();
    void titlesAreReadOnceAndFillersNotAtAll();
    void scoreLabelsReadAsOneLine_data();
    void scoreLabelsReadAsOneLine();
    void statusLinesSayWhoseTheyAre_data();
    void statusLinesSayWhoseTheyAre();
    void changedCellsAnnounceThemselves();
    void eachMoveIsToldOnce();
    void anAnswerThatLandsAtOnceIsStillNewsOfItsOwn_data();
    void anAnswerThatLandsAtOnceIsStillNewsOfItsOwn();
    void eachTwoPlayerShotTellsWhoseItWas();
    void aPressThatDoesNothingSaysWhy_data();
    void aPressThatDoesNothingSaysWhy();
    void eachRefusalIsWordedByItsRule_data();
    void eachRefusalIsWordedByItsRule();
    void aScreenOpenedWhileAScreenReaderListensTellsItsNews();
    void quickShotsAreGoneOverWhenThePlayerStops();
    void theResultIsHeardBeforeTheNextGame_data();
    void sTellsWhereThePlayerIsAndHowTheGameStands_data();
    void sTellsWhereThePlayerIsAndHowTheGameStands();
    void theResultIsHeardBeforeTheNextGame();
    void aFocusedCellTellsItsNewNameOnceLeft_data();
    void aFocusedCellTellsItsNewNameOnceLeft();
    void theKeyboardStaysOnTheBoardAtTheEnd_data();
    void theKeyboardStaysOnTheBoardAtTheEnd();
    void aHiddenFleetsBoardIsEnteredAtItsFirstCell();
    void arrowsStayOnTheBoards();
    void aListeningScreenReaderChangesNothingOnScreen();
    void changedStatusLinesAnnounceThemselves();
    void positionsAreInTheScreensPixels();
    void theAboutBoxIsNotReadAgainOnComingBack();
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
    // A cell's name is its number and what it shows, said once: it has no description. Its
    // board is its parent, which screen readers name as the focus enters it.
    QFETCH(QString, tile);
    QFETCH(QString, spoken);
    TestRuntime t;
    auto& screen = t.runtime.Show<Form2>();
    screen.c(9).setPicture(tileNamed(screen.tiles, tile));
    QCOMPARE(accessible(screen.c(9), QAccessible::Name), QStringLiteral("políčko 9, ") + spoken);
    QCOMPARE(accessible(screen.c(9), QAccessible::Description), QString());
    QCOMPARE(accessible(screen.p(17), QAccessible::Name), QStringLiteral("políčko 17, voda"));
    QCOMPARE(accessible(screen.p(17), QAccessible::Description), QString());
    QCOMPARE(iface(screen.c(9))->parent()->text(QAccessible::Name), QStringLiteral("Pravá doska"));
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
    QTest::qWait(300); // longer than the screen takes to tell its news
    QCOMPARE(log.news(), QStringList());
    QVERIFY(reading(iface(board(15))) != water); // the readings do tell cells apart
}

void Accessibility::boardsAreListsOfCellsInATable_data() {
    addScreenColumns();
    addScreenRows("cells in rows of five");
}

void Accessibility::boardsAreListsOfCellsInATable() {
    // Each board is a list of its 25 cells in the window, so that screen readers read the
    // focused cell alone (of a table they read the whole row); it still tells the cells as a
    // table of 5 x 5: cell n stands in row (n - 1) / 5 and column (n - 1) % 5 (cell 9: row 1,
    // column 3).
    QFETCH(bool, twoPlayers);
    QFETCH(bool, left);
    AnyScreen a(twoPlayers);
    Board& board = a.board(left);
    QAccessibleInterface* table =
        childNamed(a.s, left ? QStringLiteral("Ľavá doska") : QStringLiteral("Pravá doska"));
    QVERIFY(table);
    QCOMPARE(table->role(), QAccessible::List);
    QCOMPARE(table->parent(), iface(a.s));
    QAccessibleTableInterface* grid = table->tableInterface();
    QVERIFY(grid);
    QCOMPARE(grid->rowCount(), 5);
    QCOMPARE(grid->columnCount(), 5);
    QCOMPARE(table->childCount(), 25);
    QCOMPARE(grid->cellAt(1, 3), iface(board(9)));
    for (int n = 1; n <= Board::cells; ++n) {
        QAccessibleInterface* cell = iface(board(n));
        QCOMPARE(cell->role(), QAccessible::ListItem);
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
    // Labelled by its name, as screen readers show a list on braille; the label is no child.
    const auto labels = table->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels[0].first->text(QAccessible::Name), table->text(QAccessible::Name));
    QCOMPARE(labels[0].first->role(), QAccessible::StaticText);
    QCOMPARE(table->indexOfChild(labels[0].first), -1);
    QVERIFY(table->relations(QAccessible::Controlled).isEmpty());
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
    QCOMPARE(accessible(screen.c(4), QAccessible::Name), QStringLiteral("políčko 4, zásah"));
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
    // Everything the menu and both game screens list can be read out, and everything a mouse
    // player can click on is listed: every button and every cell.
    TestRuntime t;
    auto& menu = t.runtime.Show<Form3>();
    for (QWidget* window :
         std::initializer_list<QWidget*>{&menu, &t.runtime.Show<Form1>(), &t.runtime.Show<Form2>(),
                                         &t.runtime.Show<frmAbout>()}) {
        const std::vector<QAccessibleInterface*> listed = tree(*window);
        for (QAccessibleInterface* node : listed)
            QVERIFY2(!node->text(QAccessible::Name).isEmpty(),
                     qPrintable(window->windowTitle() + QStringLiteral(": a nameless ") +
                                QString::number(node->role())));
        int clickable = 0;
        for (QWidget* control : window->findChildren<QWidget*>()) {
            if (!qobject_cast<QAbstractButton*>(control) && !dynamic_cast<Cell*>(control))
                continue;
            ++clickable;
            QVERIFY2(std::find(listed.begin(), listed.end(), iface(*control)) != listed.end(),
                     qPrintable(control->objectName() + QStringLiteral(" is not listed")));
        }
        QVERIFY(clickable >= 2);
    }
    auto& pc = *t.runtime.loaded<Form1>();
    QCOMPARE(accessible(pc.Command1, QAccessible::Name), QStringLiteral("Štart"));
    QCOMPARE(accessible(pc.Label13, QAccessible::Name), QStringLiteral("Ty, Výhier: 0"));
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
    // The About box is a dialog, whose texts screen readers read as it opens.
    for (QWidget* window : std::initializer_list<QWidget*>{&menu, &pc, &two, &about}) {
        QCOMPARE(iface(*window)->role(),
                 window == &about ? QAccessible::Dialog : QAccessible::Window);
        for (QAccessibleInterface* node : tree(*window)) {
            const QAccessible::Role role = node->role();
            QVERIFY2(role == QAccessible::StaticText || role == QAccessible::Button ||
                         role == QAccessible::Graphic || role == QAccessible::List ||
                         role == QAccessible::ListItem,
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

void Accessibility::statusLinesSayWhoseTheyAre_data() {
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("game");
    QTest::addColumn<QStringList>("titles"); // the sides' titles, the left one first
    using games::leftSideSinks;
    using games::started;
    const Mode pc = Mode::vsComputer;
    const Mode two = Mode::twoPlayers;
    const struct {
        const char* name;
        QString pc;
        QString two;
    } states[] = {
        {"loaded", "", ""},
        {"placing", "p2 Timer4", "p2 p9 p23 Timer2 c4 Timer4"},
        {"on turn", started(pc) + " Timer4", started(two) + " Timer4"},
        {"the other side on turn", started(pc) + " c1 Timer4", started(two) + " c1 Timer4"},
        {"won", leftSideSinks(pc) + " Timer1 Timer4", leftSideSinks(two) + " Timer1 Timer4"},
    };
    for (const auto& state : states) {
        QTest::addRow("%s, %s", modeName(Mode::vsComputer), state.name)
            << Mode::vsComputer << state.pc << QStringList{"Ty", "PC"};
        QTest::addRow("%s, %s", modeName(Mode::twoPlayers), state.name)
            << Mode::twoPlayers << state.two << QStringList{"Hráč 1", "Hráč 2"};
    }
}

void Accessibility::statusLinesSayWhoseTheyAre() {
    // A screen reader tells apart all that a game screen lists: no two nodes under one parent
    // read alike, whatever the game has come to. The lines that show the same text for either
    // side (the turn lines, the win counts, the placing prompts) say in their names what they
    // show and whose they are: the title of the side whose half of the window they stand in.
    // Every line reads as a plain line, which flat review finds.
    QFETCH(Mode, mode);
    QFETCH(QString, game);
    QFETCH(QStringList, titles);
    Game g(mode);
    play(g, game);
    GameScreen& s = g.screen();
    std::vector<QAccessibleInterface*> all{iface(s)};
    for (QAccessibleInterface* node : tree(s))
        all.push_back(node);
    int alike = 0;
    for (QAccessibleInterface* parent : all) {
        QStringList names;
        for (int i = 0; i < parent->childCount(); ++i)
            names << parent->child(i)->text(QAccessible::Name);
        for (const QString& name : names)
            QVERIFY2(names.count(name) == 1, qPrintable(name + QStringLiteral(" reads twice")));
    }
    for (QAccessibleInterface* node : all) {
        const auto* label = qobject_cast<const QLabel*>(node->object());
        if (!label)
            continue;
        QCOMPARE(node->role(), QAccessible::StaticText);
        int twins = 0;
        for (const Label* other : g.parts().labels())
            twins += other != label && other->Caption() == label->text() ? 1 : 0;
        if (!twins)
            continue;
        ++alike;
        const QString name = node->text(QAccessible::Name);
        const QString& title = titles.at(label->geometry().center().x() < s.width() / 2 ? 0 : 1);
        QVERIFY2(name.contains(label->text()), qPrintable(name));
        QVERIFY2(name.contains(title, Qt::CaseInsensitive), qPrintable(name + " for " + title));
    }
    // The win counts, at least, always read alike.
    QVERIFY(alike >= 2);
}

void Accessibility::changedCellsAnnounceThemselves() {
    // A cell that reads differently tells screen readers its new name; one that shows the same
    // to its owner stays silent.
    TestRuntime t;
    auto& screen = t.runtime.Show<Form2>();
    QAccessibleInterface* cell = iface(screen.p(12));
    EventLog log;
    screen.p_Click(12);
    const auto names = log.of(cell, QAccessible::NameChanged);
    QCOMPARE(names.size(), 1u);
    QCOMPARE(names[0].name, QStringLiteral("políčko 12, loď"));
    QCOMPARE(log.of(cell, QAccessible::DescriptionChanged).size(), 0u);
    screen.p(12).setPicture(screen.tiles.lod2);
    screen.p(12).setPicture(screen.tiles.lod3);
    QCOMPARE(log.of(cell, QAccessible::NameChanged).size(), 2u);
    QCOMPARE(log.of(cell, QAccessible::NameChanged).back().name,
             QStringLiteral("políčko 12, zásah"));
}

void Accessibility::eachMoveIsToldOnce() {
    // While a screen reader listens, a shot is told at once, its result first, with the score
    // after it when it changes; the computer's answer is its own piece of news, told when it
    // lands. What else a move did and what the screen then shows differently are told together,
    // as one notification once the screen is still. A hidden ship is never told.
    TestRuntime t;
    auto& screen = t.runtime.Show<Form1>();
    iface(screen);
    EventLog log;
    screen.Timer4_Timer(); // the placing prompt shows with the screen: no news
    for (int n : {3, 9})
        screen.p_Click(n);
    QTRY_COMPARE(log.news().size(), 1);
    QCOMPARE(log.news(), QStringList({QStringLiteral("Loď na políčku 3, ešte 2. "
                                                     "Loď na políčku 9, ešte 1")}));
    screen.p_Click(16);
    screen.Timer1_Timer();
    QTRY_COMPARE(log.news().size(), 3);
    QCOMPARE(log.news()[1], QStringLiteral("Loď na políčku 16, vemo je umiestnené"));
    QCOMPARE(log.news()[2], QStringLiteral("Štart je pripravený"));
    screen.Command1_Click();
    t.random->feedCells({20, 5, 11});
    for (int i = 0; i < 3; ++i)
        screen.Timer3_Timer();
    screen.Timer4_Timer();
    QTRY_COMPARE(log.news().size(), 4);
    QCOMPARE(log.news().back(), QStringLiteral("Hra začala. Na ťahu si ty"));
    const auto pause = [&t] { t.clock->setNow(t.clock->now() + std::chrono::seconds(3)); };
    pause();
    t.random->feed({0.25f});
    screen.c_Click(5);
    // Told before the screen shows anything of it, and before the computer answers.
    QTRY_COMPARE(log.news().size(), 5);
    QCOMPARE(log.news().back(), QStringLiteral("Zásah, políčko 5. Skóre: Ty 1, PC 0"));
    screen.Timer4_Timer();
    t.random->feedCells({7});
    screen.Timer2_Timer();
    QTRY_COMPARE(log.news().size(), 6);
    QCOMPARE(log.news().back(), QStringLiteral("PC: vedľa, políčko 7"));
    screen.Timer4_Timer();
    pause();
    screen.c_Click(6);
    QTRY_COMPARE(log.news().size(), 7);
    QCOMPARE(log.news().back(), QStringLiteral("Vedľa, políčko 6"));
    t.random->feedCells({9});
    t.random->feed({0.75f});
    screen.Timer2_Timer();
    QTRY_COMPARE(log.news().size(), 8);
    QCOMPARE(log.news().back(), QStringLiteral("PC: zásah, políčko 9. Skóre: Ty 1, PC 1"));
    screen.Timer4_Timer();
    // The screen shows the score and the turn a moment later: nothing is told twice.
    QTest::qWait(300);
    QCOMPARE(log.news().size(), 8);
    for (const QString& told : log.news())
        for (int ship : {11, 20})
            QVERIFY2(!told.contains(QStringLiteral("políčko %1").arg(ship)), qPrintable(told));
    // The news is no child of the window: reading the window reads no old news.
    for (QAccessibleInterface* node : tree(screen))
        QVERIFY(node->role() != QAccessible::Notification &&
                node->role() != QAccessible::StatusBar);
    // Its words are one text inside it and not its name: screen readers speak both, but show
    // only the text on braille. It is held by a status bar, in which screen readers tell a
    // notification without their word for one.
    for (const EventLog::Event& e : log.events)
        if (e.role == QAccessible::Notification) {
            QVERIFY2(e.name.isEmpty(), qPrintable(e.name));
            QCOMPARE(e.texts.size(), 1);
            QCOMPARE(e.parentRole, QAccessible::StatusBar);
        }
}

void Accessibility::anAnswerThatLandsAtOnceIsStillNewsOfItsOwn_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("told");
    QTest::newRow("a miss") << 7
                            << QStringList{QStringLiteral("Zásah, políčko 5. Skóre: Ty 1, PC 0"),
                                           QStringLiteral("PC: vedľa, políčko 7")};
    // The score each piece tells is the one its shot made.
    QTest::newRow("a hit") << 9
                           << QStringList{
                                  QStringLiteral("Zásah, políčko 5. Skóre: Ty 1, PC 0"),
                                  QStringLiteral("PC: zásah, políčko 9. Skóre: Ty 1, PC 1")};
}

void Accessibility::anAnswerThatLandsAtOnceIsStillNewsOfItsOwn() {
    // On a busy machine the computer's tick can come before the event loop has told the shot it
    // answers; the player's next shot can come before the answer was told. Each is still news of
    // its own, in the order they landed.
    QFETCH(int, answer);
    QFETCH(QStringList, told);
    TestRuntime t;
    auto& screen = t.runtime.Show<Form1>();
    iface(screen);
    EventLog log;
    for (int n : {3, 9, 16})
        screen.p_Click(n);
    screen.Timer1_Timer();
    screen.Command1_Click();
    t.random->feedCells({20, 5, 11});
    for (int i = 0; i < 3; ++i)
        screen.Timer3_Timer();
    screen.Timer4_Timer();
    QTRY_VERIFY(log.news().size() >= 1);
    const qsizetype before = log.news().size();
    t.clock->setNow(t.clock->now() + std::chrono::seconds(3));
    t.random->feed({0.25f});
    screen.c_Click(5);
    t.random->feedCells({answer});
    t.random->feed({0.75f});
    screen.Timer2_Timer();
    t.clock->setNow(t.clock->now() + std::chrono::seconds(3));
    screen.c_Click(1);
    QTRY_COMPARE(log.news().size(), before + 3);
    QCOMPARE(log.news().mid(before), told + QStringList{QStringLiteral("Vedľa, políčko 1")});
}

void Accessibility::eachTwoPlayerShotTellsWhoseItWas() {
    // In the two-player game the prompt to place passes to player 2 with player 1's third ship;
    // each shot is told at once, its result first, then whose shot it was, the score when it
    // changes, and whose turn it is next. The result of the game comes right after the result of
    // the shot that ends it.
    TestRuntime t;
    auto& screen = t.runtime.Show<Form2>();
    iface(screen);
    EventLog log;
    screen.Timer4_Timer();
    for (int n : {1, 2, 3})
        screen.p_Click(n);
    screen.Timer2_Timer();
    screen.Timer4_Timer();
    QTRY_COMPARE(log.news().size(), 2);
    QCOMPARE(log.news(), QStringList({QStringLiteral("Loď na políčku 1, ešte 2. "
                                                     "Loď na políčku 2, ešte 1. "
                                                     "Loď na políčku 3, vemo je umiestnené"),
                                      QStringLiteral("Vemo je skryté. Hráč 2, Umiestni vemo")}));
    for (int n : {7, 8, 9})
        screen.c_Click(n);
    screen.Timer2_Timer();
    screen.Timer1_Timer();
    screen.Timer4_Timer();
    QTRY_COMPARE(log.news().size(), 4);
    QCOMPARE(log.news()[2], QStringLiteral("Loď na políčku 7, ešte 2. Loď na políčku 8, ešte 1. "
                                           "Loď na políčku 9, vemo je umiestnené"));
    QCOMPARE(log.news()[3], QStringLiteral("Vemo je skryté. Štart je pripravený"));
    screen.Command1_Click();
    screen.Timer4_Timer();
    QTRY_COMPARE(log.news().size(), 5);
    QCOMPARE(log.news().back(), QStringLiteral("Hra začala. Na ťahu je hráč 1"));
    const auto pause = [&t] { t.clock->setNow(t.clock->now() + std::chrono::seconds(3)); };
    pause();
    screen.c_Click(10);
    QTRY_COMPARE(log.news().size(), 6);
    QCOMPARE(log.news().back(),
             QStringLiteral("Vedľa, políčko 10, strieľal hráč 1. Na ťahu je hráč 2"));
    screen.Timer4_Timer();
    pause();
    t.random->feed({0.25f});
    screen.p_Click(2);
    QTRY_COMPARE(log.news().size(), 7);
    QCOMPARE(log.news().back(), QStringLiteral("Zásah, políčko 2, strieľal hráč 2. "
                                               "Skóre: hráč 1 má 0, hráč 2 má 1. "
                                               "Na ťahu je hráč 1"));
    screen.Timer4_Timer();
    qsizetype told = log.news().size();
    for (int n : {7, 8}) {
        pause();
        t.random->feed({0.25f});
        screen.c_Click(n);
        QTRY_COMPARE(log.news().size(), told + 1);
        screen.Timer4_Timer();
        pause();
        screen.p_Click(n + 10);
        QTRY_COMPARE(log.news().size(), told + 2);
        told += 2;
        screen.Timer4_Timer();
    }
    pause();
    t.random->feed({0.25f});
    screen.c_Click(9);
    ++told;
    QTRY_COMPARE(log.news().size(), told);
    screen.Timer1_Timer();
    screen.Timer4_Timer();
    QCOMPARE(log.news().back(), QStringLiteral("Zásah, políčko 9, strieľal hráč 1. Vyhral hráč1. "
                                               "Skóre: hráč 1 má 3, hráč 2 má 1. "
                                               "Znova pripraví ďalšiu hru"));
    // The screen shows the turn, the score and the result a moment later: nothing is told twice.
    QTest::qWait(300);
    QCOMPARE(log.news().size(), told);
}

void Accessibility::aPressThatDoesNothingSaysWhy_data() {
    QTest::addColumn<bool>("twoPlayers");
    QTest::addColumn<bool>("left");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("why");
    QTest::newRow("a shot cell") << false << false << 5 << "Na políčko 5 sa už strieľalo";
    QTest::newRow("my own board") << false << true << 12 << "Na ťahu: Ty, strieľa na pravú dosku";
    QTest::newRow("out of turn") << true << false << 12 << "Na ťahu: Hráč 2, strieľa na ľavú dosku";
}

void Accessibility::aPressThatDoesNothingSaysWhy() {
    // Space on a cell, or a screen reader's press, that does nothing says so at once, in the
    // game's own words; a press that does something says nothing of the kind.
    QFETCH(bool, twoPlayers);
    QFETCH(bool, left);
    QFETCH(int, cell);
    QFETCH(QString, why);
    AnyScreen a(twoPlayers);
    GameScreen& s = a.s;
    iface(s);
    EventLog log;
    for (int n : {1, 2, 3})
        s.p_Click(n);
    if (twoPlayers)
        for (int n : {1, 2, 3})
            s.c_Click(n);
    s.Timer1_Timer();
    s.Command1_Click();
    s.c_Click(5);
    s.tah = twoPlayers ? 2 : 1;
    QVERIFY(QTest::qWaitForWindowActive(&s));
    QTRY_VERIFY(!log.news().isEmpty()); // the game's start, told once the screen is still
    log.events.clear();
    a.board(left).focus(cell);
    QTest::keyClick(&a.board(left)(cell), Qt::Key_Space);
    QCOMPARE(log.news(), QStringList({why}));
    iface(a.board(left)(cell))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(log.news(), QStringList({why, why}));
}

void Accessibility::eachRefusalIsWordedByItsRule_data() {
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("press");
    QTest::addColumn<QString>("why");
    using games::leftSideSinks;
    using games::started;
    const Mode pc = Mode::vsComputer;
    const Mode two = Mode::twoPlayers;
    const QString placed2 = QStringLiteral("p2 p9 p23 Timer2");
    QTest::newRow("PC, a ship there") << pc << "p2"
                                      << "reader:p2"
                                      << "Na políčku 2 už loď je";
    QTest::newRow("PC, placing on the other board") << pc << "p2"
                                                    << "reader:c7"
                                                    << "Vemo sa umiestňuje na ľavú dosku";
    QTest::newRow("PC, the fleet placed") << pc << "p2 p9 p23"
                                          << "reader:p5"
                                          << "Vemo je umiestnené, stlač Štart";
    QTest::newRow("PC, the fleet placed, the right board") << pc << "p2 p9 p23"
                                                           << "reader:c5"
                                                           << "Vemo je umiestnené, stlač Štart";
    QTest::newRow("PC, my own board") << pc << started(pc) << "reader:p3"
                                      << "Na ťahu: Ty, strieľa na pravú dosku";
    QTest::newRow("PC, the computer's turn, my board") << pc << started(pc) + " c1"
                                                       << "reader:p3"
                                                       << "Na ťahu: PC";
    QTest::newRow("PC, the computer's turn, its board") << pc << started(pc) + " c1"
                                                        << "reader:c2"
                                                        << "Na ťahu: PC, strieľa na ľavú dosku";
    QTest::newRow("PC, a shot cell") << pc << started(pc) + " c1 r#7 Timer2"
                                     << "reader:c1"
                                     << "Na políčko 1 sa už strieľalo";
    // After the end a press on a board tells the result again, with the shots told before.
    QTest::newRow("PC, the game over")
        << pc << leftSideSinks(pc) + " Timer1"
        << "reader:c7"
        << "Vyhral si. Znova pripraví ďalšiu hru. Predtým: PC: vedľa, políčko 13; Zásah, "
           "políčko 12; PC: vedľa, políčko 5; Zásah, políčko 4";
    QTest::newRow("two, player 2 places") << two << placed2 << "reader:p5"
                                          << "Vemo sa umiestňuje na pravú dosku";
    QTest::newRow("two, player 2's ship there") << two << placed2 + " c4"
                                                << "reader:c4"
                                                << "Na políčku 4 už loď je";
    QTest::newRow("two, both fleets placed") << two << placed2 + " c4 c12 c20"
                                             << "reader:c6"
                                             << "Vemo je umiestnené, stlač Štart";
    QTest::newRow("two, player 1 at his own board") << two << started(two) << "reader:p1"
                                                    << "Na ťahu: Hráč 1, strieľa na pravú dosku";
    QTest::newRow("two, player 2 at his own board") << two << started(two) + " c1"
                                                    << "reader:c2"
                                                    << "Na ťahu: Hráč 2, strieľa na ľavú dosku";
    QTest::newRow("two, player 2 at a shot cell") << two << started(two) + " c1 p1 c3"
                                                  << "reader:p1"
                                                  << "Na políčko 1 sa už strieľalo";
    QTest::newRow("two, the game over") << two << leftSideSinks(two) + " Timer1"
                                        << "reader:p7"
                                        << "Vyhral hráč1. Znova pripraví ďalšiu hru";
    QTest::newRow("an arrow at the board's edge") << pc << ""
                                                  << "Left:p1"
                                                  << "Okraj dosky";
    QTest::newRow("an arrow on a button") << two << ""
                                          << "Right:Command1"
                                          << "Šípky sú na doskách, Tab prejde ďalej";
}

void Accessibility::eachRefusalIsWordedByItsRule() {
    // Whatever the game has come to, a press or a key that does nothing says at once why, in the
    // words of the rule that refused it: the phase, the turn, the cell.
    QFETCH(Mode, mode);
    QFETCH(QString, game);
    QFETCH(QString, press);
    QFETCH(QString, why);
    Game g(mode);
    iface(g.screen());
    EventLog log;
    play(g, game);
    log.events.clear();
    play(g, press);
    QCOMPARE(log.news(), QStringList({why}));
}

void Accessibility::aScreenOpenedWhileAScreenReaderListensTellsItsNews() {
    // A game screen made while a screen reader already listens reads its score line as one line
    // and tells its news from the first move on, its status lines too.
    EventLog log;
    Game g(Mode::twoPlayers);
    GameScreen& s = g.screen();
    QCOMPARE(iface(s)->indexOfChild(iface(s.Label1)), -1);
    QVERIFY(iface(s)->indexOfChild(iface(s.Shape1)) >= 0);
    play(g, "p2 reader:p2");
    QTRY_COMPARE(log.news(), QStringList({QStringLiteral("Na políčku 2 už loď je"),
                                          QStringLiteral("Loď na políčku 2, ešte 2")}));
    // Its status lines, marked as news as the screen is built, are told as they show.
    Game pc(Mode::vsComputer);
    QVERIFY(QTest::qWaitForWindowActive(&pc.screen()));
    play(pc, QStringLiteral("p2 p9 p23 Timer1"));
    QTest::qWait(300); // the fleet's news is told once the screen is still
    // Nothing else changes that a screen reader hears: the computer's fleet reads as water.
    play(pc, QStringLiteral("Command1 r#4 r#12 r#20 Timer3 Timer3 Timer3 Timer3 Timer4"));
    QTRY_VERIFY2(log.news().contains(QStringLiteral("Hra začala. Na ťahu si ty")),
                 qPrintable(log.news().join(QStringLiteral(" | "))));
}

void Accessibility::quickShotsAreGoneOverWhenThePlayerStops() {
    // A shot that comes less than two seconds after the last one has cut that one's news short:
    // its own news, after its result, goes over the results the quick shots brought, newest
    // first (at most eight), so that the news of the last shot before a pause tells all of them.
    // A shot after a pause goes over nothing.
    TestRuntime t;
    auto& screen = t.runtime.Show<Form1>();
    iface(screen);
    EventLog log;
    for (int n : {3, 9, 16})
        screen.p_Click(n);
    screen.Timer1_Timer();
    screen.Command1_Click();
    t.random->feedCells({20, 5, 11});
    for (int i = 0; i < 3; ++i)
        screen.Timer3_Timer();
    QTRY_VERIFY(!log.news().isEmpty());
    // My shot at a cell some time after the last one, and the computer's answer, each news of
    // its own.
    const auto round = [&](int at, int ms, int answer) {
        t.clock->setNow(t.clock->now() + std::chrono::milliseconds(ms));
        const qsizetype before = log.news().size();
        if (at == 5) // a hit draws its look
            t.random->feed({0.25f});
        screen.c_Click(at);
        QTRY_COMPARE(log.news().size(), before + 1);
        t.random->feedCells({answer});
        screen.Timer2_Timer();
        QTRY_COMPARE(log.news().size(), before + 2);
    };
    round(1, 5000, 1);
    QCOMPARE(log.news().back(), QStringLiteral("PC: vedľa, políčko 1"));
    QCOMPARE(log.news()[log.news().size() - 2], QStringLiteral("Vedľa, políčko 1"));
    round(2, 300, 2);
    QCOMPARE(log.news()[log.news().size() - 2],
             QStringLiteral("Vedľa, políčko 2. Predtým: PC: vedľa, políčko 1; Vedľa, políčko 1"));
    round(5, 300, 4);
    QCOMPARE(log.news()[log.news().size() - 2],
             QStringLiteral("Zásah, políčko 5. Skóre: Ty 1, PC 0. Predtým: PC: vedľa, políčko 2; "
                            "Vedľa, políčko 2; PC: vedľa, políčko 1; Vedľa, políčko 1"));
    round(6, 300, 5);
    round(7, 300, 6);
    QCOMPARE(log.news()[log.news().size() - 2],
             QStringLiteral("Vedľa, políčko 7. Predtým: PC: vedľa, políčko 5; Vedľa, políčko 6; "
                            "PC: vedľa, políčko 4; Zásah, políčko 5; PC: vedľa, políčko 2; "
                            "Vedľa, políčko 2; PC: vedľa, políčko 1; Vedľa, políčko 1"));
    round(9, 300, 8);
    QCOMPARE(log.news()[log.news().size() - 2],
             QStringLiteral("Vedľa, políčko 9. Predtým: PC: vedľa, políčko 6; Vedľa, políčko 7; "
                            "PC: vedľa, políčko 5; Vedľa, políčko 6; PC: vedľa, políčko 4; "
                            "Zásah, políčko 5; PC: vedľa, políčko 2; Vedľa, políčko 2"));
    round(8, 2000, 7);
    QCOMPARE(log.news()[log.news().size() - 2], QStringLiteral("Vedľa, políčko 8"));
}

void Accessibility::theResultIsHeardBeforeTheNextGame_data() {
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<bool>("listening");
    QTest::addColumn<int>("afterMs");
    QTest::addColumn<int>("key"); // 0: a mouse click
    QTest::addColumn<bool>("held");
    const Mode pc = Mode::vsComputer;
    const Mode two = Mode::twoPlayers;
    QTest::newRow("PC, Space at once") << pc << true << 500 << int(Qt::Key_Space) << true;
    QTest::newRow("two, Enter at once") << two << true << 500 << int(Qt::Key_Return) << true;
    QTest::newRow("PC, Space within 8 s") << pc << true << 7900 << int(Qt::Key_Space) << true;
    QTest::newRow("PC, Space after 8 s") << pc << true << 8000 << int(Qt::Key_Space) << false;
    QTest::newRow("PC, a click at once") << pc << true << 500 << 0 << false;
    QTest::newRow("PC, no screen reader") << pc << false << 500 << int(Qt::Key_Space) << false;
    QTest::newRow("two, no screen reader") << two << false << 0 << int(Qt::Key_Return) << false;
}

void Accessibility::theResultIsHeardBeforeTheNextGame() {
    // A key on "Znova" soon after the game ended, before a screen reader can have spoken the
    // result, tells the result again and prepares nothing; the next key does. A mouse click, a
    // key once the result has long been told, or a key with no screen reader listening press
    // "Znova" as always.
    QFETCH(Mode, mode);
    QFETCH(bool, listening);
    QFETCH(int, afterMs);
    QFETCH(int, key);
    QFETCH(bool, held);
    auto clock = std::make_shared<ManualClock>();
    Game game(mode, {.clock = clock});
    GameScreen& s = game.screen();
    std::unique_ptr<EventLog> log;
    if (listening) {
        iface(s);
        log = std::make_unique<EventLog>();
    }
    QVERIFY(QTest::qWaitForWindowActive(&s));
    play(game, games::leftSideSinks(mode) + QStringLiteral(" Timer1"));
    QCOMPARE(s.Command1.Caption(), phase::Won.toString());
    // While a screen reader listens the keyboard stays on the board.
    QCOMPARE(QApplication::focusWidget() == &s.Command1, !listening);
    const QString result =
        mode == Mode::vsComputer ? QStringLiteral("Vyhral si") : QStringLiteral("Vyhral hráč1");
    if (log)
        QTRY_VERIFY(!log->news().isEmpty() && log->news().back().contains(result));
    clock->setNow(clock->now() + std::chrono::milliseconds(afterMs));
    const qsizetype told = log ? log->news().size() : 0;
    const auto pressZnova = [&] {
        if (key)
            QTest::keyClick(&s.Command1, Qt::Key(key));
        else
            QTest::mouseClick(&s.Command1, Qt::LeftButton);
    };
    pressZnova();
    QCOMPARE(s.Command1.Caption(), held ? phase::Won.toString() : phase::Start.toString());
    if (!held)
        return;
    QCOMPARE(log->news().size(), told + 1);
    // The last shots, whose news the key may have cut, follow, newest first.
    const QString last = mode == Mode::twoPlayers
                             ? QStringLiteral("Zásah, políčko 20, strieľal hráč 1")
                             : QStringLiteral("Zásah, políčko 20");
    QVERIFY2(log->news().back().startsWith(result +
                                           QStringLiteral(". Znova pripraví ďalšiu hru. "
                                                          "Predtým: ") +
                                           last),
             qPrintable(log->news().back()));
    pressZnova();
    QCOMPARE(s.Command1.Caption(), phase::Start.toString());
}

void Accessibility::aFocusedCellTellsItsNewNameOnceLeft_data() {
    QTest::addColumn<bool>("started");
    QTest::addColumn<int>("cell"); // a target of the script language
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("news");
    QTest::newRow("a ship placed") << false << target::left(3) << QStringLiteral("políčko 3, loď")
                                   << QStringLiteral("Loď na políčku 3, ešte 2");
    QTest::newRow("a hit") << true << target::right(4) << QStringLiteral("políčko 4, zásah")
                           << QStringLiteral("Zásah, políčko 4. Skóre: Ty 1, PC 0");
    QTest::newRow("a miss") << true << target::right(5) << QStringLiteral("políčko 5, vedľa")
                            << QStringLiteral("Vedľa, políčko 5");
}

void Accessibility::aFocusedCellTellsItsNewNameOnceLeft() {
    // Where Qt tells screen readers a focused control's new name (Qt 6.8 and later), they speak
    // it at once and cut what they were saying: the news, which tells a change of the focused
    // cell with its result first, comes alone, and the cell's new name is told once the next
    // control has the focus, which the screen reader then reads instead. Where Qt tells only
    // that the name changed, the cell tells it at once.
    QFETCH(bool, started);
    QFETCH(int, cell);
    QFETCH(QString, name);
    QFETCH(QString, news);
    Game game(Mode::vsComputer, {.clock = std::make_shared<ManualClock>()});
    GameScreen& s = game.screen();
    iface(s);
    EventLog log;
    QVERIFY(QTest::qWaitForWindowActive(&s));
    if (started)
        play(game, games::started(Mode::vsComputer) + QStringLiteral(" Timer1 Timer4"));
    QWidget& target = widgetOf(game, cell);
    target.setFocus(Qt::TabFocusReason);
    QTest::qWait(300); // the start's own news is told once the screen is still
    const qsizetype before = log.news().size();
    play(game, QStringLiteral("r0.25"));
    QTest::keyClick(&target, Qt::Key_Space);
    QTRY_COMPARE(log.news().size(), before + 1);
    QCOMPARE(log.news().back(), news);
    const auto renamed = [&] { return log.of(iface(target), QAccessible::NameChanged); };
    QCOMPARE(renamed().size(), focusedNamesAreSpoken ? 0u : 1u);
    QTest::keyClick(&target, Qt::Key_Left);
    QWidget* next = QApplication::focusWidget();
    QVERIFY(next != &target);
    QTRY_COMPARE(renamed().size(), 1u);
    QCOMPARE(renamed().back().name, name);
    if (!focusedNamesAreSpoken)
        return;
    const auto at = [&](QAccessible::Event type, QAccessibleInterface* source) {
        return std::find_if(log.events.begin(), log.events.end(),
                            [&](const auto& e) { return e.type == type && e.source == source; });
    };
    QVERIFY(at(QAccessible::Focus, iface(*next)) < at(QAccessible::NameChanged, iface(target)));
}

void Accessibility::theKeyboardStaysOnTheBoardAtTheEnd_data() {
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<bool>("byKey"); // the winning shot by a key on the focused cell
    QTest::newRow("PC, a click") << Mode::vsComputer << false;
    QTest::newRow("two players, a click") << Mode::twoPlayers << false;
    QTest::newRow("PC, a key") << Mode::vsComputer << true;
    QTest::newRow("two players, a key") << Mode::twoPlayers << true;
}

void Accessibility::theKeyboardStaysOnTheBoardAtTheEnd() {
    // A screen reader speaks a focus that moves by itself at once, cutting the news of the shot
    // that ended the game: while one listens the keyboard stays on the board, and the news tells
    // the shot with the result of the game. The next press on the board goes on to "Znova" and
    // tells the result again; a press on "Znova" then prepares the next game.
    QFETCH(Mode, mode);
    QFETCH(bool, byKey);
    Game game(mode);
    GameScreen& s = game.screen();
    iface(s);
    EventLog log;
    QVERIFY(QTest::qWaitForWindowActive(&s));
    const QString sinks = games::leftSideSinks(mode);
    QVERIFY(sinks.endsWith(QStringLiteral(" c20")));
    play(game, sinks.chopped(4));
    s.c.focus(20);
    if (byKey)
        QTest::keyClick(&s.c(20), Qt::Key_Space);
    else
        play(game, QStringLiteral("c20"));
    play(game, QStringLiteral("Timer1"));
    QCOMPARE(s.Command1.Caption(), phase::Won.toString());
    QWidget* onBoard = QApplication::focusWidget();
    QVERIFY(qobject_cast<Cell*>(onBoard));
    const QString result =
        QAccessible::queryAccessibleInterface(&s.Label7)->text(QAccessible::Name);
    QTRY_VERIFY(!log.news().isEmpty() && log.news().back().contains(result));
    QVERIFY2(log.news().back().contains(QStringLiteral("Zásah, políčko 20")),
             qPrintable(log.news().back()));
    QTest::keyClick(onBoard, Qt::Key_Space);
    QCOMPARE(QApplication::focusWidget(), &s.Command1);
    QVERIFY2(log.news().back().startsWith(result + QStringLiteral(". Znova pripraví ďalšiu hru")),
             qPrintable(log.news().back()));
    QCOMPARE(s.Command1.Caption(), phase::Won.toString());
    QTest::keyClick(&s.Command1, Qt::Key_Space);
    QCOMPARE(s.Command1.Caption(), phase::Start.toString());
}

void Accessibility::sTellsWhereThePlayerIsAndHowTheGameStands_data() {
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("moves");
    QTest::addColumn<int>("focus");
    QTest::addColumn<QString>("told");
    QTest::newRow("placing") << Mode::vsComputer << QStringLiteral("p2") << target::left(2)
                             << QStringLiteral("Ľavá doska, políčko 2, loď. Umiestni vemo");
    QTest::newRow("my turn, after a hit")
        << Mode::vsComputer
        << games::started(Mode::vsComputer) + QStringLiteral(" r0.25 c4 r#5 Timer2")
        << target::right(4)
        << QStringLiteral("Pravá doska, políčko 4, zásah. Na ťahu si ty. Skóre: Ty 1, PC 0");
    // The other player's hidden ships read as water, wherever the focus is.
    QTest::newRow("two players, player 2's turn")
        << Mode::twoPlayers << games::started(Mode::twoPlayers) + QStringLiteral(" c5")
        << target::left(9)
        << QStringLiteral("Ľavá doska, políčko 9, voda. Na ťahu je hráč 2. "
                          "Skóre: hráč 1 má 0, hráč 2 má 0");
    QTest::newRow("won, on Znova")
        << Mode::vsComputer << games::leftSideSinks(Mode::vsComputer) + QStringLiteral(" Timer1")
        << target::command1 << QStringLiteral("Znova. Vyhral si. Skóre: Ty 3, PC 0");
}

void Accessibility::sTellsWhereThePlayerIsAndHowTheGameStands() {
    // While a screen reader listens, S tells at once where the player is (the focused cell with
    // its board, or the button) and how the game stands (whose turn it is or what the game waits
    // for, then the score), which a screen reader's own "where am I" does not.
    QFETCH(Mode, mode);
    QFETCH(QString, moves);
    QFETCH(int, focus);
    QFETCH(QString, told);
    Game game(mode, {.clock = std::make_shared<ManualClock>()});
    GameScreen& s = game.screen();
    iface(s);
    EventLog log;
    QVERIFY(QTest::qWaitForWindowActive(&s));
    play(game, moves + QStringLiteral(" Timer1 Timer4")); // the screen shows what they did
    QWidget& w = widgetOf(game, focus);
    w.setFocus(Qt::TabFocusReason);
    QTest::qWait(300); // the moves' own news is told once the screen is still
    const qsizetype before = log.news().size();
    QTest::keyClick(&w, Qt::Key_S);
    QCOMPARE(log.news().size(), before + 1);
    QCOMPARE(log.news().back(), told);
    // With Ctrl it is no question; a key held down asks once.
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    QTest::keyPress(&w, Qt::Key_S);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, QStringLiteral("s"), true);
    QApplication::sendEvent(&w, &repeat);
    QTest::keyRelease(&w, Qt::Key_S);
    QCOMPARE(log.news().size(), before + 2);
}

void Accessibility::aHiddenFleetsBoardIsEnteredAtItsFirstCell() {
    // In the two-player game the keyboard enters a board whose fleet is hidden at its first cell,
    // not at the cell where its last ship was placed, which the other player would hear on
    // coming to shoot; the cell that has the focus keeps it until the player moves on.
    TestRuntime t;
    auto& s = t.runtime.Show<Form2>();
    QVERIFY(QTest::qWaitForWindowActive(&s));
    s.p.focus(8);
    for (int n : {3, 5, 8})
        s.p_Click(n);
    QCOMPARE(s.p.current(), 8); // not hidden yet: the owner places on
    s.Timer2_Timer();
    QCOMPARE(s.p.current(), 1);
    QCOMPARE(QApplication::focusWidget(), &s.p(8));
    s.c.focus(12);
    for (int n : {10, 11, 12})
        s.c_Click(n);
    s.Timer2_Timer();
    s.Timer1_Timer();
    QCOMPARE(s.c.current(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), &s.Command1);
    QTest::keyClick(&s.Command1, Qt::Key_Space);
    QCOMPARE(s.Command1.Caption(), phase::Running.toString());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), &s.c(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), &s.p(1));
}

void Accessibility::arrowsStayOnTheBoards() {
    // After a win the focus is on "Znova": the arrows there, and on "Menu", move nothing and say
    // so, where they would otherwise lead to "Menu" and off the screen. Tab still goes on.
    TestRuntime t;
    auto& screen = t.runtime.Show<Form1>();
    iface(screen);
    EventLog log;
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    screen.Command1.setCaption(phase::Won.toString());
    screen.Command1.setEnabled(true);
    screen.Command1.setFocus();
    for (int key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(QApplication::focusWidget(), &screen.Command1);
    }
    QCOMPARE(log.news().size(), 4);
    QCOMPARE(log.news().front(), QStringLiteral("Šípky sú na doskách, Tab prejde ďalej"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), &screen.Command2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), &screen.Command2);
    QVERIFY(t.runtime.loaded<Form1>());
    // At a board's edge an arrow moves nothing either, and says so.
    log.events.clear();
    screen.c.focus(10);
    QTest::keyClick(&screen.c(10), Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), &screen.c(10));
    QCOMPARE(log.news(), QStringList({QStringLiteral("Okraj dosky")}));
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
    QCOMPARE(wins[0].name, QStringLiteral("PC, Výhier: 1"));
}

void Accessibility::aListeningScreenReaderChangesNothingOnScreen() {
    // Everything told to screen readers is for them alone: a whole game played the same way,
    // once with no screen reader and once while one listens and hears its news, shows the same
    // pixels and holds the same state after every click and tick.
    struct Seen {
        QImage image;
        std::vector<int> state;
        bool operator==(const Seen&) const = default;
    };
    QStringList told;
    const auto play = [&told](bool listening) -> std::vector<Seen> {
        std::vector<Seen> seen;
        TestRuntime t;
        auto& s = t.runtime.Show<Form1>();
        std::unique_ptr<EventLog> log;
        if (listening) {
            iface(s);
            log = std::make_unique<EventLog>();
        }
        const auto note = [&] {
            seen.push_back({s.grab().toImage(),
                            {s.tah, s.zasah, s.tzasah, s.vemo, s.zt, s.zp, s.vyhier, s.vyhier2,
                             s.Command1.isEnabled(), s.Label7.isVisible(), s.Label8.isVisible(),
                             s.Label9.isVisible(), s.Label10.isVisible(), s.Label11.isVisible()}});
        };
        s.Timer4_Timer();
        for (int n : {3, 9, 16}) {
            s.p_Click(n);
            note();
        }
        s.Timer1_Timer();
        s.Command1_Click();
        t.random->feedCells({20, 5, 11});
        for (int i = 0; i < 3; ++i)
            s.Timer3_Timer();
        s.Timer4_Timer();
        note();
        for (int n : {1, 2, 5, 11, 20}) {
            t.random->feed({0.25f});
            s.c_Click(n);
            s.Timer1_Timer();
            s.Timer4_Timer();
            note();
            t.random->feedCells({n + 1});
            s.Timer2_Timer();
            s.Timer1_Timer();
            s.Timer4_Timer();
            note();
        }
        if (listening) {
            // The news is told once the screen is still: it too changes nothing.
            const auto won = [&] {
                return !log->news().isEmpty() && log->news().back().contains("Vyhral si");
            };
            if (!QTest::qWaitFor(won, 10000))
                return {};
            told = log->news();
            QTest::qWait(300);
            note();
            seen.pop_back();
        }
        return seen;
    };
    const std::vector<Seen> alone = play(false);
    const std::vector<Seen> heard = play(true);
    QCOMPARE(heard.size(), alone.size());
    for (std::size_t i = 0; i < alone.size(); ++i)
        QVERIFY2(heard[i] == alone[i], qPrintable(QStringLiteral("step %1").arg(i)));
    QCOMPARE(alone.back().state[2], 3); // the game was won
    // Nothing waited between the moves, yet the winning shot is news of its own, and it goes
    // over the quick shots before it.
    QVERIFY2(told.back().startsWith(QStringLiteral("Zásah, políčko 20. Vyhral si. Skóre: Ty 3, "
                                                   "PC 1. Znova pripraví ďalšiu hru. Predtým: ")),
             qPrintable(told.back()));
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

void Accessibility::theAboutBoxIsNotReadAgainOnComingBack() {
    // Screen readers read a dialog's texts that describe nothing else whenever they come to it.
    // Once the About box has given way to another window (the message box of "System Info"),
    // its texts say that they describe it, so that coming back reads its title and button, not
    // all its texts again; once it hides, the next opening reads them all.
    TestRuntime t;
    auto& about = t.runtime.Show<frmAbout>();
    QAccessibleInterface* credit = iface(about.Label1);
    QAccessibleInterface* box = iface(about);
    QCOMPARE(box->role(), QAccessible::Dialog);
    QVERIFY(credit->relations(QAccessible::AllRelations).isEmpty());
    QEvent away(QEvent::WindowDeactivate);
    QApplication::sendEvent(&about, &away);
    const auto related = credit->relations(QAccessible::AllRelations);
    QCOMPARE(related.size(), 1);
    QCOMPARE(related[0].first, box);
    QCOMPARE(related[0].second, QAccessible::Labelled);
    QVERIFY(credit->relations(QAccessible::Label).isEmpty());
    about.hide();
    about.show();
    QVERIFY(credit->relations(QAccessible::AllRelations).isEmpty());
}

QTEST_MAIN(Accessibility)
#include "test_accessibility.moc"
