#pragma once

#include "Image.h"

#include <QWidget>

#include <vector>

namespace vemo {

class Button;
class Label;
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
    void addLabel(Label& label) { labels_.push_back(&label); }
    const std::vector<Button*>& buttons() const { return buttons_; }

    // Measures the labels' text in the program's fonts (loading them first). The Runtime calls it
    // right after it shows the form, so that the window is mapped before the fonts are set up
    // and is painted, measured, when the event loop next runs.
    void measureText();

    // Used by the Runtime around Load and Unload.
    void setTimersRunning(bool running);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Runtime& runtime_;
    Image background_{QStringLiteral("background")};
    std::vector<Timer*> timers_;
    std::vector<Button*> buttons_;
    std::vector<Label*> labels_;
};

} // namespace vemo
