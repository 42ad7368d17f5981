#include "BoardAccessible.h"

#include "GameScreen.h"

#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace vemo {

namespace {

constexpr char hiddenProperty[] = "vemoHiddenFromScreenReaders";
constexpr char newsProperty[] = "vemoAnnouncedWhenShown";
constexpr char whoseProperty[] = "vemoWhose";
constexpr char dialogProperty[] = "vemoReadAsDialog";
// How long a game screen stays still before its news is told: longer than the computer takes to
// answer a shot (150 ms) and than a status display takes to show what changed (200 ms), so that
// one move is told as one piece of news, which the next one would otherwise cut short.
constexpr int newsSettlesMs = 250;

// Qt 6.4 gives AT-SPI the widgets' rectangles in Qt's scaled (logical) pixels, while a screen
// reader or magnifier on X11 works in the screen's own pixels: scaled by the screen's factor.
// Other platforms' bridges, and Wayland's own scaling, map positions themselves.
QRect onScreen(QRect logical, const QWidget& widget) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const qreal factor = widget.devicePixelRatioF();
    const QScreen* screen = widget.screen();
    if (factor == 1.0 || !screen || QGuiApplication::platformName() == QLatin1String("wayland"))
        return logical;
    // Qt keeps a screen's top left corner in the screen's own pixels.
    const QPointF origin = screen->geometry().topLeft();
    const QPointF topLeft = origin + (QPointF(logical.topLeft()) - origin) * factor;
    return QRectF(topLeft, QSizeF(logical.size()) * factor).toAlignedRect();
#else
    Q_UNUSED(widget);
    return logical;
#endif
}

// A window that a modal window blocks, or that is unloaded, takes no action from a screen
// reader, as it takes no click and no key: its controls offer none, and one asked for anyway is
// not done.
bool takesActions(const QWidget& control) {
    const auto* form = dynamic_cast<const Form*>(control.window());
    return !form || form->takesInput();
}

// Qt's reading of one of our widgets, told where it is in the screen's pixels, offering and
// doing its actions only while its window takes input.
class ControlInterface : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    QStringList actionNames() const final {
        return takesActions(*widget()) ? offeredActions() : QStringList();
    }
    void doAction(const QString& action) final {
        if (takesActions(*widget()))
            act(action);
    }
    QRect rect() const override { return onScreen(QAccessibleWidget::rect(), *widget()); }

protected:
    virtual QStringList offeredActions() const { return QAccessibleWidget::actionNames(); }
    virtual void act(const QString& action) { QAccessibleWidget::doAction(action); }
};

QRect globalRect(const QWidget& widget) {
    return {widget.mapToGlobal(QPoint(0, 0)), widget.size()};
}

// Where a cell lies: its screen, its board and its number, told by the name its board gives it
// ("p9" is cell 9 of the left board), so that nothing of a screen still being made is read.
struct Place {
    GameScreen* screen;
    Cell* cell;
    bool left;
    int n;
};

std::optional<Place> placeOf(QWidget* widget) {
    auto* cell = dynamic_cast<Cell*>(widget);
    auto* screen = cell ? dynamic_cast<GameScreen*>(cell->parentWidget()) : nullptr;
    const QString name = cell ? cell->objectName() : QString();
    if (!screen || name.size() < 2 || (name[0] != u'p' && name[0] != u'c'))
        return std::nullopt;
    bool number = false;
    const int n = QStringView(name).mid(1).toInt(&number);
    if (!number || n < 1 || n > Board::cells)
        return std::nullopt;
    return Place{screen, cell, name[0] == u'p', n};
}

bool isShot(const GameScreen& screen, const Tile* tile) {
    const TileSet& t = screen.tiles;
    return tile == &t.lod2 || tile == &t.lod3 || tile == &t.vedla;
}

// A board: a list of its 25 cells, named by the board, with no widget of its own. Screen readers
// read a list's item alone as the focus moves, where they read a table's whole row; the board
// still tells its cells' rows and columns through the table interface.
class BoardInterface final : public QAccessibleInterface, public QAccessibleTableInterface {
public:
    BoardInterface(GameScreen& screen, bool left) : screen_(&screen), left_(left) {}

