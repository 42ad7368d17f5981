#include "Form.h"

#include "Controls.h"
#include "Design.h"
#include "Runtime.h"
#include "Timer.h"

#include <QChildEvent>
#include <QCloseEvent>
#include <QMetaObject>
#include <QPainter>

#include <algorithm>

namespace vemo {

Form::Form(Runtime& runtime, const QString& caption, QSize clientTwips)
    : QWidget(nullptr,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      runtime_(runtime) {
    setWindowTitle(caption);
    setFixedSize(twipsSize(clientTwips.width(), clientTwips.height()));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    watchInput(*this);
}

Form::~Form() = default;

void Form::Form_MouseMove() {
    for (Button* button : buttons_)
        button->setFontBold(false);
}

void Form::setTimersRunning(bool running) {
    for (Timer* timer : timers_)
        timer->setRunning(running);
}

bool Form::hasWatchers() const {
    return std::any_of(timers_.begin(), timers_.end(), [](const Timer* t) { return t->watches(); });
}

bool Form::run(const std::function<void()>& handler) {
    // A change that came by another way is noted first, so that only the handler's own counts.
    noteState();
    handler();
    return noteState();
}

bool Form::noteState() {
    if (!hasWatchers())
        return false;
    State now = state();
    if (now == noted_)
        return false;
    noted_ = std::move(now);
    for (Timer* timer : timers_)
        timer->wake();
    return true;
}

Form::State Form::state() const {
    State s;
    const auto flag = [&s](bool b) { s.values.push_back(b ? 1 : 0); };
    for (const QWidget* w : findChildren<const QWidget*>()) {
        flag(w->isHidden());
        flag(w->isEnabled());
        if (const auto* label = dynamic_cast<const Label*>(w)) {
            s.texts.push_back(label->Caption());
            s.values.push_back(label->ForeColor());
            flag(label->Visible());
        } else if (const auto* button = dynamic_cast<const Button*>(w)) {
            s.texts.push_back(button->Caption());
            flag(button->FontBold());
        } else if (const auto* picture = dynamic_cast<const Picture*>(w)) {
            s.values.push_back(reinterpret_cast<std::intptr_t>(picture->picture()));
        }
    }
    for (const Timer* timer : timers_)
        flag(timer->Enabled());
    s.values.push_back(static_cast<std::intptr_t>(runtime_.draws()));
    for (int v : variables())
        s.values.push_back(v);
    return s;
}

// The form and every control on it, also those made later, report their input events here.
void Form::watchInput(QObject& object) {
    object.installEventFilter(this);
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ChildAdded) {
        if (QObject* child = static_cast<QChildEvent*>(event)->child())
            watchInput(*child);
    } else if (event->isInputEvent()) {
        noteStateSoon();
    }
    return QWidget::eventFilter(watched, event);
}

// Once the input event has been handled: whatever handler it reached has run by then.
void Form::noteStateSoon() {
    if (notePending_ || !hasWatchers())
        return;
    notePending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            notePending_ = false;
            noteState();
        },
        Qt::QueuedConnection);
}

void Form::paintEvent(QPaintEvent* event) {
    // The gradient is drawn at its natural size from the top left and cut off at the edges.
    QPainter painter(this);
    painter.drawPixmap(QPoint(0, 0), background_.forRatio(devicePixelRatioF()));
    QWidget::paintEvent(event);
}

void Form::mouseMoveEvent(QMouseEvent* event) {
    Form_MouseMove();
    event->accept();
}

void Form::closeEvent(QCloseEvent* event) {
    event->accept();
    runtime_.Unload(*this);
}

} // namespace vemo
