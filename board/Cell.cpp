#include "Cell.h"

#include "app/forms/Accessible.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

#include <utility>

namespace vemo {

Cell::Cell(QWidget& board, int n, QPoint topLeftTwips, std::function<void()> onClick,
           std::function<bool(int, Qt::KeyboardModifiers)> onMoveKey)
    : Picture(board, QRect(topLeftTwips, QSize(side, side)), nullptr, std::move(onClick)), n_(n),
      onMoveKey_(std::move(onMoveKey)) {}

void Cell::setPicture(const Tile& tile) {
    if (tile_ == &tile)
        return;
    const bool spokenChanges = !tile_ || tile_->spoken() != tile.spoken();
    tile_ = &tile;
    Picture::setPicture(&tile.image());
    if (!spokenChanges)
        return;
    tellNewName();
    emit changed();
}

// Where screen readers are told a focused control's new name, they speak it at once, ahead of
// the news that tells the change with its result first: the focused cell tells its new name once
// the focus has left it.
void Cell::tellNewName() {
    if (focusedNamesAreSpoken && QAccessible::isActive() && hasFocus())
        nameHeld_ = true;
    else
        announce(*this, QAccessible::NameChanged);
}

void Cell::press() {
    const Tile* before = tile_;
    Click();
    if (tile_ == before)
        emit pressedInVain();
}

void Cell::paintEvent(QPaintEvent* event) {
    Picture::paintEvent(event);
    if (!showsFocusFrame(*this))
        return;
    QPainter painter(this);
    // QRect edges are inclusive: right() is 1 + 23 - 1 = 23, so the lines fall on pixels 1 and 23.
    const QRect r = focusFrame();
    painter.fillRect(r.left(), r.top(), r.width(), 1, Qt::white);
    painter.fillRect(r.left(), r.bottom(), r.width(), 1, Qt::white);
    painter.fillRect(r.left(), r.top(), 1, r.height(), Qt::white);
    painter.fillRect(r.right(), r.top(), 1, r.height(), Qt::white);
}

void Cell::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        event->accept();
        keyboardUsed();
        // A held key is one click, as a held mouse button is.
        if (!event->isAutoRepeat())
            press();
        return;
    }
    if (onMoveKey_(key, event->modifiers())) {
        event->accept();
        keyboardUsed();
        return;
    }
    Picture::keyPressEvent(event);
}

// The keyboard has been used in this window, so focus frames show from now on, as the buttons'.
void Cell::keyboardUsed() {
    QWidget* w = window();
    if (w->testAttribute(Qt::WA_KeyboardFocusChange))
        return;
    w->setAttribute(Qt::WA_KeyboardFocusChange);
    update();
}

void Cell::focusInEvent(QFocusEvent* event) {
    update();
    Picture::focusInEvent(event);
}

void Cell::focusOutEvent(QFocusEvent* event) {
    update();
    Picture::focusOutEvent(event);
    // After the focus event of the control that takes the focus, which a screen reader reads
    // instead.
    if (std::exchange(nameHeld_, false))
        QTimer::singleShot(0, this, [this] { announce(*this, QAccessible::NameChanged); });
}

} // namespace vemo
