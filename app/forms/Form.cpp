#include "Form.h"

#include "Controls.h"
#include "Design.h"
#include "Runtime.h"
#include "Timer.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>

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
    for (Button* button : buttons_)
        button->setFontBold(false);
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

void Form::paintEvent(QPaintEvent* event) {
    // The gradient is drawn at its natural size from the top left and cut off at the edges.
    QPainter painter(this);
    painter.drawPixmap(QPoint(0, 0), background_.forRatio(devicePixelRatioF()));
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
