#include "Form.h"

#include "Controls.h"
#include "Design.h"
#include "Runtime.h"
#include "Timer.h"

#include <QChildEvent>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace vemo {

Form::Form(Runtime& runtime, const QString& caption, QSize clientTwips)
    : QWidget(nullptr,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      runtime_(runtime) {
    setWindowTitle(caption);
    setFixedSize(twipsSize(clientTwips.width(), clientTwips.height()));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    watchInput(*this);
}

Form::~Form() = default;

void Form::Form_MouseMove() {
    for (Button* button : buttons_)
        button->setFontBold(false);
}

void Form::measureText() {
    loadTahoma();
    for (Label* label : labels_)
        label->measure();
}

void Form::setTimersRunning(bool running) {
    for (Timer* timer : timers_)
        timer->setRunning(running);
}

namespace {

// Where a window that starts at start and is size long goes on one axis of an area: where it is,
// if it fits; else the nearest place that fits; at the area's start if it is longer than the area,
// so that its title bar and close box stay on it.
int fitted(int start, int size, int areaStart, int areaSize) {
    if (size >= areaSize)
        return areaStart;
    return std::clamp(start, areaStart, areaStart + areaSize - size);
}

} // namespace

void Form::fitOnScreen() {
    // The frame as far as the window system tells it, on the screen of the designed place.
    create();
    const QRect frame = frameGeometry();
    fitWhenFramed_ = frame == geometry();
    const QScreen* place = QGuiApplication::screenAt(frame.topLeft());
    const QRect area = (place ? place : screen())->availableGeometry();
    const QPoint moved(fitted(frame.x(), frame.width(), area.x(), area.width()),
                       fitted(frame.y(), frame.height(), area.y(), area.height()));
    if (moved != frame.topLeft())
        move(moved);
}

bool Form::hasWatchers() const {
    return std::any_of(timers_.begin(), timers_.end(), [](const Timer* t) { return t->watches(); });
}

bool Form::run(const std::function<void()>& handler) {
    // A change that came by another way is noted first, so that only the handler's own counts.
    noteState();
    ++handlersRunning_;
    struct Returned {
        Form& form;
        ~Returned() { --form.handlersRunning_; }
    };
    {
        const Returned returned{*this};
        handler();
    }
    const bool changed = noteState();
    // An unloaded form whose last running handler has returned can go now.
    if (!handlerRunning())
        runtime_.handlersReturned(*this);
    return changed;
}

bool Form::noteState() {
    if (!hasWatchers() || !runtime_.watchersSleep())
        return false;
    // Read into the spare state, whose buffers are kept from one reading to the next.
    readState(spare_);
    if (spare_ == noted_)
        return false;
    std::swap(spare_, noted_);
    for (Timer* timer : timers_)
        timer->wake();
    return true;
}

void Form::readState(State& s) const {
    if (!controlsKnown_) {
        controls_.clear();
        for (const QWidget* w : findChildren<const QWidget*>())
            controls_.push_back({w, dynamic_cast<const Label*>(w), dynamic_cast<const Button*>(w),
                                 dynamic_cast<const Picture*>(w)});
        controlsKnown_ = true;
    }
    s.values.clear();
    s.texts.clear();
    const auto flag = [&s](bool b) { s.values.push_back(b ? 1 : 0); };
    for (const Control& c : controls_) {
        flag(c.widget->isHidden());
        flag(c.widget->isEnabled());
        if (c.label) {
            s.texts.push_back(c.label->Caption());
            s.values.push_back(c.label->ForeColor());
            flag(c.label->Visible());
        } else if (c.button) {
            s.texts.push_back(c.button->Caption());
            flag(c.button->FontBold());
        } else if (c.picture) {
            s.values.push_back(reinterpret_cast<std::intptr_t>(c.picture->picture()));
        }
    }
    for (const Timer* timer : timers_)
        flag(timer->Enabled());
    s.values.push_back(static_cast<std::intptr_t>(runtime_.draws()));
    for (int v : variables())
        s.values.push_back(v);
}

bool Form::event(QEvent* event) {
    if (event->type() == QEvent::WindowBlocked)
        blockedByModal_ = true;
    else if (event->type() == QEvent::WindowUnblocked)
        blockedByModal_ = false;
    return QWidget::event(event);
}

// The form and every control on it, also those made later, report their input events here.
void Form::watchInput(QObject& object) {
    object.installEventFilter(this);
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved)
        controlsKnown_ = false;
    if (event->type() == QEvent::ChildAdded) {
        if (QObject* child = static_cast<QChildEvent*>(event)->child())
            watchInput(*child);
    } else if (event->isInputEvent()) {
        noteStateSoon();
    }
    return QWidget::eventFilter(watched, event);
}

// Once the input event has been handled: whatever handler it reached has run by then.
void Form::noteStateSoon() {
    if (notePending_ || !hasWatchers())
        return;
    notePending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            notePending_ = false;
            noteState();
        },
        Qt::QueuedConnection);
}

void Form::paintEvent(QPaintEvent* event) {
    // The gradient is a picture one pixel wide, one pixel a row from the top: each row it covers
    // is filled with its colour, the rows of the dirty part only.
    QPainter painter(this);
    const QPixmap& pixmap = background_.forRatio(devicePixelRatioF());
    const QImage column = pixmap.toImage();
    const qreal rowHeight = 1.0 / pixmap.devicePixelRatio();
    const QRect dirty = event->rect();
    const int first = std::max(0, static_cast<int>(std::floor(dirty.top() / rowHeight)));
    const int end =
        std::min(column.height(), static_cast<int>(std::ceil((dirty.bottom() + 1) / rowHeight)));
    for (int row = first; row < end; ++row)
        painter.fillRect(QRectF(0, row * rowHeight, width(), rowHeight),
                         QColor::fromRgb(column.pixel(0, row)));
    QWidget::paintEvent(event);
}

void Form::mouseMoveEvent(QMouseEvent* event) {
    Form_MouseMove();
    event->accept();
}

void Form::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (fitWhenFramed_ && frameGeometry() != geometry())
        fitOnScreen();
}

void Form::closeEvent(QCloseEvent* event) {
    event->accept();
    runtime_.Unload(*this);
}

} // namespace vemo
