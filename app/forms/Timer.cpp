#include "Timer.h"

#include "Form.h"

#include <QTimerEvent>

namespace vemo {

Timer::Timer(Form& form, int intervalMs, bool enabled, std::function<void()> onTick)
    : QObject(&form), interval_(intervalMs), enabled_(enabled), onTick_(std::move(onTick)) {
    form.addTimer(*this);
}

void Timer::setEnabled(bool enabled) {
    enabled_ = enabled;
    sync();
}

void Timer::setRunning(bool running) {
    running_ = running;
    sync();
}

void Timer::sync() {
    if (enabled_ && running_) {
        if (!clock_.isActive())
            clock_.start(interval_, Qt::CoarseTimer, this);
    } else {
        clock_.stop();
    }
}

void Timer::timerEvent(QTimerEvent* event) {
    if (event->timerId() == clock_.timerId() && enabled_ && running_)
        fire();
}

} // namespace vemo
