#pragma once

#include <QTest>
#include <QWidget>

// A left click in the middle of the widget, sent to its window as the platform would send it,
// so that it reaches whatever the window has at that point.
inline void click(QWidget& widget) {
    QWidget* window = widget.window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      widget.mapTo(window, widget.rect().center()));
}