    bool isValid() const override { return !screen_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return screen_ ? screen_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(screen_.data());
    }
    QAccessibleInterface* child(int index) const override {
        if (!screen_ || index < 0 || index >= Board::cells)
            return nullptr;
        return QAccessible::queryAccessibleInterface(&board()(index + 1));
    }
    int childCount() const override { return screen_ ? Board::cells : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto place = child ? placeOf(qobject_cast<QWidget*>(child->object())) : std::nullopt;
        return place && place->screen == screen_ && place->left == left_ ? place->n - 1 : -1;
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
        if (!screen_)
            return {};
        if (t == QAccessible::Name)
            return board().spokenName();
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!screen_)
            return {};
        const QRect logical = globalRect(board()(1)) | globalRect(board()(Board::cells));
        return onScreen(logical, *screen_);
    }
    QAccessible::Role role() const override { return QAccessible::List; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = !screen_ || !screen_->isVisible();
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
    GameScreen* screen() const { return static_cast<GameScreen*>(screen_.data()); }
    Board& board() const { return left_ ? screen()->p : screen()->c; }

    QPointer<QWidget> screen_;
    bool left_;
};

// One piece of news, as a notification that shows itself once: screen readers speak a
// notification as it shows (Qt 6.4's name and description events carry no text for them to
// speak). Each piece is an object of its own whose text never changes, so that a reader that
// comes to it late still speaks it as it was; it is no child of its window, so that reading the
// window does not read old news again.
class NewsInterface final : public QAccessibleInterface {
public:
    NewsInterface(QWidget& screen, const QString& text) : screen_(&screen), text_(text) {}

