#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <array>

namespace floor_bench {

// The least a window like the game's can be: a parentless tool window of a fixed client size
// with a label and four push buttons where the menu has its title and its buttons.
class FloorWindow : public QWidget {
public:
    FloorWindow(const QString& title, QSize size) : QWidget(nullptr, Qt::Tool) {
        setWindowTitle(title);
        setFixedSize(size);
        label_.setGeometry(118, 6, 65, 33);
        const std::array<QString, 4> captions{QStringLiteral("Hráč vs. PC"),
                                              QStringLiteral("Hráč vs. hráč"),
                                              QStringLiteral("About"), QStringLiteral("Koniec")};
        for (int i = 0; i < 4; ++i) {
            buttons_[i].setText(captions[i]);
            buttons_[i].setGeometry(112, 56 + 40 * i, 81, 25);
        }
    }

private:
    QLabel label_{QStringLiteral("Vemo"), this};
    std::array<QPushButton, 4> buttons_{QPushButton(this), QPushButton(this), QPushButton(this),
                                        QPushButton(this)};
};

} // namespace floor_bench
