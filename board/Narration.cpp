#include "Narration.h"

#include "GameScreen.h"

#include "app/forms/Accessible.h"
#include "app/forms/Runtime.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>

namespace vemo {

namespace {

// How long a game screen stays still before its news is told: longer than the computer takes to
// answer a shot (150 ms) and than a status display takes to show what changed (200 ms), so that
// one move is told as one piece of news, which the next one would otherwise cut short.
constexpr int newsSettlesMs = 250;
// How long after a game ends a Space or Enter on "Znova" tells the result again instead of
// preparing the next game: longer than a screen reader takes to speak the key's name and the
// news of the last shot with the result, so that no key starts the next game before the result
// could be heard.
constexpr std::chrono::seconds resultHeld{8};
// A player's shot that comes sooner than this after the same player's last one has cut the news
// of that one short: its own news then goes on with what the quick shots brought, newest first,
// so that a quick player who stops hears all he missed. Within it a screen reader speaks the
// key's name, its word for news and the result.
constexpr std::chrono::milliseconds quickShot{2000};
// How many of the quick shots' results such news goes over: a burst of four shots with the
// computer's answers, and the result of the game told again on "Znova" with the last shot too.
constexpr int recapped = 8;

// The results of shots that a key cut short, oldest first, told newest first.
QString recapOf(QStringList results) {
    std::reverse(results.begin(), results.end());
    return QStringLiteral("Predtým: ") + results.join(QStringLiteral("; "));
}

// S, on its own or with Shift, asks where the player is (Orca's own "where am I" tells only
// the focused cell).
bool asksWhereAmI(const QKeyEvent& key) {
    const Qt::KeyboardModifiers other = key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    return key.key() == Qt::Key_S && other == Qt::NoModifier;
}

QString capitalised(const QString& text) {
    return text.isEmpty() ? text : text.front().toUpper() + text.mid(1);
}

int shipsOn(const GameScreen& screen, const Board& board) {
    int ships = 0;
    for (int n = 1; n <= Board::cells; ++n)
        ships += board(n).shows(screen.tiles.lod1) || board(n).shows(screen.tiles.pclod);
    return ships;
}

// A narrated screen's words, kept with the screen for its interfaces.
class Narrated final : public QObject {
public:
    Narrated(GameScreen& screen, const Voice& voice) : QObject(&screen), voice(voice) {}
    const Voice& voice;
};

const Voice* voiceOf(const QObject& screen) {
    for (QObject* child : screen.children())
        if (auto* narrated = dynamic_cast<Narrated*>(child))
            return &narrated->voice;
    return nullptr;
}

// The score line: the frame around the score, read with the two hit counts it holds. It tells
// screen readers when it reads differently.
class ScoreInterface final : public ControlInterface {
public:
    ScoreInterface(GameScreen& screen, const Voice& voice, QWidget* frame)
        : ControlInterface(frame, QAccessible::StaticText), screen_(screen), voice_(voice),
          shown_(QObject::connect(&screen, &GameScreen::scoreShown, frame,
                                  [frame] { announce(*frame, QAccessible::NameChanged); })) {}
    ~ScoreInterface() override { QObject::disconnect(shown_); }
    ScoreInterface(const ScoreInterface&) = delete;
    ScoreInterface& operator=(const ScoreInterface&) = delete;

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        return voice_.score.arg(screen_.Label1.Caption(), screen_.Label3.Caption());
    }

private:
    GameScreen& screen_;
    const Voice& voice_;
    QMetaObject::Connection shown_;
};

// What a game screen shows that is news to one who cannot see it, as its status lines, score and
// control button read now.
struct Shown {
    QStringList lines;   // the status lines that show (turn, result, ...), in order
    QStringList prompts; // the prompts to place the first fleet that show
    QString score;
    QString phase; // "Znova" once a side has three hits
    bool controlEnabled = false;
};

Shown shownOn(GameScreen& screen, const Voice& voice) {
    Shown shown;
    QList<QWidget*> lines;
    for (QObject* object : screen.children())
        if (auto* label = qobject_cast<QLabel*>(object);
            label && announcedWhenShown(*label) && label->isVisibleTo(&screen))
            lines.push_back(label);
    std::stable_sort(lines.begin(), lines.end(),
                     [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    for (QWidget* line : lines) {
        const QString name = QAccessible::queryAccessibleInterface(line)->text(QAccessible::Name);
        (isPrompt(*line) ? shown.prompts : shown.lines).push_back(name);
    }
    // The score and the end of the game as the counters hold them: the screen shows them a
    // moment later.
    shown.score = voice.score.arg(int(screen.tzasah)).arg(int(screen.zasah));
    shown.phase = screen.Command1.Caption();
    if (shown.phase == phase::Running && (screen.zasah >= 3 || screen.tzasah >= 3))
        shown.phase = phase::Won.toString();
    shown.controlEnabled = screen.Command1.isEnabled();
    return shown;
}

// A game screen's window, with its score line in place of the labels it is made of. It also
// tells what changes on it, as news. A shot is told at once, its result first: what a listener
// waits for comes before anything a key would cut short, followed by what the shot ends or
// changes (the result of the game, the score, in the two-player game whose turn). Everything
// else (a ship placed, the game started, whose turn, "Štart" usable) is told with what follows
// from it once the screen has been still for a moment, so that one move is one piece of news.
// It listens to what the screen, its boards and their cells say happened from the moment a
// screen reader listens.
class ScreenInterface final : public WindowInterface, public QAccessible::ActivationObserver {
public:
    ScreenInterface(GameScreen* screen, const Voice& voice)
        : WindowInterface(screen), voice_(voice), told_(shownOn(*screen, voice)),
          notifications_(*screen) {
        settle_.setSingleShot(true);
        settle_.callOnTimeout([this] { tellNews(); });
        watch_.screen = this;
        QAccessible::installActivationObserver(this);
        watchScreen();
    }
    ~ScreenInterface() override { QAccessible::removeActivationObserver(this); }
    ScreenInterface(const ScreenInterface&) = delete;
    ScreenInterface& operator=(const ScreenInterface&) = delete;

    void accessibilityActiveChanged(bool active) override {
        if (active)
            watchScreen();
    }

    // While a screen reader listens, the game screen's cells, boards, status lines and control
    // button are listened to for news, and the screen for the key that asks where the player
    // is; a mouse player's screen is not listened to at all.
    void watchScreen() {
        if (watching_ || !QAccessible::isActive())
            return;
        watching_ = true;
        GameScreen& s = screen();
        told_ = shownOn(s, voice_);
        s.installEventFilter(&watch_);
        for (QObject* object : s.children())
            if (object == &s.Command1 ||
                (object->isWidgetType() && announcedWhenShown(*static_cast<QWidget*>(object))))
                object->installEventFilter(&watch_);
        // Heard only while a screen reader listens: what happens meanwhile is no news.
        for (Board* board : {&s.p, &s.c})
            for (int n = 1; n <= Board::cells; ++n) {
                Cell& cell = (*board)(n);
                QObject::connect(&cell, &Cell::changed, &watch_, [this, &cell] {
                    if (QAccessible::isActive())
                        cellShown(cell);
                });
            }
        // A press on a board after the end of the game, which goes on to "Znova", tells the
        // result again.
        QObject::connect(&s, &GameScreen::refused, &watch_, [this](const Refusal& why) {
            if (why.reason == Refusal::gameOver)
                tellResultAgain();
            else
                refuse(words(why));
        });
        QObject::connect(&s, &GameScreen::scoreShown, &watch_, [this] {
            if (QAccessible::isActive())
                changed();
        });
    }

    // What a move did, told with what follows from it once the screen is still.
    void add(const QString& piece) {
        if (pieces_.isEmpty() || pieces_.back() != piece)
            pieces_.push_back(piece);
        changed();
    }
    // A shot: told as soon as the event loop comes back, before anything else untold, with what
    // it ends or changes.
    // byPlayer: a player's own shot, not the computer's.
    void shot(const QString& piece, bool byPlayer) {
        // The player's shots and the computer's answer are each news of their own, even when
        // the answer lands before the shot was told: the shot is told first, as it stood.
        if (!shots_.isEmpty() && byPlayer != shotsByPlayer_)
            tellShots(atLastShot_);
        if (byPlayer) {
            const Clock::Time at = screen().runtime().clock().now();
            if (lastShotAt_ && at - *lastShotAt_ < quickShot)
                recap_ = missed_;
            else
                missed_.clear();
            lastShotAt_ = at;
        }
        shots_.push_back(piece);
        shotsByPlayer_ = byPlayer;
        atLastShot_ = shownOn(screen(), voice_);
        settle_.start(0);
    }
    // The screen may show something differently now.
    void changed() {
        if (shots_.isEmpty())
            settle_.start(newsSettlesMs);
    }
    // A key or action did nothing: says why at once, before what is still untold.
    void refuse(const QString& why) {
        if (QAccessible::isActive())
            notifications_.tell(why);
    }

    // S: where the player is and how the game stands, at once: the focused cell with its board
    // (or the focused button), then whose turn it is or what the game waits for, then the score.
    void tellWhereAmI() {
        GameScreen& s = screen();
        QStringList told;
        if (QWidget* focus = s.focusWidget()) {
            const auto name = [](QObject* object) {
                return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
            };
            if (auto* cell = qobject_cast<Cell*>(focus))
                told.push_back(name(&Board::of(*cell)) + QStringLiteral(", ") + name(cell));
            else
                told.push_back(name(focus));
        }
        const Shown now = shownOn(s, voice_);
        told += now.prompts;
        told += now.lines;
        if (now.phase != phase::Start)
            told.push_back(now.score);
        refuse(told.join(QStringLiteral(". ")));
    }

    // A Space or Enter on "Znova" soon after the game ended: the first one tells the result
    // again rather than preparing the next game, unless the result has long been told.
    bool holdNextGame() {
        if (!QAccessible::isActive())
            return false;
        const GameScreen& s = screen();
        if (s.Command1.Caption() != phase::Won || !endedAt_ || heldOnce_)
            return false;
        if (s.runtime().clock().now() - *endedAt_ >= resultHeld)
            return false;
        tellResultAgain();
        return true;
    }

    // The result of the game told again, for a key that may have cut its news short: the last
    // shots follow, newest first. The next Space or Enter on "Znova" prepares the next game.
    void tellResultAgain() {
        heldOnce_ = true;
        QStringList told{resultLine(), QStringLiteral("Znova pripraví ďalšiu hru")};
        if (!missed_.isEmpty())
            told.push_back(recapOf(missed_));
        refuse(told.join(QStringLiteral(". ")));
    }

protected:
    // The score line in place of the two hit counts and the colon in it.
    bool lists(const QWidget& control) const override {
        const GameScreen& s = screen();
        if (&control == &s.Shape1)
            return true;
        const bool inScoreLine =
            &control == &s.Label1 || &control == &s.Label2 || &control == &s.Label3;
        return !inScoreLine && WindowInterface::lists(control);
    }

private:
    GameScreen& screen() const { return *static_cast<GameScreen*>(widget()); }

    bool onLeft(const Cell& cell) const { return cell.parentWidget() == &screen().p; }

    // A cell shows its owner something else: a ship placed, a fleet hidden, a shot landed.
    void cellShown(Cell& cell) {
        GameScreen& s = screen();
        const TileSet& t = s.tiles;
        const int n = cell.number();
        if (cell.shows(t.lod1)) {
            // Told at once too: what follows from it (the fleet hidden, "Štart" usable) follows.
            const int ships = shipsOn(s, Board::of(cell));
            shot(ships < 3 ? QStringLiteral("Loď na políčku %1, ešte %2").arg(n).arg(3 - ships)
                           : QStringLiteral("Loď na políčku %1, vemo je umiestnené").arg(n),
                 false);
        } else if (cell.shows(t.pclod)) {
            add(QStringLiteral("Vemo je skryté"));
        } else if (s.wasShot(cell)) {
            // The result first, then the cell: the board is the one the shooter is on. The player
            // against the computer is told his own shot alone, the computer's answer by its name;
            // in the two-player game whose shot it was follows.
            const QString& shooter = onLeft(cell) ? voice_.right : voice_.left;
            const QString& result = cell.tile()->spoken();
            const QString where = QStringLiteral("políčko %1").arg(n);
            if (!voice_.computerOnRight)
                shot(QStringLiteral("%1, %2, strieľal %3")
                         .arg(capitalised(result), where, shooter.toLower()),
                     true);
            else if (onLeft(cell))
                shot(QStringLiteral("%1: %2, %3").arg(shooter, result, where), false);
            else
                shot(QStringLiteral("%1, %2").arg(capitalised(result), where), true);
        } else {
            changed();
        }
    }

    // Why a press or a key did nothing, as the game would say it.
    QString words(const Refusal& why) const {
        const QString& onTurn = why.left ? voice_.left : voice_.right;
        const QString otherBoard =
            why.left ? QStringLiteral("pravú dosku") : QStringLiteral("ľavú dosku");
        const QString board =
            why.left ? QStringLiteral("ľavú dosku") : QStringLiteral("pravú dosku");
        switch (why.reason) {
        case Refusal::gameOver: // the result is told again instead (tellResultAgain)
            return {};
        case Refusal::shootsOtherBoard:
            return QStringLiteral("Na ťahu: %1, strieľa na %2").arg(onTurn, otherBoard);
        case Refusal::alreadyShot:
            return QStringLiteral("Na políčko %1 sa už strieľalo").arg(why.cell);
        case Refusal::onTurn:
            return QStringLiteral("Na ťahu: %1").arg(onTurn);
        case Refusal::placingElsewhere:
            return QStringLiteral("Vemo sa umiestňuje na %1").arg(board);
        case Refusal::fleetsPlaced:
            return QStringLiteral("Vemo je umiestnené, stlač Štart");
        case Refusal::shipThere:
            return QStringLiteral("Na políčku %1 už loď je").arg(why.cell);
        case Refusal::noPlaceHere:
            return QStringLiteral("Sem sa loď nedá umiestniť");
        case Refusal::boardEdge:
            return QStringLiteral("Okraj dosky");
        case Refusal::arrowsOnBoards:
            return QStringLiteral("Šípky sú na doskách, Tab prejde ďalej");
        }
        return {};
    }

    // The result line of the game that has ended, or that the victory watcher is about to end:
    // the left side wins with three hits on the right board.
    QString resultLine() const {
        GameScreen& s = screen();
        QWidget& line = s.tzasah >= 3 ? static_cast<QWidget&>(s.Label7) : s.Label8;
        return QAccessible::queryAccessibleInterface(&line)->text(QAccessible::Name);
    }
    void noteEnd() {
        endedAt_ = screen().runtime().clock().now();
        heldOnce_ = false;
    }

    // The shots, with what they end or change as the game's counters hold it now: the screen
    // shows it a moment later, and is then not told it again.
    QStringList shotNews(const Shown& now) {
        const QStringList shots = std::exchange(shots_, {});
        QStringList news = shots;
        const GameScreen& s = screen();
        const bool ends = now.phase == phase::Won && told_.phase != phase::Won;
        if (ends) {
            const QString result = resultLine();
            news.push_back(result);
            ahead_.push_back(result);
        }
        if (now.score != told_.score)
            news.push_back(now.score);
        if (ends) {
            news.push_back(QStringLiteral("Znova pripraví ďalšiu hru"));
            noteEnd();
        } else if (!voice_.computerOnRight && now.phase == phase::Running) {
            const QString& turn = s.tah == 1 ? voice_.leftsTurn : voice_.rightsTurn;
            news.push_back(turn);
            ahead_.push_back(turn);
        }
        if (!recap_.isEmpty())
            news.push_back(recapOf(std::exchange(recap_, {})));
        missed_ += shots;
        while (missed_.size() > recapped)
            missed_.pop_front();
        told_.score = now.score;
        if (ends)
            told_.phase = now.phase;
        return news;
    }

    void tellNews() {
        if (shots_.isEmpty()) {
            tellSettled();
            return;
        }
        // The shot first, as news of its own; older news that is still untold follows once the
        // screen is still.
        tellShots(shownOn(screen(), voice_));
        changed();
    }
    // now: the screen as the shots left it.
    void tellShots(const Shown& now) {
        const QStringList news = shotNews(now);
        if (QAccessible::isActive())
            notifications_.tell(news.join(QStringLiteral(". ")));
    }
    void tellSettled() {
        settle_.stop();
        QStringList news = std::exchange(pieces_, {});
        const Shown now = shownOn(screen(), voice_);
        // The prompt to place the first fleet is news with a new game, not when the screen
        // first shows it.
        const bool newGame = now.phase != told_.phase;
        if (now.phase != told_.phase && now.phase == phase::Running)
            news.push_back(QStringLiteral("Hra začala"));
        if (now.score != told_.score && now.phase != phase::Start)
            news.push_back(now.score);
        for (const QString& line : now.lines)
            if (!told_.lines.contains(line) && !ahead_.contains(line))
                news.push_back(line);
        // A line told with a shot before it showed is told once it shows.
        ahead_.removeIf([&now](const QString& line) { return now.lines.contains(line); });
        for (const QString& prompt : now.prompts)
            if (!told_.prompts.contains(prompt) && newGame)
                news.push_back(prompt);
        if (now.phase == phase::Won && told_.phase != phase::Won) {
            news.push_back(QStringLiteral("Znova pripraví ďalšiu hru"));
            noteEnd();
        }
        if (now.phase == phase::Start && now.controlEnabled &&
            (!told_.controlEnabled || told_.phase != phase::Start))
            news.push_back(QStringLiteral("Štart je pripravený"));
        told_ = now;
        if (!news.isEmpty() && QAccessible::isActive())
            notifications_.tell(news.join(QStringLiteral(". ")));
    }
    // Wakes the window's news when a status line shows or hides, or the control button is
    // enabled or disabled; holds a Space or Enter on "Znova" that comes before the result of the
    // game could be heard.
    struct Watch final : QObject {
        ScreenInterface* screen = nullptr;
        bool eventFilter(QObject* watched, QEvent* event) override {
            const QEvent::Type type = event->type();
            if (!QAccessible::isActive())
                return false;
            // A key no control of the screen took comes to the screen.
            if (watched == screen->widget()) {
                if (type != QEvent::KeyPress || !asksWhereAmI(*static_cast<QKeyEvent*>(event)))
                    return false;
                if (!static_cast<QKeyEvent*>(event)->isAutoRepeat())
                    screen->tellWhereAmI();
                return true;
            }
            if (type == QEvent::KeyPress && watched == &screen->screen().Command1) {
                const int key = static_cast<QKeyEvent*>(event)->key();
                if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)
                    return screen->holdNextGame();
            }
            // Qt tells screen readers of a line that shows by its showing state only, and they
            // keep the visible state they first read of it: a line that was hidden then would
            // stay hidden to flat review. A line that shows is told as an object of its own.
            if (type == QEvent::Show && watched->isWidgetType() &&
                announcedWhenShown(*static_cast<QWidget*>(watched)))
                if (QAccessibleInterface* line = QAccessible::queryAccessibleInterface(watched))
                    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(line));
            if (type == QEvent::Show || type == QEvent::Hide || type == QEvent::EnabledChange)
                screen->changed();
            return false;
        }
    };

    const Voice& voice_;
    QStringList pieces_;
    Shown told_;
    Notifications notifications_;
    QTimer settle_;
    Watch watch_;
    bool watching_ = false;
    QStringList shots_;                     // shots not told yet
    bool shotsByPlayer_ = false;            // whether those are a player's own
    Shown atLastShot_;                      // the screen as the last of them left it
    QStringList ahead_;                     // lines told with a shot before they showed
    std::optional<Clock::Time> lastShotAt_; // a player's last shot
    QStringList missed_;                    // the quick shots' results so far, oldest first
    QStringList recap_;                     // those to go over with the next news
    std::optional<Clock::Time> endedAt_;    // when the end of the last game was told
    bool heldOnce_ = false;                 // a key on "Znova" has been held since
};

QAccessibleInterface* screenInterfaces(const QString&, QObject* object) {
    auto* screen = qobject_cast<GameScreen*>(object);
    if (const Voice* voice = screen ? voiceOf(*screen) : nullptr)
        return new ScreenInterface(screen, *voice);
    auto* widget = qobject_cast<QWidget*>(object);
    screen = widget ? qobject_cast<GameScreen*>(widget->parentWidget()) : nullptr;
    if (const Voice* voice = screen ? voiceOf(*screen) : nullptr;
        voice && widget == &screen->Shape1)
        return new ScoreInterface(*screen, *voice, widget);
    return nullptr;
}

} // namespace

void narrate(GameScreen& screen, const Voice& voice) {
    addAccessibleInterfaces(screenInterfaces);
    new Narrated(screen, voice);
    // While a screen reader listens, Qt may have made the screen's and the score line's
    // interfaces as the screen was being built (Qt 6.11 does), before it had a voice: they give
    // way to the narrated ones, made when next asked for.
    if (!QAccessible::isActive())
        return;
    for (QObject* object : {static_cast<QObject*>(&screen), static_cast<QObject*>(&screen.Shape1)})
        if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(object);
            made && !dynamic_cast<ScreenInterface*>(made) && !dynamic_cast<ScoreInterface*>(made))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace vemo