    bool isValid() const override { return !screen_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return screen_ ? screen_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(screen_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? text_ : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = !screen_ || !screen_->isVisible();
        return state;
    }

private:
    QPointer<QWidget> screen_;
    QString text_;
};

// What a game screen shows that is news to one who cannot see it, as its status lines, score and
// control button read now.
struct Shown {
    QStringList lines;   // the status lines that show (turn, result, ...), in order
    QStringList prompts; // the prompts to place the first fleet that show
    QString score;
    QString phase;
    bool controlEnabled = false;
};

Shown shownOn(GameScreen& screen) {
    Shown shown;
    QList<QWidget*> lines;
    for (QObject* object : screen.children())
        if (auto* label = qobject_cast<QLabel*>(object);
            label && label->property(newsProperty).toBool() && label->isVisibleTo(&screen))
            lines.push_back(label);
    std::stable_sort(lines.begin(), lines.end(),
                     [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    for (QWidget* line : lines) {
        const QString name = QAccessible::queryAccessibleInterface(line)->text(QAccessible::Name);
        (line->property(newsProperty).toInt() == 2 ? shown.prompts : shown.lines).push_back(name);
    }
    shown.score = screen.spokenScore.arg(screen.Label1.Caption(), screen.Label3.Caption());
    shown.phase = screen.Command1.Caption();
    shown.controlEnabled = screen.Command1.isEnabled();
    return shown;
}

// A window: its controls in reading order (top to bottom, then left to right), without what is
// for the eye only; on a game screen the cells stand in their two boards and the score labels in
// one score line. A game screen's window also tells what changes on it, as news: what a move
// did (a ship placed, a shot and the other side's answer) together with what the screen then
// shows differently (the game started, whose turn, the score, the result, "Štart" usable), once
// the screen has been still for a moment, so that one move is one piece of news.
class FormInterface final : public ControlInterface {
public:
    explicit FormInterface(QWidget* form) : ControlInterface(form, QAccessible::Window) {
        if (auto* screen = dynamic_cast<GameScreen*>(form)) {
            told_ = shownOn(*screen);
            settle_.setSingleShot(true);
            settle_.setInterval(newsSettlesMs);
            settle_.callOnTimeout([this] { tellNews(); });
            watch_.form = this;
            watchScreen();
        }
    }

    // While a screen reader listens, the game screen's status lines and control button are
    // watched for news; a mouse player's screen is not watched at all.
    void watchScreen() {
        auto* screen = dynamic_cast<GameScreen*>(widget());
        if (watching_ || !screen || !QAccessible::isActive())
            return;
        watching_ = true;
        told_ = shownOn(*screen);
        for (QObject* object : screen->children())
            if (object == &screen->Command1 || object->property(newsProperty).toBool())
                object->installEventFilter(&watch_);
    }
    ~FormInterface() override {
        for (QAccessible::Id id : {boards_[0], boards_[1]})
            if (id)
                QAccessible::deleteAccessibleInterface(id);
        for (QAccessible::Id id : news_)
            QAccessible::deleteAccessibleInterface(id);
    }

    QAccessible::Role role() const override {
        return widget()->property(dialogProperty).toBool() ? QAccessible::Dialog
                                                           : QAccessible::Window;
    }

    // A game screen's boards, made when first asked for.
    BoardInterface* board(bool left) const {
        auto* screen = dynamic_cast<GameScreen*>(widget());
        if (!screen)
            return nullptr;
        return made<BoardInterface>(boards_[left ? 0 : 1], *screen, left);
    }

    // What a move did, told with what follows from it once the screen is still.
    void add(const QString& piece) {
        if (pieces_.isEmpty() || pieces_.back() != piece)
            pieces_.push_back(piece);
        changed();
    }
    // The screen may show something differently now.
    void changed() { settle_.start(); }
    // A key or action did nothing: says why at once, after what is still untold.
    void refuse(const QString& why) {
        pieces_.push_back(why);
        tellNews();
    }

    int childCount() const override { return static_cast<int>(children().size()); }
    QAccessibleInterface* child(int index) const override {
        const auto list = children();
        return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto list = children();
        const auto it = std::find(list.begin(), list.end(), child);
        return it == list.end() ? -1 : static_cast<int>(it - list.begin());
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (QAccessibleInterface* child : children())
            if (child->rect().contains(x, y))
                return child;
        return nullptr;
    }

private:
    std::vector<QAccessibleInterface*> children() const {
        auto* screen = dynamic_cast<GameScreen*>(widget());
        std::vector<std::pair<QWidget*, QAccessibleInterface*>> shown;
        for (QObject* object : widget()->children()) {
            auto* control = qobject_cast<QWidget*>(object);
            if (!control || control->isWindow() || control->property(hiddenProperty).toBool())
                continue;
            if (screen) {
                if (auto place = placeOf(control)) {
                    if (place->n == 1)
                        shown.emplace_back(control, board(place->left));
                    continue;
                }
                if (control == &screen->Label1 || control == &screen->Label2 ||
                    control == &screen->Label3)
                    continue;
                if (control == &screen->Shape1) {
                    shown.emplace_back(control, QAccessible::queryAccessibleInterface(control));
                    continue;
                }
            }
            if (dynamic_cast<Shape*>(control) || dynamic_cast<Line*>(control))
                continue;
            if (dynamic_cast<Picture*>(control) && control->accessibleName().isEmpty())
                continue;
            shown.emplace_back(control, QAccessible::queryAccessibleInterface(control));
        }
        std::stable_sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) {
            const QPoint pa = a.first->pos();
            const QPoint pb = b.first->pos();
            return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
        });
        std::vector<QAccessibleInterface*> list;
        for (const auto& [control, iface] : shown)
            if (iface)
                list.push_back(iface);
        return list;
    }

    // Qt owns an interface without an object once it is registered; the window's interface
    // deletes it when it goes itself.
    template <class Interface, class... Args>
    static Interface* made(QAccessible::Id& id, Args&&... args) {
        if (!id)
            id = QAccessible::registerAccessibleInterface(
                new Interface(std::forward<Args>(args)...));
        return static_cast<Interface*>(QAccessible::accessibleInterface(id));
    }

    void tellNews() {
        settle_.stop();
        auto* screen = dynamic_cast<GameScreen*>(widget());
        if (!screen)
            return;
        const Shown now = shownOn(*screen);
        QStringList news = std::exchange(pieces_, {});
        // The prompt to place the first fleet is news with a new game, not when the screen
        // first shows it.
        const bool newGame = now.phase != told_.phase;
        if (now.phase != told_.phase && now.phase == phase::Running)
            news.push_back(QStringLiteral("Hra začala"));
        if (now.score != told_.score && now.phase != phase::Start)
            news.push_back(now.score);
        for (const QString& line : now.lines)
            if (!told_.lines.contains(line))
                news.push_back(line);
        for (const QString& prompt : now.prompts)
            if (!told_.prompts.contains(prompt) && newGame)
                news.push_back(prompt);
        if (now.phase == phase::Won && told_.phase != phase::Won)
            news.push_back(QStringLiteral("Znova pripraví ďalšiu hru"));
        if (now.phase == phase::Start && now.controlEnabled &&
            (!told_.controlEnabled || told_.phase != phase::Start))
            news.push_back(QStringLiteral("Štart je pripravený"));
        told_ = now;
        if (news.isEmpty() || !QAccessible::isActive())
            return;
        // The last few pieces stay, for a screen reader that reads them after they showed.
        while (news_.size() >= 4) {
            QAccessible::deleteAccessibleInterface(news_.front());
            news_.pop_front();
        }
        auto* told = new NewsInterface(*screen, news.join(QStringLiteral(". ")));
        news_.push_back(QAccessible::registerAccessibleInterface(told));
        QAccessibleEvent shown(told, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
    // Wakes the window's news when a status line shows or hides, or the control button is
    // enabled or disabled.
    struct Watch final : QObject {
        FormInterface* form = nullptr;
        bool eventFilter(QObject* watched, QEvent* event) override {
            const QEvent::Type type = event->type();
            if (!QAccessible::isActive())
                return false;
            // Qt tells screen readers of a line that shows by its showing state only, and they
            // keep the visible state they first read of it: a line that was hidden then would
            // stay hidden to flat review. A line that shows is told as an object of its own.
            if (type == QEvent::Show && watched->isWidgetType() &&
                watched->property(newsProperty).toInt())
                if (QAccessibleInterface* line = QAccessible::queryAccessibleInterface(watched))
                    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(line));
            if (type == QEvent::Show || type == QEvent::Hide || type == QEvent::EnabledChange)
                form->changed();
            return false;
        }
    };

    mutable QAccessible::Id boards_[2] = {0, 0};
    std::deque<QAccessible::Id> news_;
    QStringList pieces_;
    Shown told_;
    QTimer settle_;
    Watch watch_;
    bool watching_ = false;
};

FormInterface* formInterfaceOf(QWidget* form) {
    return dynamic_cast<FormInterface*>(QAccessible::queryAccessibleInterface(form));
}

// A picture: an image with its name. A cell of a board is an item of its board instead, whose
// name says its number and what its owner sees ("políčko 7, loď"), and whose default action
// clicks it; it tells its row and column as a table cell.
class PictureInterface final : public ControlInterface, public QAccessibleTableCellInterface {
public:
    explicit PictureInterface(QWidget* picture) : ControlInterface(picture, QAccessible::Graphic) {}

    QAccessible::Role role() const override {
        return place() ? QAccessible::ListItem : QAccessible::Graphic;
    }
    QString text(QAccessible::Text t) const override {
        const auto at = place();
        const Tile* tile = at ? at->cell->tile() : nullptr;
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
        if (place())
            state.focusable = true;
        return state;
    }
    QAccessibleInterface* parent() const override {
        if (const auto at = place())
            if (FormInterface* form = formInterfaceOf(at->screen))
                return form->board(at->left);
        return QAccessibleWidget::parent();
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableCellInterface)
            return place() ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
        return QAccessibleWidget::interface_cast(t);
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return place() ? (place()->n - 1) % 5 : -1; }
    int rowIndex() const override { return place() ? (place()->n - 1) / 5 : -1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

protected:
    QStringList offeredActions() const override {
        if (place())
            return {pressAction(), setFocusAction()};
        return ControlInterface::offeredActions();
    }
    void act(const QString& action) override {
        const auto at = place();
        if (!at)
            return ControlInterface::act(action);
        if (action == pressAction()) {
            // The same way as a mouse click on the cell: its form sees what the handler changed.
            const Tile* before = at->cell->tile();
            at->cell->Click();
            cellPressed(*at->cell, before);
        } else if (action == setFocusAction()) {
            Board& board = at->left ? at->screen->p : at->screen->c;
            board.focus(at->n);
        }
    }

private:
    std::optional<Place> place() const { return placeOf(widget()); }
};

// The score line: the frame around the score, read with the two hit counts it holds.
class ScoreInterface final : public ControlInterface {
public:
    explicit ScoreInterface(QWidget* frame) : ControlInterface(frame, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        auto* screen = dynamic_cast<GameScreen*>(widget()->parentWidget());
        if (t != QAccessible::Name || !screen || widget() != &screen->Shape1)
            return QAccessibleWidget::text(t);
        return screen->spokenScore.arg(screen->Label1.Caption(), screen->Label3.Caption());
    }
};

// A label, as Qt reads one, told where it is in the screen's pixels; a label that says whose it
// is reads with its owner first ("Ty, Výhier: 1").
class LabelInterface final : public ControlInterface {
public:
    explicit LabelInterface(QLabel* label) : ControlInterface(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !widget()->accessibleName().isEmpty())
            return QAccessibleWidget::text(t);
        const QString shown = static_cast<QLabel*>(widget())->text();
        const QString whose = widget()->property(whoseProperty).toString();
        return whose.isEmpty() ? shown : whose + QStringLiteral(", ") + shown;
    }
};

// A button, as Qt reads one: pressed by its default action while it is enabled, and told where
// it is in the screen's pixels.
class ButtonInterface final : public ControlInterface {
public:
    explicit ButtonInterface(QPushButton* button) : ControlInterface(button, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return button()->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = button()->isDown();
        state.defaultButton = button()->isDefault();
        return state;
    }

private:
    QStringList offeredActions() const override {
        QStringList names = ControlInterface::offeredActions();
        if (button()->isEnabled())
            names.prepend(pressAction());
        return names;
    }
    void act(const QString& action) override {
        if (action == pressAction() && button()->isEnabled())
            button()->animateClick(); // as Qt's own buttons do: seen pressed, then clicked
        else
            ControlInterface::act(action);
    }

