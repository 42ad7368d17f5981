#include "BoardAccessible.h"

#include "GameScreen.h"

#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace vemo {

namespace {

constexpr char hiddenProperty[] = "vemoHiddenFromScreenReaders";
constexpr char newsProperty[] = "vemoAnnouncedWhenShown";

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

// A window that a modal window blocks takes no action from a screen reader, as it takes no
// click and no key: its controls offer none, and one asked for anyway is not done.
bool takesActions(const QWidget& control) {
    const auto* form = dynamic_cast<const Form*>(control.window());
    return !form || !form->blockedByModal();
}

// Qt's own reading of a widget, taking no action while a modal window blocks its window.
class BlockableWidgetInterface : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    QStringList actionNames() const override {
        return takesActions(*widget()) ? QAccessibleWidget::actionNames() : QStringList();
    }
    void doAction(const QString& action) override {
        if (takesActions(*widget()))
            QAccessibleWidget::doAction(action);
    }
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

// A board: a table of 5 x 5 cells with no widget of its own. Its description is the last shot
// that fell on it, as its owner sees it.
class BoardInterface final : public QAccessibleInterface, public QAccessibleTableInterface {
public:
    BoardInterface(GameScreen& screen, bool left) : screen_(&screen), left_(left) {}

    // Cell n of the board reads differently now; true when the board's last shot changed.
    bool cellChanged(const Cell& cell, int n) {
        const TileSet& tiles = screen()->tiles;
        QString description;
        if (isShot(*screen(), cell.tile()))
            description = QStringLiteral("Posledný výstrel: políčko %1, %2")
                              .arg(QString::number(n), cell.tile()->spoken());
        else if (!cell.shows(tiles.voda) && !cell.shows(tiles.pclod))
            return false; // a ship placed
        // A cell that is water again (a new game, or a fleet hidden) takes the last shot along.
        if (description == lastShot_)
            return false;
        lastShot_ = description;
        QAccessibleEvent event(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
        return true;
    }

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
        if (t == QAccessible::Description)
            return lastShot_;
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!screen_)
            return {};
        const QRect logical = globalRect(board()(1)) | globalRect(board()(Board::cells));
        return onScreen(logical, *screen_);
    }
    QAccessible::Role role() const override { return QAccessible::Table; }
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
    QString lastShot_;
};

// The news of the last shot on either board, as a notification that shows itself with each
// shot: what the shot cell now reads ("Ľavá doska, políčko 7, vedľa"). Screen readers speak a
// notification when it shows, which Qt 6.4 tells them by a showing event; its name and
// description events carry no text to speak.
class ShotInterface final : public QAccessibleInterface {
public:
    explicit ShotInterface(QWidget& screen) : screen_(&screen) {}

