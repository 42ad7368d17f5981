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
#include <QWindow>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <qpa/qplatformscreen.h>
#include <qpa/qplatformwindow.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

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
    for (Button* button : findChildren<Button*>(Qt::FindDirectChildrenOnly))
        button->setFontBold(false);
}

void Form::measureText() {
    loadTahoma();
    for (Label* label : findChildren<Label*>())
        label->measure();
}

void Form::setTimersRunning(bool running) {
    for (Timer* timer : timers_)
        timer->setRunning(running);
}

namespace {

// Where a window that starts at start and is size long goes on one axis of an area: where it is,
// if it fits; else the nearest place that fits; at the area's start if it is longer than the area,
// so that its title bar and close box stay on it. In device pixels, wide enough for any screen.
std::int64_t fitted(std::int64_t start, std::int64_t size, std::int64_t areaStart,
                    std::int64_t areaSize) {
    if (size >= areaSize)
        return areaStart;
    return std::clamp(start, areaStart, areaStart + areaSize - size);
}

// On one axis: the window system puts a window's client at the device pixel
// origin + round((logical - origin) × factor). Of the two logical places next to the one that
// puts the frame at wanted, the one whose frame lies in the area, else the one that keeps the
// frame's start on the area; nothing when no logical place makes sense at that scale.
std::optional<int> logicalPlace(std::int64_t wanted, std::int64_t clientOffset, std::int64_t size,
                                std::int64_t areaStart, std::int64_t areaSize, double factor,
                                int origin) {
    const double exact = origin + static_cast<double>(wanted + clientOffset - origin) / factor;
    constexpr double limit = 1 << 24;
    if (!(std::fabs(exact) < limit))
        return std::nullopt;
    const auto frameStart = [&](double logical) {
        return origin + std::llround((logical - origin) * factor) - clientOffset;
    };
    const double down = std::floor(exact);
    const double up = std::ceil(exact);
    for (const double logical : {down, up}) {
        const std::int64_t start = frameStart(logical);
        if (start >= areaStart && start + size <= areaStart + areaSize)
            return static_cast<int>(logical);
    }
    return static_cast<int>(frameStart(down) >= areaStart ? down : up);
}

} // namespace

void fitOnScreen(QWidget& window) {
    // The frame as far as the window system tells it, on the screen of the designed place, in the
    // screen's own pixels: where Qt's logical screen is a fraction of a pixel wider than the
    // device's, a fit in logical pixels could leave the last pixel column off the screen.
    const QWindow* handle = window.windowHandle();
    const QPlatformWindow* native = handle ? handle->handle() : nullptr;
    const QScreen* place = QGuiApplication::screenAt(window.frameGeometry().topLeft());
    const QScreen* screen = place ? place : window.screen();
    if (!native || !screen || !screen->handle())
        return;
    const auto [factor, origin] = QHighDpiScaling::scaleAndOrigin(handle);
    const QRect client = native->geometry();
    const QMargins margins = native->frameMargins();
    const QRect area = screen->handle()->availableGeometry();
    const QRect logicalClient = window.geometry();
    const QRect logicalFrame = window.frameGeometry();
    // At a nonsense scale (QT_SCALE_FACTOR=0 or 1e9, say) Qt has no geometry to fit either: its
    // rectangles may even end before they start, or span more than an int holds.
    const auto small = [](std::int64_t v) { return v > -(1 << 24) && v < (1 << 24); };
    const auto sane = [&small](const QRect& r) {
        return small(r.left()) && small(r.top()) && small(r.right()) && small(r.bottom()) &&
               r.right() >= r.left() && r.bottom() >= r.top();
    };
    if (!(factor > 0.0) || !std::isfinite(factor) || !sane(client) || !sane(area) ||
        !sane(logicalClient) || !sane(logicalFrame) || !small(margins.left()) ||
        !small(margins.top()) || !small(margins.right()) || !small(margins.bottom()))
        return;
    struct Axis {
        std::int64_t start, clientOffset, size, areaStart, areaSize;
        int origin;
    };
    const Axis axes[] = {
        {std::int64_t{client.x()} - margins.left(), margins.left(),
         std::int64_t{client.width()} + margins.left() + margins.right(), area.x(), area.width(),
         origin.x()},
        {std::int64_t{client.y()} - margins.top(), margins.top(),
         std::int64_t{client.height()} + margins.top() + margins.bottom(), area.y(), area.height(),
         origin.y()},
    };
    // The client's logical place, where Qt puts it: the frame's less the logical margins.
    const QPoint frameToClient = logicalClient.topLeft() - logicalFrame.topLeft();
    std::optional<int> placed[2];
    bool moves = false;
    for (int i = 0; i < 2; ++i) {
        const Axis& a = axes[i];
        const std::int64_t wanted = fitted(a.start, a.size, a.areaStart, a.areaSize);
        if (wanted == a.start)
            continue;
        placed[i] =
            logicalPlace(wanted, a.clientOffset, a.size, a.areaStart, a.areaSize, factor, a.origin);
        if (!placed[i])
            return;
        moves = true;
    }
    if (!moves)
        return;
    // move() places the frame, at the client's place less the frame's logical margins.
    const QPoint clientNow = logicalClient.topLeft();
    const QPoint clientThen(placed[0].value_or(clientNow.x()), placed[1].value_or(clientNow.y()));
    window.move(clientThen - frameToClient);
}

void Form::fitOnScreen() {
    create();
    fitWhenFramed_ = frameGeometry() == geometry();
    vemo::fitOnScreen(*this);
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
    // Reckoned in floating point: at a nonsense scale (QT_SCALE_FACTOR=1e9, say) Qt's rectangles
    // can end before they start, or beyond what an int holds.
    const QRect dirty = event->rect();
    const double top = std::floor(dirty.top() / rowHeight);
    const double bottom = std::ceil((static_cast<double>(dirty.bottom()) + 1) / rowHeight);
    const int first = top > 0 ? static_cast<int>(std::min<double>(top, column.height())) : 0;
    const int end = bottom > 0 ? static_cast<int>(std::min<double>(bottom, column.height())) : 0;
    const double left = dirty.left();
    const double right = static_cast<double>(dirty.right()) + 1;
    for (int row = first; row < end; ++row)
        painter.fillRect(QRectF(left, row * rowHeight, right - left, rowHeight),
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

void Form::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        runtime_.activated(*this);
}

void Form::closeEvent(QCloseEvent* event) {
    event->accept();
    runtime_.Unload(*this);
}

} // namespace vemo
