/*
 * Paints a sunken frame, the back colour inside it and then the picture, if there is one. Sizing
 * and painting share the same border width, so a box fitted to its picture shows it whole.
 */
#include "PictureBox.h"

#include "app/forms/Design.h"
#include "app/forms/Image.h"

#include <QPainter>

namespace vemo {

PictureBox::PictureBox(QWidget& parent, QRect twips, const Image* picture, std::uint32_t backColor)
    : Picture(parent, twips, picture), backColor_(backColor) {}

void PictureBox::sizeToPicture() {
    if (picture())
        resize(picture()->size() + QSize(2 * border, 2 * border));
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The classic sunken edge: shadow and dark shadow above and left, highlight and light below
    // and right.
    const auto edge = [&](QRect box, QColor topLeft, QColor bottomRight) {
        // The top and left strips stop one pixel short, leaving the top right and bottom left
        // corners to bottomRight.
        painter.fillRect(QRect(box.left(), box.top(), box.width() - 1, 1), topLeft);
        painter.fillRect(QRect(box.left(), box.top(), 1, box.height() - 1), topLeft);
        painter.fillRect(QRect(box.left(), box.bottom(), box.width(), 1), bottomRight);
        painter.fillRect(QRect(box.right(), box.top(), 1, box.height()), bottomRight);
    };
    edge(rect(), QColor(128, 128, 128), Qt::white);
    // Two rings of one pixel fill the two pixels of border; changing border means changing the
    // rings too.
    edge(rect().adjusted(1, 1, -1, -1), QColor(64, 64, 64), QColor(192, 192, 192));

    const QRect client = rect().adjusted(border, border, -border, -border);
    painter.fillRect(client, QColor(bgr(backColor_)));
    if (!picture())
        return;
    // Without the clip, a picture larger than the client area would paint over the edge.
    painter.setClipRect(client);
    painter.drawPixmap(client.topLeft(), picture()->forRatio(devicePixelRatioF()));
}

} // namespace vemo