    // A shot fell on the cell, which now reads as given; an empty news clears the last one.
    void tell(const QString& news, QWidget* cell) {
        news_ = news;
        cell_ = cell;
        QAccessibleEvent named(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
        if (news.isEmpty())
            return;
        QAccessibleEvent shown(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
    QWidget* cell() const { return cell_; }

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
        if (t != QAccessible::Name)
            return {};
        return news_.isEmpty() ? QStringLiteral("Ešte nepadol žiadny výstrel") : news_;
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return cell_ ? onScreen(globalRect(*cell_), *cell_) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = news_.isEmpty() || !screen_ || !screen_->isVisible();
        return state;
    }

private:
    QPointer<QWidget> screen_;
    QPointer<QWidget> cell_;
    QString news_;
};

// A window: its controls in reading order (top to bottom, then left to right), without what is
// for the eye only; on a game screen the cells stand in their two boards and the score labels in
// one score line.
class FormInterface final : public BlockableWidgetInterface {
public:
    explicit FormInterface(QWidget* form) : BlockableWidgetInterface(form, QAccessible::Window) {}
    ~FormInterface() override {
        for (QAccessible::Id id : {boards_[0], boards_[1], shot_})
            if (id)
                QAccessible::deleteAccessibleInterface(id);
    }

    // A game screen's boards and its news of the last shot, made when first asked for.
    BoardInterface* board(bool left) const {
        auto* screen = dynamic_cast<GameScreen*>(widget());
        if (!screen)
            return nullptr;
        return made<BoardInterface>(boards_[left ? 0 : 1], *screen, left);
    }
    ShotInterface* shot() const {
        if (!dynamic_cast<GameScreen*>(widget()))
            return nullptr;
        return made<ShotInterface>(shot_, *widget());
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
    QRect rect() const override { return onScreen(QAccessibleWidget::rect(), *widget()); }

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
        if (screen)
            list.push_back(shot());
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

    mutable QAccessible::Id boards_[2] = {0, 0};
    mutable QAccessible::Id shot_ = 0;
};

FormInterface* formInterfaceOf(QWidget* form) {
    return dynamic_cast<FormInterface*>(QAccessible::queryAccessibleInterface(form));
}

// A picture: an image with its name. A cell of a board is a table cell instead, whose name says
// its board, number and what its owner sees, and whose default action clicks it.
class PictureInterface final : public QAccessibleWidget, public QAccessibleTableCellInterface {
public:
    explicit PictureInterface(QWidget* picture)
        : QAccessibleWidget(picture, QAccessible::Graphic) {}

    QAccessible::Role role() const override {
        return place() ? QAccessible::Cell : QAccessible::Graphic;
    }
    QString text(QAccessible::Text t) const override {
        const auto at = place();
        const Tile* tile = at ? at->cell->tile() : nullptr;
        if (!tile)
            return QAccessibleWidget::text(t);
        if (t == QAccessible::Name)
            return widget()->accessibleName() + QStringLiteral(", ") + tile->spoken();
        if (t == QAccessible::Description)
            return tile->spoken();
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
    QRect rect() const override { return onScreen(QAccessibleWidget::rect(), *widget()); }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableCellInterface)
            return place() ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
        return QAccessibleWidget::interface_cast(t);
    }

    QStringList actionNames() const override {
        if (!takesActions(*widget()))
            return {};
        if (place())
            return {pressAction(), setFocusAction()};
        return QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (!takesActions(*widget()))
            return;
        const auto at = place();
        if (!at)
            return QAccessibleWidget::doAction(action);
        if (action == pressAction()) {
            // The same way as a mouse click on the cell: its form sees what the handler changed.
            at->cell->Click();
        } else if (action == setFocusAction()) {
            Board& board = at->left ? at->screen->p : at->screen->c;
            board.focus(at->n);
        }
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return place() ? (place()->n - 1) % 5 : -1; }
    int rowIndex() const override { return place() ? (place()->n - 1) / 5 : -1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    std::optional<Place> place() const { return placeOf(widget()); }
};

// The score line: the frame around the score, read with the two hit counts it holds.
class ScoreInterface final : public BlockableWidgetInterface {
public:
    explicit ScoreInterface(QWidget* frame)
        : BlockableWidgetInterface(frame, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        auto* screen = dynamic_cast<GameScreen*>(widget()->parentWidget());
        if (t != QAccessible::Name || !screen || widget() != &screen->Shape1)
            return QAccessibleWidget::text(t);
        return screen->spokenScore.arg(screen->Label1.Caption(), screen->Label3.Caption());
    }
    QRect rect() const override { return onScreen(QAccessibleWidget::rect(), *widget()); }
};

// A label, as Qt reads one, told where it is in the screen's pixels; a label that is news reads
// as a notification.
class LabelInterface final : public BlockableWidgetInterface {
public:
    explicit LabelInterface(QLabel* label)
        : BlockableWidgetInterface(label, QAccessible::StaticText) {}

    QAccessible::Role role() const override {
        return widget()->property(newsProperty).toBool() ? QAccessible::Notification
                                                         : QAccessible::StaticText;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
    QRect rect() const override { return onScreen(QAccessibleWidget::rect(), *widget()); }
};

// A button, as Qt reads one: pressed by its default action while it is enabled, and told where
// it is in the screen's pixels.
class ButtonInterface final : public QAccessibleWidget {
public:
    explicit ButtonInterface(QPushButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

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
    QStringList actionNames() const override {
        if (!takesActions(*widget()))
            return {};
        QStringList names = QAccessibleWidget::actionNames();
        if (button()->isEnabled())
            names.prepend(pressAction());
        return names;
    }
    void doAction(const QString& action) override {
        if (!takesActions(*widget()))
            return;
        if (action == pressAction() && button()->isEnabled())
            button()->animateClick(); // as Qt's own buttons do: seen pressed, then clicked
        else
            QAccessibleWidget::doAction(action);
    }
    QRect rect() const override { return onScreen(QAccessibleWidget::rect(), *widget()); }

private:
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

} // namespace

void installAccessibility() {
    QAccessible::installFactory(factory);
}

void cellChanged(Cell& cell) {
    const auto at = placeOf(&cell);
    FormInterface* form = at ? formInterfaceOf(at->screen) : nullptr;
    if (!form)
        return;
    announce(cell, QAccessible::NameChanged);
    announce(cell, QAccessible::DescriptionChanged);
    // The board keeps its last shot also while no screen reader listens, to be read later.
    if (!form->board(at->left)->cellChanged(cell, at->n))
        return;
    ShotInterface* news = form->shot();
    if (isShot(*at->screen, cell.tile()))
        news->tell(QAccessible::queryAccessibleInterface(&cell)->text(QAccessible::Name), &cell);
    else if (const auto last = placeOf(news->cell()); last && last->left == at->left)
        news->tell(QString(), nullptr); // a new game on the board of the last shot
}

void scoreChanged(GameScreen& screen) {
    announce(screen.Shape1, QAccessible::NameChanged);
}

void hideFromScreenReaders(QWidget& widget) {
    widget.setProperty(hiddenProperty, true);
}

void announceWhenShown(QWidget& label) {
    label.setProperty(newsProperty, true);
}

} // namespace vemo