    QPushButton* button() const { return static_cast<QPushButton*>(widget()); }
};

QAccessibleInterface* factory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (dynamic_cast<Form*>(widget))
        return new FormInterface(widget);
    // Labels and buttons are asked for while Qt's own constructors run, before ours: they are
    // known by Qt's classes, in a window of ours.
    const bool ours = widget && dynamic_cast<Form*>(widget->window());
    if (auto* label = qobject_cast<QLabel*>(widget); label && ours)
        return new LabelInterface(label);
    if (auto* button = qobject_cast<QPushButton*>(widget); button && ours)
        return new ButtonInterface(button);
    if (dynamic_cast<Picture*>(widget))
        return new PictureInterface(widget);
    if (dynamic_cast<Shape*>(widget))
        return new ScoreInterface(widget);
    return nullptr;
}

void announce(QWidget& widget, QAccessible::Event type) {
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(&widget, type);
    QAccessible::updateAccessibility(&event);
}

// Only while a screen reader listens: the window's interface and its news cost nothing otherwise.
FormInterface* listeningForm(QWidget* screen) {
    FormInterface* form = screen && QAccessible::isActive() ? formInterfaceOf(screen) : nullptr;
    if (form)
        form->watchScreen();
    return form;
}

int shipsOn(const GameScreen& screen, const Board& board) {
    int ships = 0;
    for (int n = 1; n <= Board::cells; ++n)
        ships += board(n).shows(screen.tiles.lod1) || board(n).shows(screen.tiles.pclod);
    return ships;
}

