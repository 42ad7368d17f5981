#pragma once

#include "Image.h"

#include <QWidget>

#include <vector>

namespace vemo {

class Button;
class Runtime;
class Timer;

// A window of the program: a fixed tool window (close box only, not resizable, not in the taskbar)
// of a designed client size, painted with the shared gradient. The Runtime loads, shows and
// unloads it; its timers tick only between its Load and its Unload.
class Form : public QWidget {
public:
    Form(Runtime& runtime, const QString& caption, QSize clientTwips);
    ~Form() override;

    Runtime& runtime() const { return runtime_; }

    // The Load handler: runs once each time the form is loaded, before it is shown.
    virtual void Load() {}

    // The form's MouseMove: the pointer is over its bare surface, so every button turns normal.
    void Form_MouseMove();

    void addTimer(Timer& timer) { timers_.push_back(&timer); }
    void addButton(Button& button) { buttons_.push_back(&button); }
    const std::vector<Button*>& buttons() const { return buttons_; }

    // Used by the Runtime around Load and Unload.
    void setTimersRunning(bool running);

    // Used by the Runtime before the window is first shown: the designed place is kept when the
    // whole window, frame and title bar included, fits in its screen's available area; otherwise
    // the window moves the least distance that makes it fit. Where the window system tells the
    // frame only once the window is on the screen (X11), the fit is made again then, once.
    void fitOnScreen();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Runtime& runtime_;
    Image background_{QStringLiteral("background")};
    std::vector<Timer*> timers_;
    std::vector<Button*> buttons_;
    bool fitWhenFramed_ = false;
};

} // namespace vemo
