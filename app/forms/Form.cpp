#include "Form.h"

#include "Controls.h"
#include "Design.h"
#include "Runtime.h"
#include "Timer.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWindow>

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

void fitOnScreen(QWidget& window, bool frameAtClientPlace) {
    // The frame in the screen's own pixels, on the screen of the designed place: where Qt's
    // logical screen is a fraction of a pixel wider than the device's, a fit in logical pixels
    // could leave the last pixel column off the screen. Qt keeps a screen's top left in device
    // pixels and maps a window's logical place p to origin + round((p - origin) × factor), its
    // size s to round(s × factor); the rest is known only rounded to logical pixels, and is
    // taken so that the frame's device pixels lie on the screen's whichever they were: the
    // frame's margins as Qt has them in logical pixels, the area's size as the smallest that
    // Qt's rounded one can come from.
    const QWindow* handle = window.windowHandle();
    const QScreen* designed = QGuiApplication::screenAt(window.frameGeometry().topLeft());
    const QScreen* screen = designed ? designed : window.screen();
    if (!handle || !handle->screen() || !screen)
        return;
    const double factor = handle->devicePixelRatio();
    const QPoint origin = handle->screen()->geometry().topLeft();
    const QRect logicalArea = screen->availableGeometry();
    const QPoint areaOrigin = screen->geometry().topLeft();
    const double areaFactor = screen->devicePixelRatio();
    const QRect logicalClient = window.geometry();
    const QRect logicalFrame = window.frameGeometry();
    // At a nonsense scale (QT_SCALE_FACTOR=0 or 1e9, say) Qt has no geometry to fit either: its
    // rectangles may even end before they start, or span more than an int holds.
    const auto small = [](std::int64_t v) { return v > -(1 << 24) && v < (1 << 24); };
    const auto sane = [&small](const QRect& r) {
        return small(r.left()) && small(r.top()) && small(r.right()) && small(r.bottom()) &&
               r.right() >= r.left() && r.bottom() >= r.top();
    };
    const auto saneFactor = [](double f) { return f > 0.0 && f < (std::int64_t{1} << 30); };
    if (!saneFactor(factor) || !saneFactor(areaFactor) || !sane(logicalArea) ||
        !sane(logicalClient) || !sane(logicalFrame))
        return;
    const auto device = [factor](double logical) { return std::llround(logical * factor); };
    const auto place = [&device](int logical, int origin) {
        return origin + device(static_cast<double>(logical) - origin);
    };
    const auto areaPlace = [areaFactor](int logical, int origin) {
        return origin + std::llround((static_cast<double>(logical) - origin) * areaFactor);
    };
    // Qt rounds the device size to the nearest logical pixel: the smallest it can come from.
    const auto areaSize = [areaFactor](int logical) {
        return static_cast<std::int64_t>(std::ceil((logical - 0.5) * areaFactor - 1e-9));
    };
    const std::int64_t left = device(logicalClient.left() - logicalFrame.left());
    const std::int64_t top = device(logicalClient.top() - logicalFrame.top());
    // Where the frame's device pixels start less where Qt's logical client place maps to.
    const std::int64_t shiftX = frameAtClientPlace ? 0 : -left;
    const std::int64_t shiftY = frameAtClientPlace ? 0 : -top;
    const std::int64_t right = device(logicalFrame.right() - logicalClient.right());
    const std::int64_t bottom = device(logicalFrame.bottom() - logicalClient.bottom());
    struct Axis {
        std::int64_t start, clientOffset, size, areaStart, areaSize;
        int origin;
    };
    const Axis axes[] = {
        {place(logicalClient.x(), origin.x()) + shiftX, -shiftX,
         device(logicalClient.width()) + left + right, areaPlace(logicalArea.x(), areaOrigin.x()),
         areaSize(logicalArea.width()), origin.x()},
        {place(logicalClient.y(), origin.y()) + shiftY, -shiftY,
         device(logicalClient.height()) + top + bottom, areaPlace(logicalArea.y(), areaOrigin.y()),
         areaSize(logicalArea.height()), origin.y()},
    };
    // The client's logical place, where Qt puts it: the frame's less the logical margins; or the
    // frame's own, where the frame is put at the client's place.
    const QPoint frameToClient =
        frameAtClientPlace ? QPoint() : logicalClient.topLeft() - logicalFrame.topLeft();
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
    const bool created = testAttribute(Qt::WA_WState_Created);
    create();
    fitWhenFramed_ = frameGeometry() == geometry();
    vemo::fitOnScreen(*this, !created);
}

bool Form::run(const std::function<void()>& handler) {
    const std::uint64_t before = changes_;
    ++handlersRunning_;
    struct Returned {
        Form& form;
        ~Returned() { --form.handlersRunning_; }
    };
    {
        const Returned returned{*this};
        handler();
    }
    const bool changed = changes_ != before;
    // An unloaded form whose last running handler has returned can go now.
    if (!handlerRunning())
        runtime_.handlersReturned(*this);
    return changed;
}

void Form::noteChange() {
    ++changes_;
    for (Timer* timer : timers_)
        timer->wake();
}

void noteChangeOn(const QWidget& control) {
    if (auto* form = qobject_cast<Form*>(control.window()))
        form->noteChange();
}

bool Form::event(QEvent* event) {
    if (event->type() == QEvent::WindowBlocked)
        blockedByModal_ = true;
    else if (event->type() == QEvent::WindowUnblocked)
        blockedByModal_ = false;
    return QWidget::event(event);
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