// Why a press on cell n of a board did nothing, as the game would say it.
QString whyNothing(const GameScreen& screen, bool left, int n) {
    const Board& board = left ? screen.p : screen.c;
    const TileSet& t = screen.tiles;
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
        if (isShot(screen, board(n).tile()))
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
    if (board(n).shows(t.lod1))
        return QStringLiteral("Na políčku %1 už loď je").arg(n);
    return QStringLiteral("Sem sa loď nedá umiestniť");
}

} // namespace

void installAccessibility() {
    QAccessible::installFactory(factory);
}

void cellChanged(Cell& cell) {
    const auto at = placeOf(&cell);
    FormInterface* form = at ? listeningForm(at->screen) : nullptr;
    if (!form)
        return;
    announce(cell, QAccessible::NameChanged);
    GameScreen& screen = *at->screen;
    const TileSet& t = screen.tiles;
    const Board& board = at->left ? screen.p : screen.c;
    if (cell.shows(t.lod1)) {
        const int ships = shipsOn(screen, board);
        form->add(ships < 3 ? QStringLiteral("Loď na políčku %1, ešte %2").arg(at->n).arg(3 - ships)
                            : QStringLiteral("Loď na políčku %1, vemo je umiestnené").arg(at->n));
    } else if (cell.shows(t.pclod)) {
        form->add(QStringLiteral("Vemo je skryté"));
    } else if (isShot(screen, cell.tile())) {
        form->add(QStringLiteral("%1: %2, políčko %3, %4")
                      .arg(at->left ? screen.spokenRight : screen.spokenLeft, board.spokenName(),
                           QString::number(at->n), cell.tile()->spoken()));
    } else {
        form->changed();
    }
}

void cellPressed(Cell& cell, const Tile* before) {
    const auto at = placeOf(&cell);
    FormInterface* form = at ? listeningForm(at->screen) : nullptr;
    if (form && cell.tile() == before)
        form->refuse(whyNothing(*at->screen, at->left, at->n));
}

void refused(QWidget& screen, const QString& why) {
    if (FormInterface* form = listeningForm(&screen))
        form->refuse(why);
}

void scoreChanged(GameScreen& screen) {
    announce(screen.Shape1, QAccessible::NameChanged);
    if (FormInterface* form = listeningForm(&screen))
        form->changed();
}

void hideFromScreenReaders(QWidget& widget) {
    widget.setProperty(hiddenProperty, true);
}

void announceWhenShown(QWidget& label, bool prompt) {
    label.setProperty(newsProperty, prompt ? 2 : 1);
}

void readWithOwner(QWidget& label, const QString& whose) {
    label.setProperty(whoseProperty, whose);
}

void readAsDialog(QWidget& form) {
    form.setProperty(dialogProperty, true);
}

} // namespace vemo
