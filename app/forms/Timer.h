#pragma once

#include <QBasicTimer>
#include <QObject>

#include <functional>

namespace vemo {

class Form;

// A form's timer: an interval and an Enabled flag from the design, and a tick handler. While its
// form runs, an enabled timer ticks on its own; a test fires ticks itself with fire().
class Timer final : public QObject {
public:
    Timer(Form& form, int intervalMs, bool enabled, std::function<void()> onTick);

    bool Enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    int Interval() const { return interval_; }
    // Whether real ticks are coming.
    bool ticking() const { return clock_.isActive(); }

    // One tick, as the run time would deliver it.
    void fire() { onTick_(); }

    // Called by the form: real ticks start when it has loaded and stop when it unloads.
    void setRunning(bool running);

private:
    void timerEvent(QTimerEvent* event) override;
    void sync();

    int interval_;
    bool enabled_;
    bool running_ = false;
    std::function<void()> onTick_;
    QBasicTimer clock_;
};

} // namespace vemo
