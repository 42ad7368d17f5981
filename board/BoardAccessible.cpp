#include "BoardAccessible.h"

#include "GameScreen.h"

#include "app/forms/Runtime.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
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
// How many of the quick shots' results such news goes over.
constexpr int recapped = 6;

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

GameScreen* screenOf(const Board& board) {
    return qobject_cast<GameScreen*>(board.parentWidget());
}

bool onLeft(const Cell& cell, const GameScreen& screen) {
    return &cell.board() == &screen.p;
}

bool isShot(const GameScreen& screen, const Tile* tile) {
    const TileSet& t = screen.tiles;
    return tile == &t.lod2 || tile == &t.lod3 || tile == &t.vedla;
}

// A board: a list of its 25 cells, named by the board. Screen readers read a list's item alone as
// the focus moves, where they read a table's whole row; the board still tells its cells' rows
// and columns through the table interface.
class BoardInterface final : public ControlInterface, public QAccessibleTableInterface {
public:
    explicit BoardInterface(Board* board) : ControlInterface(board, QAccessible::List) {}
    ~BoardInterface() override {
        if (label_)
            QAccessible::deleteAccessibleInterface(label_);
    }
    BoardInterface(const BoardInterface&) = delete;
    BoardInterface& operator=(const BoardInterface&) = delete;

    // The board's name is also its label: screen readers show a list on braille by its label
    // and its focused item, so that the line names the board.
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        if (!(match & QAccessible::Label))
            return {};
        if (!label_)
            label_ = QAccessible::registerAccessibleInterface(new BoardLabelInterface(board()));
        return {{QAccessible::accessibleInterface(label_), QAccessible::Label}};
    }

    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= Board::cells)
            return nullptr;
        return QAccessible::queryAccessibleInterface(&board()(index + 1));
    }
    int childCount() const override { return Board::cells; }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* cell = child ? qobject_cast<const Cell*>(child->object()) : nullptr;
        return cell && &cell->board() == &board() ? cell->number() - 1 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* cell = child(i); cell && cell->rect().contains(x, y))
                return cell;
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        for (int i = 0; i < childCount(); ++i)
            if (board()(i + 1).hasFocus())
                return child(i);
        return nullptr;
    }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? board().spokenName() : QString();
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = !widget()->isVisible();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this)
                                                : nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || row >= 5 || column < 0 || column >= 5)
            return nullptr;
        return child(5 * row + column);
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return 5; }
    int rowCount() const override { return 5; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    // The board's name as a text of its own, which no window lists.
    class BoardLabelInterface final : public QAccessibleInterface {
    public:
        explicit BoardLabelInterface(Board& board) : board_(&board) {}
        bool isValid() const override { return !board_.isNull(); }
        QObject* object() const override { return nullptr; }
        QWindow* window() const override {
            return board_ ? board_->window()->windowHandle() : nullptr;
        }
        QAccessibleInterface* parent() const override {
            return QAccessible::queryAccessibleInterface(board_.data());
        }
        QAccessibleInterface* child(int) const override { return nullptr; }
        int childCount() const override { return 0; }
        int indexOfChild(const QAccessibleInterface*) const override { return -1; }
        QAccessibleInterface* childAt(int, int) const override { return nullptr; }
        QString text(QAccessible::Text t) const override {
            return t == QAccessible::Name && board_ ? board_->spokenName() : QString();
        }
        void setText(QAccessible::Text, const QString&) override {}
        QRect rect() const override { return {}; }
        QAccessible::Role role() const override { return QAccessible::StaticText; }
        QAccessible::State state() const override {
            QAccessible::State state;
            state.invisible = !board_ || !board_->isVisible();
            return state;
        }

    private:
        QPointer<Board> board_;
    };

    Board& board() const { return *static_cast<Board*>(widget()); }

    mutable QAccessible::Id label_ = 0;
};

// A cell: an item of its board, whose name says its number and what its owner sees ("políčko 7,
// loď"), and whose default action clicks it; it tells its row and column as a table cell.
class CellInterface final : public ControlInterface, public QAccessibleTableCellInterface {
public:
    explicit CellInterface(Cell* cell) : ControlInterface(cell, QAccessible::ListItem) {}

