#include "Runtime.h"

#include "Design.h"
#include "Image.h"
#include "Timer.h"

#include <QApplication>
#include <QCommonStyle>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QMetaObject>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QTimerEvent>

#include <algorithm>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace vemo {

namespace {

// Qt centres the box on the screen in logical pixels; it is then fitted as the forms are, before
// it is mapped.
class MessageBox final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

private:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        fitOnScreen(*this);
    }
};

// The icon that Qt's style gives the OK button of a message box. The style reads its files with
// their format found by asking every image plugin, which loads them all for good (a third of a
// MiB that stays after the box has gone); the same files are read here as PNG straight away.
QIcon okIcon(const QWidget& box) {
    if (!box.style()->styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons, nullptr, &box))
        return {};
    if (QGuiApplication::desktopSettingsAware() && !QIcon::themeName().isEmpty()) {
        if (QIcon themed = QIcon::fromTheme(QStringLiteral("dialog-ok")); !themed.isNull())
            return themed;
    }
    QIcon icon;
    for (const int side : {16, 32, 128})
        icon.addPixmap(readPng(
            QStringLiteral(":/qt-project.org/styles/commonstyle/images/standardbutton-ok-%1.png")
                .arg(side)));
    return icon;
}

// The text Qt gives the standard OK button of a box, from the platform. It is read from a button
// box of a style that gives buttons no icons, so that no icon is looked up for it.
QString okText() {
    struct NoButtonIcons final : QCommonStyle {
        int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                      QStyleHintReturn* data) const override {
            if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
                return 0;
            return QCommonStyle::styleHint(hint, option, widget, data);
        }
    };
    NoButtonIcons style;
    QDialogButtonBox buttons;
    buttons.setStyle(&style);
    return buttons.addButton(QDialogButtonBox::Ok)->text();
}

// What the heap holds free goes back to the system, rather than staying with the program for as
// long as it runs.
void trimHeap() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void showMessageBox(const QString& text, const QString& caption) {
    // The box is drawn in the desktop's font, as Qt's own box is.
    useDesktopFonts();
    {
        // The OK button as Qt makes it for a box with the standard OK: its text from the
        // platform, its icon from the style.
        MessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::NoButton);
        QPushButton* ok = box.addButton(okText(), QMessageBox::AcceptRole);
        ok->setIcon(okIcon(box));
        // Finding the icon reads the icon themes, every folder of each: most of a MiB of
        // strings that are free again once it is found.
        trimHeap();
        box.exec();
    }
    // And what the box itself took, once it has gone.
    trimHeap();
}

bool startProgram(const QString& program) {
    return !program.isEmpty() && QProcess::startDetached(program, {});
}

} // namespace

Runtime::Runtime(QuitFunction quit)
    : quit_(quit ? std::move(quit) : QuitFunction([] { QCoreApplication::quit(); })),
      messageBox_(showMessageBox), shell_(startProgram), clock_(std::make_shared<SteadyClock>()) {
    random_.source = std::make_unique<ClockRandom>();
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        app->setQuitOnLastWindowClosed(false);
        // The window switcher shows it for every window, not just the menu's own.
        QGuiApplication::setWindowIcon(programIcon());
    }
}

Runtime::~Runtime() {
    // Unloaded forms go before the loaded ones, as they would have in the event loop.
    unloaded_.clear();
    forms_.clear();
}

Form* Runtime::find(std::type_index type) const {
    const auto it = forms_.find(type);
    return it == forms_.end() ? nullptr : it->second.get();
}

void Runtime::load(std::type_index type, std::unique_ptr<Form> form) {
    Form& f = *form;
    forms_.emplace(type, std::move(form));
    f.run([&f] { f.Load(); });
    f.setTimersRunning(true);
}

void Runtime::display(Form& form) {
    if (!form.isVisible()) {
        // Everything the first frame needs is ready before the window is mapped: a window shown
        // earlier would stand on the screen unpainted while the fonts are set up.
        form.measureText();
        form.fitOnScreen();
        form.show();
    }
    // A window manager may leave a tool window that is shown for the first time behind the
    // focused one (mutter never gives it the focus on map): it is asked for the front and the
    // focus in the same way as a window that is already shown.
    form.raise();
    form.activateWindow();
    std::erase(unanswered_, &form);
    unanswered_.push_back(&form);
    asked_ = &form;
    askedAt_.start();
}

void Runtime::activated(Form& form) {
    std::erase_if(unanswered_, [](const QPointer<Form>& f) { return f.isNull(); });
    const auto it = std::find(unanswered_.begin(), unanswered_.end(), &form);
    if (it == unanswered_.end())
        return;
    unanswered_.erase(it);
    // A window asked for before the one asked for last (the About box, still being mapped when
    // the game screen's click came) comes to the front only now, after it: the last one is asked
    // for again. Only for a moment after it was asked for, so that a window that the window
    // manager never put in front does not make the program fight the user's own choice later;
    // and never while a modal box blocks it, which would put it over the box.
    constexpr qint64 lately = 2000;
    if (asked_ && asked_ != &form && asked_->isVisible() && !asked_->blockedByModal() &&
        askedAt_.elapsed() < lately) {
        asked_->raise();
        asked_->activateWindow();
    }
}

