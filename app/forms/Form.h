#pragma once

#include "Image.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

namespace vemo {

class Button;
class Label;
class Picture;
class Runtime;
class Timer;

// Used before a window is first shown, once it is created: the window's place is kept when the
// whole window, frame and title bar included, fits in its screen's available area, every pixel of
// it on the device; otherwise the window moves the least distance that makes it fit. A place
// given by move() before the window was created is its frame's: the window system puts the frame
// where Qt still has the client (frameAtClientPlace).
void fitOnScreen(QWidget& window, bool frameAtClientPlace = false);

// A control tells the form it stands on that it has changed (Form::noteChange).
void noteChangeOn(const QWidget& control);

// A window of the program: a fixed tool window (close box only, not resizable, not in the taskbar)
// of a designed client size, painted with the shared gradient. The Runtime loads, shows and
// unloads it; its timers tick only between its Load and its Unload.
//
// The form hears of every change of its state, for the watchers among its timers (Timer): each
// control's setters, its timers' Enabled flags, the random numbers drawn and the screen's
// variables (Variable) tell it when they change something.
class Form : public QWidget {
    Q_OBJECT
public:
    Form(Runtime& runtime, const QString& caption, QSize clientTwips);
    ~Form() override;

    Runtime& runtime() const { return runtime_; }

    // The Load handler: runs once each time the form is loaded, before it is shown.
    virtual void Load() {}

    // The form's MouseMove: the pointer is over its bare surface, so every button turns normal.
    void Form_MouseMove();

    // Timers join their form when made and leave it when destroyed: a form's members go before
    // the form itself, and Qt may still deliver events to it meanwhile.
    void addTimer(Timer& timer) { timers_.push_back(&timer); }
    void removeTimer(Timer& timer) { std::erase(timers_, &timer); }

    // Measures the labels' text in the program's fonts (loading them first). The Runtime calls it
    // before it first shows the form, so that the window is mapped ready to be painted.
    void measureText();

    // Used by the Runtime around Load and Unload.
    void setTimersRunning(bool running);

    // Used by the Runtime before the window is first shown: the designed place is fitted on the
    // screen (vemo::fitOnScreen). Where the window system tells the frame only once the window is
    // on the screen (X11), the fit is made again then, once.
    void fitOnScreen();

    // Runs a handler of the form; true when it changed the form's state. A handler may wait in a
    // nested event loop (a message box): the form is not deleted while any handler of it runs.
    bool run(const std::function<void()>& handler);
    // Something on the form has changed: its sleeping watchers wake.
    void noteChange();
    // How many changes the form has heard of.
    std::uint64_t changes() const { return changes_; }
    bool handlerRunning() const { return handlersRunning_ > 0; }

    // Used by the Runtime when it unloads the form: it takes no input any more, though it may
    // still be running the handler that unloaded it.
    void setUnloaded() { unloaded_ = true; }

    // Whether a modal window blocks this one: then it takes no input, from the mouse, the keys
    // or a screen reader.
    bool blockedByModal() const { return blockedByModal_; }
    // Whether a click, a key or a screen reader's action may reach the form's handlers.
    bool takesInput() const { return !unloaded_ && !blockedByModal_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    Runtime& runtime_;
    std::uint64_t changes_ = 0;
    int handlersRunning_ = 0;
    bool blockedByModal_ = false;
    bool unloaded_ = false;
    Image background_{QStringLiteral("background")};
    std::vector<Timer*> timers_;
    bool fitWhenFramed_ = false;
};

} // namespace vemo