    QString text(QAccessible::Text t) const override {
        const Tile* tile = cell().tile();
        if (!tile)
            return QAccessibleWidget::text(t);
        if (t == QAccessible::Name)
            return widget()->accessibleName() + QStringLiteral(", ") + tile->spoken();
        if (t == QAccessible::Description)
            return {}; // the name says it all
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // Each cell of a board is reached with the arrow keys, though only the board's current
        // one is a Tab stop: every cell reads alike.
        state.focusable = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return (cell().number() - 1) % 5; }
    int rowIndex() const override { return (cell().number() - 1) / 5; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

protected:
    QStringList offeredActions() const override { return {pressAction(), setFocusAction()}; }
    void act(const QString& action) override {
        if (action == pressAction()) {
            // The same way as a mouse click on the cell: its form sees what the handler changed.
            const Tile* before = cell().tile();
            cell().Click();
            cellPressed(cell(), before);
        } else if (action == setFocusAction()) {
            cell().board().focus(cell().number());
        }
    }

private:
    Cell& cell() const { return *static_cast<Cell*>(widget()); }
};

// The score line: the frame around the score, read with the two hit counts it holds.
class ScoreInterface final : public ControlInterface {
public:
    ScoreInterface(GameScreen& screen, QWidget* frame)
        : ControlInterface(frame, QAccessible::StaticText), screen_(screen) {}

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? screen_.spokenScoreLine() : QAccessibleWidget::text(t);
    }

private:
    GameScreen& screen_;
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

Shown shownOn(GameScreen& screen) {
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
    shown.score = screen.spokenScore.arg(int(screen.tzasah)).arg(int(screen.zasah));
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
class ScreenInterface final : public WindowInterface {
public:
    explicit ScreenInterface(GameScreen* screen)
        : WindowInterface(screen), told_(shownOn(*screen)), notifications_(*screen) {
        settle_.setSingleShot(true);
        settle_.callOnTimeout([this] { tellNews(); });
        watch_.screen = this;
        watchScreen();
    }

    // While a screen reader listens, the game screen's status lines and control button are
    // watched for news, and the screen for the key that asks where the player is; a mouse
    // player's screen is not watched at all.
    void watchScreen() {
        if (watching_ || !QAccessible::isActive())
            return;
        watching_ = true;
        told_ = shownOn(screen());
        screen().installEventFilter(&watch_);
        for (QObject* object : screen().children())
            if (object == &screen().Command1 ||
                (object->isWidgetType() && announcedWhenShown(*static_cast<QWidget*>(object))))
                object->installEventFilter(&watch_);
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
        atLastShot_ = shownOn(screen());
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
                told.push_back(name(&cell->board()) + QStringLiteral(", ") + name(cell));
            else
                told.push_back(name(focus));
        }
        const Shown now = shownOn(s);
        told += now.prompts;
        told += now.lines;
        if (now.phase != phase::Start)
            told.push_back(now.score);
        refuse(told.join(QStringLiteral(". ")));
    }

    // A Space or Enter on "Znova" soon after the game ended: the first one tells the result
    // again rather than preparing the next game, unless the result has long been told.
    bool holdNextGame() {
        const GameScreen& s = screen();
        if (s.Command1.Caption() != phase::Won || !endedAt_ || heldOnce_)
            return false;
        if (s.runtime().clock().now() - *endedAt_ >= resultHeld)
            return false;
        heldOnce_ = true;
        // The key may have cut the news of the last shots short (of the quick ones, or of the
        // last round): they follow, newest first.
        QStringList told{resultLine(), QStringLiteral("Znova pripraví ďalšiu hru")};
        if (!missed_.isEmpty())
            told.push_back(recapOf(missed_));
        refuse(told.join(QStringLiteral(". ")));
        return true;
    }

protected:
    bool lists(const QWidget& control) const override {
        if (&control == &screen().scoreFrame())
            return true;
        return !screen().inScoreLine(control) && WindowInterface::lists(control);
    }

private:
    GameScreen& screen() const { return *static_cast<GameScreen*>(widget()); }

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
        } else if (!s.computerOnRight && now.phase == phase::Running) {
            const QString& turn = s.tah == 1 ? s.spokenLeftsTurn : s.spokenRightsTurn;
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
        tellShots(shownOn(screen()));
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
        const Shown now = shownOn(screen());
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
    // enabled or disabled.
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

QAccessibleInterface* boardInterfaces(const QString&, QObject* object) {
    if (auto* cell = qobject_cast<Cell*>(object))
        return new CellInterface(cell);
    if (auto* board = qobject_cast<Board*>(object))
        return new BoardInterface(board);
    if (auto* screen = qobject_cast<GameScreen*>(object))
        return new ScreenInterface(screen);
    auto* widget = qobject_cast<QWidget*>(object);
    auto* screen = widget ? qobject_cast<GameScreen*>(widget->parentWidget()) : nullptr;
    if (screen && widget == &screen->scoreFrame())
        return new ScoreInterface(*screen, widget);
    return nullptr;
}

// Only while a screen reader listens: the window's interface and its news cost nothing otherwise.
// A screen whose interface Qt made before it was a game screen has no news.
ScreenInterface* listeningScreen(QWidget* screen) {
    if (!screen || !QAccessible::isActive())
        return nullptr;
    auto* iface = dynamic_cast<ScreenInterface*>(QAccessible::queryAccessibleInterface(screen));
    if (iface)
        iface->watchScreen();
    return iface;
}

int shipsOn(const GameScreen& screen, const Board& board) {
    int ships = 0;
    for (int n = 1; n <= Board::cells; ++n)
        ships += board(n).shows(screen.tiles.lod1) || board(n).shows(screen.tiles.pclod);
    return ships;
}

// Why a press on a cell did nothing, as the game would say it.
QString whyNothing(const GameScreen& screen, const Cell& cell) {
    const bool left = onLeft(cell, screen);
    const int n = cell.number();
    const QString& phase = screen.Command1.Caption();
    if (phase == phase::Won)
        return QStringLiteral("Hra skončila, Znova pripraví ďalšiu");
    if (phase == phase::Running) {
        // The side on turn shoots at the other side's board.
        const bool leftsTurn = screen.tah == 1;
        if (left == leftsTurn) {
            const QString& who = leftsTurn ? screen.spokenLeft : screen.spokenRight;
            return QStringLiteral("Na ťahu: %1, strieľa na %2")
                .arg(who, leftsTurn ? QStringLiteral("pravú dosku") : QStringLiteral("ľavú dosku"));
        }
        if (isShot(screen, cell.tile()))
            return QStringLiteral("Na políčko %1 sa už strieľalo").arg(n);
        return QStringLiteral("Na ťahu: %1")
            .arg(leftsTurn ? screen.spokenLeft : screen.spokenRight);
    }
    const bool leftPlaces = shipsOn(screen, screen.p) < 3;
    const bool rightPlaces =
        !leftPlaces && !screen.computerOnRight && shipsOn(screen, screen.c) < 3;
    if (!leftPlaces && !rightPlaces)
        return QStringLiteral("Vemo je umiestnené, stlač Štart");
    if (leftPlaces != left)
        return QStringLiteral("Vemo sa umiestňuje na %1")
            .arg(leftPlaces ? QStringLiteral("ľavú dosku") : QStringLiteral("pravú dosku"));
    if (cell.shows(screen.tiles.lod1))
        return QStringLiteral("Na políčku %1 už loď je").arg(n);
    return QStringLiteral("Sem sa loď nedá umiestniť");
}

} // namespace

void installBoardAccessibility() {
    addAccessibleInterfaces(boardInterfaces);
}

void cellChanged(Cell& cell) {
    GameScreen* screen = screenOf(cell.board());
    ScreenInterface* news = listeningScreen(screen);
    if (!news)
        return;
    announce(cell, QAccessible::NameChanged);
    const TileSet& t = screen->tiles;
    const int n = cell.number();
    if (cell.shows(t.lod1)) {
        // Told at once too: what follows from it (the fleet hidden, "Štart" usable) follows.
        const int ships = shipsOn(*screen, cell.board());
        news->shot(ships < 3 ? QStringLiteral("Loď na políčku %1, ešte %2").arg(n).arg(3 - ships)
                             : QStringLiteral("Loď na políčku %1, vemo je umiestnené").arg(n),
                   false);
    } else if (cell.shows(t.pclod)) {
        news->add(QStringLiteral("Vemo je skryté"));
    } else if (isShot(*screen, cell.tile())) {
        // The result first, then the cell: the board is the one the shooter is on. The player
        // against the computer is told his own shot alone, the computer's answer by its name;
        // in the two-player game whose shot it was follows.
        const QString& shooter = onLeft(cell, *screen) ? screen->spokenRight : screen->spokenLeft;
        const QString& result = cell.tile()->spoken();
        const QString where = QStringLiteral("políčko %1").arg(n);
        if (!screen->computerOnRight)
            news->shot(QStringLiteral("%1, %2, strieľal %3")
                           .arg(capitalised(result), where, shooter.toLower()),
                       true);
        else if (onLeft(cell, *screen))
            news->shot(QStringLiteral("%1: %2, %3").arg(shooter, result, where), false);
        else
            news->shot(QStringLiteral("%1, %2").arg(capitalised(result), where), true);
    } else {
        news->changed();
    }
}

void cellPressed(Cell& cell, const Tile* before) {
    GameScreen* screen = screenOf(cell.board());
    ScreenInterface* news = listeningScreen(screen);
    if (news && cell.tile() == before)
        news->refuse(whyNothing(*screen, cell));
}

void refused(QWidget& screen, const QString& why) {
    if (ScreenInterface* news = listeningScreen(&screen))
        news->refuse(why);
}

bool heldBeforeTheResult(GameScreen& screen) {
    ScreenInterface* news = listeningScreen(&screen);
    return news && news->holdNextGame();
}

void scoreChanged(GameScreen& screen) {
    announce(screen.scoreFrame(), QAccessible::NameChanged);
    if (ScreenInterface* news = listeningScreen(&screen))
        news->changed();
}

} // namespace vemo
