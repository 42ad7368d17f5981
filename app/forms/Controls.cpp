#include "Controls.h"

#include "Design.h"
#include "Form.h"
#include "Image.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace vemo {

namespace {

void setTextColour(QWidget& widget, std::uint32_t bgrColour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, QColor(bgr(bgrColour)));
    widget.setPalette(palette);
}

} // namespace

bool showsFocusFrame(const QWidget& control) {
    return control.hasFocus() && control.window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void moveFocus(QWidget& control) {
    QWidget* window = control.window();
    const bool keyboardUsed = window->testAttribute(Qt::WA_KeyboardFocusChange);
    control.setFocus(Qt::OtherFocusReason);
    window->setAttribute(Qt::WA_KeyboardFocusChange, keyboardUsed);
}

Label::Label(Form& form, const QString& caption, QRect twips, double points, bool bold,
             std::uint32_t foreColor, bool visible)
    : QLabel(caption, &form), form_(form), designed_(twipsSize(twips.width(), twips.height())),
      foreColor_(foreColor), visibleFlag_(visible) {
    setGeometry(twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    setFont(tahoma(points, bold));
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextFormat(Qt::PlainText);
    setMouseTracking(true);
    setTextColour(*this, foreColor);
    unmeasured_.push_back(caption);
    if (!visible)
        hide();
}

void Label::setCaption(const QString& caption) {
    if (caption == text())
        return;
    setText(caption);
    if (measured_)
        widenToFit(caption);
    else
        unmeasured_.push_back(caption);
    form_.noteChange();
}

void Label::setWrapped() {
    setWordWrap(true);
    if (measured_)
        resize(designed_.width(), std::max(designed_.height(), heightForWidth(designed_.width())));
}

void Label::measure() {
    if (measured_)
        return;
    measured_ = true;
    // Text stands as the designer's Tahoma puts it: the top of its line, then the ascent. The
    // Tahoma here reports a smaller ascent, which would draw text higher and cut its accents.
    setContentsMargins(0, tahomaLineTopDrop(font()), 0, 0);
    if (wordWrap())
        setWrapped();
    for (const QString& shown : std::exchange(unmeasured_, {}))
        widenToFit(shown);
}

void Label::widenToFit(const QString& shown) {
    // A label is made wider, never narrower, where its text does not fit in the chosen font.
    if (wordWrap())
        return;
    const int needed = fontMetrics().horizontalAdvance(shown);
    if (needed > width())
        resize(needed, height());
}

void Label::setForeColor(std::uint32_t bgrColour) {
    if (bgrColour == foreColor_)
        return;
    foreColor_ = bgrColour;
    setTextColour(*this, bgrColour);
    form_.noteChange();
}

void Label::setVisible(bool visible) {
    const bool changes = visible != visibleFlag_;
    visibleFlag_ = visible;
    QLabel::setVisible(visible);
    if (changes)
        form_.noteChange();
}

Button::Button(Form& form, const QString& caption, QRect twips, std::function<void()> onClick,
               bool enabled, double points)
    : QPushButton(caption, &form), form_(form), face_(bgr(colour::red)) {
    setGeometry(twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    setFont(tahoma(points));
    QPushButton::setEnabled(enabled);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Enter presses the focused button, as Space does.
    setAutoDefault(true);
    // A screen reader's press shows the button down and clicks it a moment later. A click that
    // lands once a modal window blocks the form, or once the form is unloaded (another press
    // came first), is refused, as a mouse click could not reach the button then.
    if (onClick)
        connect(this, &QPushButton::clicked, this, [&form, handler = std::move(onClick)] {
            if (form.takesInput())
                form.run(handler);
        });
}

void Button::setCaption(const QString& caption) {
    if (caption == text())
        return;
    setText(caption);
    form_.noteChange();
}

void Button::setFontBold(bool bold) {
    if (bold == font().bold())
        return;
    QFont f = font();
    f.setBold(bold);
    setFont(f);
    form_.noteChange();
}

void Button::setEnabled(bool enabled) {
    if (enabled == isEnabled())
        return;
    QPushButton::setEnabled(enabled);
    form_.noteChange();
}

bool Button::event(QEvent* event) {
    // Qt drops the mouse events of a disabled widget; the form under it takes its moves instead.
    if (event->type() == QEvent::MouseMove && !isEnabled()) {
        form_.Form_MouseMove();
        event->accept();
        return true;
    }
    return QPushButton::event(event);
}

void Button::mouseMoveEvent(QMouseEvent* event) {
    MouseMove();
    QPushButton::mouseMoveEvent(event);
    event->accept();
}

void Button::paintEvent(QPaintEvent*) {
    // A classic raised button with a coloured face: white top and left edges, black bottom and
    // right edges with a grey shadow inside them; pressed, it sinks by a pixel. A disabled
    // caption is etched.
    QPainter painter(this);
    const int w = width();
    const int h = height();
    const QColor grey(128, 128, 128);
    painter.fillRect(rect(), face_);
    const bool down = isDown();
    if (down) {
        const auto frame = [&](int inset, const QColor& colour) {
            painter.fillRect(inset, inset, w - 2 * inset, 1, colour);
            painter.fillRect(inset, h - 1 - inset, w - 2 * inset, 1, colour);
            painter.fillRect(inset, inset, 1, h - 2 * inset, colour);
            painter.fillRect(w - 1 - inset, inset, 1, h - 2 * inset, colour);
        };
        frame(0, Qt::black);
        frame(1, grey);
    } else {
        painter.fillRect(0, 0, w - 1, 1, Qt::white);
        painter.fillRect(0, 0, 1, h - 1, Qt::white);
        painter.fillRect(1, h - 2, w - 2, 1, grey);
        painter.fillRect(w - 2, 1, 1, h - 2, grey);
        painter.fillRect(0, h - 1, w, 1, Qt::black);
        painter.fillRect(w - 1, 0, 1, h, Qt::black);
    }
    QRect textRect = rect().adjusted(3, 3, -3, -3);
    if (down)
        textRect.translate(1, 1);
    painter.setFont(font());
    const int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
    if (isEnabled()) {
        painter.setPen(Qt::black);
        painter.drawText(textRect, flags, text());
    } else {
        painter.setPen(Qt::white);
        painter.drawText(textRect.translated(1, 1), flags, text());
        painter.setPen(grey);
        painter.drawText(textRect, flags, text());
    }
    if (showsFocusFrame(*this)) {
        QPen dots(Qt::black, 0, Qt::CustomDashLine);
        dots.setDashPattern({1, 1});
        painter.setPen(dots);
        painter.drawRect(rect().adjusted(3, 3, -4, -4));
    }
}

Picture::Picture(QWidget& parent, QRect twips, const Image* picture, std::function<void()> onClick)
    : QWidget(&parent), picture_(picture), onClick_(std::move(onClick)) {
    setGeometry(twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    setMouseTracking(true);
}

void Picture::setPicture(const Image* picture) {
    if (picture == picture_)
        return;
    picture_ = picture;
    update();
    noteChangeOn(*this);
}

void Picture::paintEvent(QPaintEvent*) {
    if (!picture_)
        return;
    QPainter painter(this);
    const QPixmap& pixmap = picture_->forRatio(devicePixelRatioF());
    if (pixmap.deviceIndependentSize().toSize() == size()) {
        if (picture_->smooth() && pixmap.devicePixelRatio() != devicePixelRatioF())
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(0, 0, pixmap);
    } else {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect(), pixmap);
    }
}

void Picture::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void Picture::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click)
        Click();
}

void Picture::Click() {
    if (!onClick_)
        return;
    if (auto* form = qobject_cast<Form*>(window())) {
        if (form->takesInput())
            form->run(onClick_);
    } else
        onClick_();
}

Shape::Shape(QWidget& parent, QRect twips, std::uint32_t borderColour, Qt::PenStyle style)
    : QWidget(&parent), colour_(bgr(borderColour)), style_(style) {
    setGeometry(twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int w = width();
    const int h = height();
    if (style_ != Qt::DotLine) {
        painter.fillRect(0, 0, w, 1, colour_);
        painter.fillRect(0, h - 1, w, 1, colour_);
        painter.fillRect(0, 0, 1, h, colour_);
        painter.fillRect(w - 1, 0, 1, h, colour_);
        return;
    }
    // The dotted border of a classic shape: three pixels on, three off, clockwise from the top
    // left corner. Drawn pixel by pixel in the window's own pixels, so it scales with the screen.
    int step = 0;
    const auto dot = [&](int x, int y) {
        if (step++ % 6 < 3)
            painter.fillRect(x, y, 1, 1, colour_);
    };
    for (int x = 0; x < w - 1; ++x)
        dot(x, 0);
    for (int y = 0; y < h - 1; ++y)
        dot(w - 1, y);
    for (int x = w - 1; x > 0; --x)
        dot(x, h - 1);
    for (int y = h - 1; y > 0; --y)
        dot(0, y);
}

Line::Line(QWidget& parent, QPoint fromTwips, QPoint toTwips, std::uint32_t colour, int widthPx)
    : QWidget(&parent), colour_(bgr(colour)), width_(widthPx) {
    const QPoint a = twipsPoint(fromTwips.x(), fromTwips.y());
    const QPoint b = twipsPoint(toTwips.x(), toTwips.y());
    const QRect box = QRect(a, b).normalized().adjusted(0, 0, widthPx, widthPx);
    setGeometry(box);
    from_ = a - box.topLeft();
    to_ = b - box.topLeft();
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Line::paintEvent(QPaintEvent*) {
    // Like a classic line, it covers its first pixel and stops short of its last one.
    QPainter painter(this);
    if (from_.y() == to_.y()) {
        const int left = std::min(from_.x(), to_.x());
        painter.fillRect(left, from_.y(), std::abs(to_.x() - from_.x()), width_, colour_);
    } else if (from_.x() == to_.x()) {
        const int top = std::min(from_.y(), to_.y());
        painter.fillRect(from_.x(), top, width_, std::abs(to_.y() - from_.y()), colour_);
    } else {
        painter.setPen(QPen(colour_, width_, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(from_, to_);
    }
}

} // namespace vemo