void Runtime::discard(std::unique_ptr<Form> form) {
    form->setUnloaded();
    form->setTimersRunning(false);
    form->hide();
    // The form may be running the handler that unloads it, and that handler may wait in a
    // nested event loop: it is deleted from the event loop once no handler of it runs.
    unloaded_.push_back(std::move(form));
    QMetaObject::invokeMethod(this, &Runtime::deleteUnloaded, Qt::QueuedConnection);
}

void Runtime::handlersReturned(const Form& form) {
    const bool unloaded = std::any_of(unloaded_.begin(), unloaded_.end(),
                                      [&form](const auto& f) { return f.get() == &form; });
    if (unloaded)
        QMetaObject::invokeMethod(this, &Runtime::deleteUnloaded, Qt::QueuedConnection);
}

void Runtime::deleteUnloaded() {
    // Taken out of the list first: a form's destructor may reach the run time.
    std::vector<std::unique_ptr<Form>> done;
    for (auto& form : unloaded_)
        if (!form->handlerRunning())
            done.push_back(std::move(form));
    std::erase(unloaded_, nullptr);
}

void Runtime::Unload(Form& form) {
    for (auto it = forms_.begin(); it != forms_.end(); ++it) {
        if (it->second.get() == &form) {
            auto owned = std::move(it->second);
            forms_.erase(it);
            discard(std::move(owned));
            QMetaObject::invokeMethod(this, &Runtime::quitIfNothingLoaded, Qt::QueuedConnection);
            return;
        }
    }
}

void Runtime::End() {
    ended_ = true;
    auto forms = std::move(forms_);
    forms_.clear();
    for (auto& [type, form] : forms)
        discard(std::move(form));
    quit_();
}

void Runtime::quitIfNothingLoaded() {
    if (forms_.empty() && !ended_) {
        ended_ = true;
        quit_();
    }
}

void Runtime::CountedRandom::Randomize() {
    drawn();
    source->Randomize();
}

float Runtime::CountedRandom::Rnd() {
    drawn();
    return source->Rnd();
}

void Runtime::CountedRandom::drawn() {
    ++draws;
    for (const auto& [type, form] : runtime.forms_)
        form->noteChange();
}

void Runtime::setClockForTesting(std::shared_ptr<const Clock> clock) {
    clock_ = std::move(clock);
    manualClock_ = true;
    wait_.stop();
    waitingFor_.reset();
}

Timer* Runtime::earliestTick() const {
    const auto first =
        std::min_element(scheduled_.begin(), scheduled_.end(), [](const Timer* a, const Timer* b) {
            return a->due() < b->due() || (a->due() == b->due() && a->order() < b->order());
        });
    return first == scheduled_.end() ? nullptr : *first;
}

std::optional<Clock::Time> Runtime::nextTick() const {
    if (const Timer* timer = earliestTick())
        return timer->due();
    return std::nullopt;
}

void Runtime::scheduleTick(Timer& timer) {
    if (std::find(scheduled_.begin(), scheduled_.end(), &timer) == scheduled_.end())
        scheduled_.push_back(&timer);
    if (!delivering_)
        waitForNextTick();
}

void Runtime::cancelTick(Timer& timer) {
    std::erase(scheduled_, &timer);
    if (!delivering_)
        waitForNextTick();
}

Clock::Time Runtime::tickCursor() const {
    return delivering_ ? cursorTime_ : clock_->now();
}

bool Runtime::tickStillToCome(Clock::Time at, int order) const {
    if (!delivering_)
        return at > clock_->now();
    return at > cursorTime_ || (at == cursorTime_ && order > cursorOrder_);
}

void Runtime::runDueTicks(Clock::Time early) {
    const Clock::Time now = clock_->now();
    delivering_ = true;
    while (Timer* timer = earliestTick()) {
        if (timer->due() > now + early)
            break;
        cursorTime_ = timer->due();
        cursorOrder_ = timer->order();
        timer->deliver(now);
    }
    delivering_ = false;
    waitForNextTick();
}

// One Qt timer waits for the earliest tick of all; with every watcher asleep, nothing waits.
void Runtime::waitForNextTick() {
    if (manualClock_)
        return;
    const std::optional<Clock::Time> next = nextTick();
    if (next == waitingFor_ && (wait_.isActive() || !next))
        return;
    waitingFor_ = next;
    if (!next) {
        wait_.stop();
        return;
    }
    const auto left = std::chrono::round<std::chrono::milliseconds>(*next - clock_->now());
    wait_.start(std::max<std::chrono::milliseconds::rep>(0, left.count()), Qt::PreciseTimer, this);
}

void Runtime::timerEvent(QTimerEvent* event) {
    if (event->timerId() != wait_.timerId())
        return QObject::timerEvent(event);
    wait_.stop();
    waitingFor_.reset();
    runDueTicks(wakeUpRounding);
}

bool Runtime::Dir(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

} // namespace vemo
