// What screen readers see of a board and its cells; the game screen's window, score line and
// news are its narration's (Narration.cpp).
#include "Board.h"

#include "app/forms/Accessible.h"

namespace vemo {

namespace {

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
        if (!label_) {
            // The board's name as a text of its own, which no window lists.
            Board* board = &this->board();
            label_ = QAccessible::registerAccessibleInterface(new UnlistedText(
                *board, [board] { return QAccessible::queryAccessibleInterface(board); },
                [board] { return board->spokenName(); }));
        }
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
        return cell && cell->parentWidget() == widget() ? cell->number() - 1 : -1;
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
        // A press goes the same way as a mouse click on the cell: its form sees what the
        // handler changed.
        if (action == pressAction())
            cell().press();
        else if (action == setFocusAction())
            Board::of(cell()).focus(cell().number());
    }

private:
    Cell& cell() const { return *static_cast<Cell*>(widget()); }
};

QAccessibleInterface* boardInterfaces(const QString&, QObject* object) {
    if (auto* cell = qobject_cast<Cell*>(object))
        return new CellInterface(cell);
    if (auto* board = qobject_cast<Board*>(object))
        return new BoardInterface(board);
    return nullptr;
}

} // namespace

void Board::installAccessibility() {
    addAccessibleInterfaces(boardInterfaces);
}

} // namespace vemo
