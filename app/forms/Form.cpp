#include "Form.h"

#include "Controls.h"
#include "Design.h"
#include "Runtime.h"
#include "Timer.h"

#include <QCloseEvent>
#include <QPainter>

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

void Form::closeEvent(QCloseEvent* event) {
    event->accept();
    runtime_.Unload(*this);
}

} // namespace vemo
