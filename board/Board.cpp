/*
 * Builds a grid of 25 cells, passes on their clicks and moves the keyboard focus among them. A key
 * pressed on a cell goes to moveKey(), which gets the destination from keyTarget() and hands it to
 * focus(). current_ and the cells' focus policies must change together, so that Tab finds one cell
 * per board. The functions at the end reset both boards and turn random draws into a tile or a
 * cell.
 */
#include "Board.h"

#include "app/forms/Controls.h"
#include "app/forms/Design.h"
#include "app/forms/Random.h"

namespace vemo {

Board::Board(QWidget& parent, const char* prefix, const QString& spokenName, int leftTwips,
             std::function<void(int)> onClick)
    : QWidget(&parent), spokenName_(spokenName), onClick_(std::move(onClick)) {
    const QRect square = twipsRect(leftTwips, top, 4 * pitch + cellSide, 4 * pitch + cellSide);
    // QRect::right() is the last column inside the square, hence the + 1 to include it.
    setGeometry(0, 0, square.right() + 1, square.bottom() + 1);
    setMask(square);
    installAccessibility();
    cells_.reserve(cells);
    for (int n = 1; n <= cells; ++n) {
        auto cell = std::make_unique<Cell>(
            *this, n, cellTwips(leftTwips, n), [this, n] { onClick_(n); },
            [this, n](int key, Qt::KeyboardModifiers modifiers) {
                return moveKey(n, key, modifiers);
            });
        cell->setFocusPolicy(n == current_ ? Qt::TabFocus : Qt::NoFocus);
        cell->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(n));
        cell->setAccessibleName(QStringLiteral("políčko %1").arg(n));
        cells_.push_back(std::move(cell));
    }
}

// Cell 8 has row 1 and column 2, so it lies at leftTwips + 720, 840.
QPoint Board::cellTwips(int leftTwips, int n) {
    const int row = (n - 1) / 5;
    const int column = (n - 1) % 5;
    return {leftTwips + pitch * column, top + pitch * row};
}

int Board::keyTarget(int n, int key, Qt::KeyboardModifiers modifiers) {
    const int row = (n - 1) / 5;
    const int column = (n - 1) % 5;
    // Arrows on the keypad carry an extra modifier, which must not count as a held key.
    const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
    if (held == Qt::ControlModifier) {
        if (key == Qt::Key_Home)
            return 1;
        if (key == Qt::Key_End)
            return cells;
        return 0;
    }
    if (held != Qt::NoModifier)
        return 0;
    switch (key) {
    case Qt::Key_Left:
        // At an edge the result is n itself, which moveKey() tells apart from 0, a key that is no
        // move: Right on cell 5 gives 5.
        return column > 0 ? n - 1 : n;
    case Qt::Key_Right:
        return column < 4 ? n + 1 : n;
    case Qt::Key_Up:
        return row > 0 ? n - 5 : n;
    case Qt::Key_Down:
        return row < 4 ? n + 5 : n;
    case Qt::Key_Home:
        return 5 * row + 1;
    case Qt::Key_End:
        return 5 * row + 5;
    default:
        return 0;
    }
}

bool Board::moveKey(int n, int key, Qt::KeyboardModifiers modifiers) {
    const int target = keyTarget(n, key, modifiers);
    // Home on cell 6 stays put and emits the signal too. The key still counts as handled.
    if (target == n)
        emit edgeReached();
    if (target)
        focus(target);
    return target != 0;
}

void Board::focus(int n) {
    Cell& target = (*this)(n);
    target.setFocusPolicy(Qt::TabFocus);
    moveFocus(target);
    // Without this check, focusing the current cell again would take away the Tab stop just given
    // to it.
    if (n != current_)
        (*this)(current_).setFocusPolicy(Qt::NoFocus);
    current_ = n;
}

void Board::restartTabStop() {
    if (current_ == 1)
        return;
    // A cell that has the focus keeps it until the player moves on.
    (*this)(1).setFocusPolicy(Qt::TabFocus);
    (*this)(current_).setFocusPolicy(Qt::NoFocus);
    current_ = 1;
}

bool Board::hasFocusedCell() const {
    // The window remembers its focus widget even while it is inactive, when hasFocus() would be
    // false.
    const auto* focused = qobject_cast<const Cell*>(window()->focusWidget());
    return focused && focused->parentWidget() == this;
}

void resetBoards(Board& left, Board& right, const Tile& voda) {
    for (int n = 1; n <= Board::cells; ++n)
        left(n).setPicture(voda);
    for (int n = 1; n <= Board::cells; ++n)
        right(n).setPicture(voda);
}

const Tile& hitTile(const TileSet& tiles, RandomSource& random) {
    return Int(random.Rnd(), 2) == 0 ? tiles.lod2 : tiles.lod3;
}

int drawCell(RandomSource& random) {
    // A draw of 0.5 gives Int(12.5) = 12 and so cell 13; draws from 0 to below 1 stay within 1 to
    // 25.
    return Int(random.Rnd(), Board::cells) + 1;
}

} // namespace vemo
