#include "Controls.h"

#include "Design.h"
#include "Form.h"
#include "Image.h"

#include <QMouseEvent>
#include <QPainter>

namespace vemo {

namespace {

void setTextColour(QWidget& widget, std::uint32_t bgrColour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, QColor(bgr(bgrColour)));
    widget.setPalette(palette);
}

} // namespace

Label::Label(Form& form, const QString& caption, QRect twips, double points, bool bold,
             std::uint32_t foreColor, bool visible)
    : QLabel(caption, &form), foreColor_(foreColor), visibleFlag_(visible) {
    setGeometry(twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    setFont(tahoma(points, bold));
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextFormat(Qt::PlainText);
    setMouseTracking(true);
    setTextColour(*this, foreColor);
    widenToFit();
    if (!visible)
        hide();
}

void Label::setCaption(const QString& caption) {
    if (caption == text())
        return;
    setText(caption);
    widenToFit();
}

void Label::setWrapped() {
    setWordWrap(true);
}

void Label::widenToFit() {
    // A label is made wider, never narrower, where its text does not fit in the chosen font.
    if (wordWrap())
        return;
    const int needed = fontMetrics().horizontalAdvance(text());
    if (needed > width())
        resize(needed, height());
}

void Label::setForeColor(std::uint32_t bgrColour) {
    if (bgrColour == foreColor_)
        return;
    foreColor_ = bgrColour;
    setTextColour(*this, bgrColour);
}

void Label::setShown(bool shown) {
    if (shown == visibleFlag_)
        return;
    visibleFlag_ = shown;
    setVisible(shown);
}

Button::Button(Form& form, const QString& caption, QRect twips, std::function<void()> onClick,
               bool enabled, double points)
    : QPushButton(caption, &form), face_(bgr(colour::red)) {
    setGeometry(twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    setFont(tahoma(points));
    setEnabled(enabled);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Enter presses the focused button, as Space does.
    setAutoDefault(true);
    if (onClick)
        connect(this, &QPushButton::clicked, this, [handler = std::move(onClick)] { handler(); });
    form.addButton(*this);
}

void Button::setCaption(const QString& caption) {
    if (caption != text())
        setText(caption);
}

void Button::setFontBold(bool bold) {
    if (bold == font().bold())
        return;
    QFont f = font();
    f.setBold(bold);
    setFont(f);
}

void Button::mouseMoveEvent(QMouseEvent* event) {
    MouseMove();
    QPushButton::mouseMoveEvent(event);
    event->accept();
}

void Button::paintEvent(QPaintEvent*) {
    // A classic raised button with a coloured face: white and black outer edges, a grey inner
    // shadow; pressed, it sinks by a pixel. A disabled caption is etched.
    QPainter painter(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    const QColor grey(128, 128, 128);
    painter.fillRect(rect(), face_);
    const bool down = isDown();
    if (down) {
        painter.setPen(Qt::black);
        painter.drawRect(r);
        painter.setPen(grey);
        painter.drawRect(r.adjusted(1, 1, -1, -1));
    } else {
        painter.setPen(Qt::white);
        painter.drawLine(r.topLeft(), r.topRight() - QPoint(1, 0));
        painter.drawLine(r.topLeft(), r.bottomLeft() - QPoint(0, 1));
        painter.setPen(grey);
        painter.drawLine(r.bottomLeft() + QPoint(1, -1), r.bottomRight() - QPoint(1, 1));
        painter.drawLine(r.topRight() + QPoint(-1, 1), r.bottomRight() - QPoint(1, 1));
        painter.setPen(Qt::black);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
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
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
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
}

void Picture::paintEvent(QPaintEvent*) {
    if (!picture_)
        return;
    QPainter painter(this);
    const QPixmap& pixmap = picture_->forRatio(devicePixelRatioF());
    if (pixmap.deviceIndependentSize().toSize() == size()) {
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
    if (click && onClick_)
        onClick_();
}

Shape::Shape(QWidget& parent, QRect twips, std::uint32_t borderColour, Qt::PenStyle style)
    : QWidget(&parent), colour_(bgr(borderColour)), style_(style) {
    setGeometry(twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QPen pen(colour_, 0, style_);
    if (style_ == Qt::DotLine) {
        // The dotted border of a classic shape: three pixels on, three off.
        pen.setStyle(Qt::CustomDashLine);
        pen.setDashPattern({3, 3});
    }
    painter.setPen(pen);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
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
    QPainter painter(this);
    painter.setPen(QPen(colour_, width_, Qt::SolidLine, Qt::FlatCap));
    const QPointF half(width_ / 2.0, width_ / 2.0);
    painter.drawLine(QPointF(from_) + half, QPointF(to_) + half);
}

} // namespace vemo
