#pragma once

#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

namespace vemo {

class Form;
class Image;

// Whether a control draws its focus frame: it has the focus, and the keyboard has been used in
// its window (a mouse player never sees one).
bool showsFocusFrame(const QWidget& control);

// Moves the focus to a control as the program's own choice, leaving whether focus frames show as
// the keyboard left it: since Qt 6.11 a focus moved for a reason other than Tab forgets, outside
// a key's own handling, that the keyboard has been used.
void moveFocus(QWidget& control);

// A label with a transparent background. It takes its own mouse moves, so the form under it does
// not see them. Its text is measured in its font when its form is first shown
// (Form::measureText): only then does it take its drop below the line top and its width or height
// for the text.
class Label final : public QLabel {
    Q_OBJECT
public:
    Label(Form& form, const QString& caption, QRect twips, double points, bool bold,
          std::uint32_t foreColor, bool visible = true);

    QString Caption() const { return text(); }
    void setCaption(const QString& caption);
    void setForeColor(std::uint32_t bgrColour);
    // The designed Visible flag: whether it shows while its form does.
    void setVisible(bool visible) override;

    void setCentred() { setAlignment(Qt::AlignHCenter | Qt::AlignTop); }
    // The text wraps at word boundaries within the designed width; the label grows downwards
    // where the text needs more lines.
    void setWrapped();

    // Takes the drop and the size that the text needs; at once from then on. Called by the form.
    void measure();

private:
    void widenToFit(const QString& text);
    void mouseMoveEvent(QMouseEvent* event) override { event->accept(); }

    Form& form_;
    QSize designed_;
    std::uint32_t foreColor_;
    bool visibleFlag_;
    bool measured_ = false;
    // Every text it has shown before it was measured: it is as wide as the widest of them.
    std::vector<QString> unmeasured_;
};

// A red button of the graphical style that turns bold while the pointer is over it (until the
// pointer crosses the bare surface of its form again). A disabled one takes no mouse moves: they
// go to its form, as over the bare surface.
class Button final : public QPushButton {
    Q_OBJECT
public:
    Button(Form& form, const QString& caption, QRect twips, std::function<void()> onClick,
           bool enabled = true, double points = 8.25);

    QString Caption() const { return text(); }
    void setCaption(const QString& caption);
    void setFontBold(bool bold);
    // Enabled as QWidget's, and the form hears of the change.
    void setEnabled(bool enabled);

    // The hover-bold convention: a move over the button makes it bold.
    void MouseMove() { setFontBold(true); }

private:
    bool event(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    Form& form_;
    QColor face_;
};

// A picture control: shows an image stretched to its size and reports clicks (a press and a
// release on it). It takes its own mouse moves.
class Picture : public QWidget {
    Q_OBJECT
public:
    Picture(QWidget& parent, QRect twips, const Image* picture = nullptr,
            std::function<void()> onClick = {});

    const Image* picture() const { return picture_; }
    void setPicture(const Image* picture);
    // A click on the picture, as the mouse makes it: its handler runs through its form.
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override { event->accept(); }

private:
    const Image* picture_;
    std::function<void()> onClick_;
    bool pressed_ = false;
};

// An outline rectangle; like the bare form surface, it lets mouse moves through to the form.
class Shape final : public QWidget {
    Q_OBJECT
public:
    Shape(QWidget& parent, QRect twips, std::uint32_t borderColour, Qt::PenStyle style);

private:
    void paintEvent(QPaintEvent* event) override;
    QColor colour_;
    Qt::PenStyle style_;
};

// A straight line control, transparent to the mouse.
class Line final : public QWidget {
    Q_OBJECT
public:
    Line(QWidget& parent, QPoint fromTwips, QPoint toTwips, std::uint32_t colour, int widthPx);

private:
    void paintEvent(QPaintEvent* event) override;
    QColor colour_;
    QPoint from_, to_;
    int width_;
};

} // namespace vemo
