#pragma once

#include "Clock.h"
#include "Form.h"
#include "Random.h"

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

namespace vemo {

// The forms run time: which forms are loaded, Show / Unload / End, the random source, and the
// few system services the program uses. The program ends when no form is loaded once the running
// handler returns; Qt's own quit-on-last-window rule is not used (tool windows do not count for
// it, and a window closed before the next one shows would end the program too early).
class Runtime final : public QObject {
public:
    using QuitFunction = std::function<void()>;
    using MessageBoxFunction = std::function<void(const QString& text, const QString& caption)>;
    using ShellFunction = std::function<bool(const QString& program)>;

    // quit: what ends the program; by default it leaves Qt's event loop.
    explicit Runtime(QuitFunction quit = {});
    ~Runtime() override;

    // Loads F if it is not loaded (its controls in their designed state, then its Load handler,
    // then its timers), and shows it modeless and ownerless; a shown form is brought forward.
    template <class F> F& Show();

    // The program's start form, which the screens return to: told once, by the program.
    template <class F> void setStartForm() {
        startForm_ = [this] { Show<F>(); };
    }
    void ShowStartForm() {
        if (startForm_)
            startForm_();
    }

    // The window and its controls go at once and its timers tick no more.
    void Unload(Form& form);

    // A form's window has become the active one (Form).
    void activated(Form& form);

    // Ends the program at once: every form goes, and no handler of them runs any more.
    void End();

    // For the forms: every handler of the form has returned, so an unloaded one can be deleted.
    void handlersReturned(const Form& form);

    // The random numbers, counted: a draw is a change of state like any other, which the loaded
    // forms hear of.
    RandomSource& random() { return random_; }
    void setRandom(std::unique_ptr<RandomSource> random) { random_.source = std::move(random); }
    long long draws() const { return random_.draws; }

    // The clock the timers are reckoned in (a test sets its own before any form is loaded,
    // setClockForTesting). With a manual clock nothing ticks by itself: the test moves the clock
    // on, to the next tick due at the most, and then delivers the ticks that have come due, in
    // the order of their times.
    const Clock& clock() const { return *clock_; }
    std::optional<Clock::Time> nextTick() const;
    // Delivers the ticks due by now, and those due within early of now: the event loop wakes on
    // whole milliseconds, so the run time waits for the nearest one and takes a tick that is
    // due a fraction of a millisecond later as come.
    void runDueTicks(Clock::Time early = {});
    static constexpr Clock::Time wakeUpRounding = std::chrono::microseconds(500);

    // Whether watchers sleep after a tick that changed nothing (Timer).
    bool watchersSleep() const { return watchersSleep_; }

    // For the timers: the schedule of their next ticks.
    int newTimerOrder() { return timerOrder_++; }
    void scheduleTick(Timer& timer);
    void cancelTick(Timer& timer);
    // The moment the ticks have reached: inside a delivery, the tick being delivered.
    Clock::Time tickCursor() const;
    // Whether a tick of that timer order at that time is still to be delivered.
    bool tickStillToCome(Clock::Time at, int order) const;

    // A modal message box with an OK button; returns when it is dismissed.
    void MsgBox(const QString& text, const QString& caption) const { messageBox_(text, caption); }

    // Starts a program directly (no shell, no arguments) without waiting; false when it fails.
    bool Shell(const QString& program) const { return shell_(program); }

    // True when path names an existing file (not a folder).
    static bool Dir(const QString& path);

    // Test seams: only the tests call these, the program never does. They put a clock of their
    // own that moves only when they move it, a message box and a shell of their own in place of
    // the system's, turn the watchers' sleep off to compare them with plain periodic timers, and
    // look up the forms loaded.
    void setClockForTesting(std::shared_ptr<const Clock> clock);
    void setMessageBoxForTesting(MessageBoxFunction f) { messageBox_ = std::move(f); }
    void setShellForTesting(ShellFunction f) { shell_ = std::move(f); }
    void setWatchersSleepForTesting(bool on) { watchersSleep_ = on; }
    int loadedCountForTesting() const { return static_cast<int>(forms_.size()); }
    // The loaded form of type F, or none.
    template <class F> F* loaded() const;

private:
    // The source behind random(), counting what is drawn from it.
    struct CountedRandom final : RandomSource {
        explicit CountedRandom(Runtime& runtime) : runtime(runtime) {}
        void Randomize() override;
        float Rnd() override;
        void drawn();
        Runtime& runtime;
        std::unique_ptr<RandomSource> source;
        long long draws = 0;
    };

    void timerEvent(QTimerEvent* event) override;
    Timer* earliestTick() const;
    void waitForNextTick();
    Form* find(std::type_index type) const;
    void load(std::type_index type, std::unique_ptr<Form> form);
    void display(Form& form);
    void discard(std::unique_ptr<Form> form);
    void quitIfNothingLoaded();
    void deleteUnloaded();

    std::map<std::type_index, std::unique_ptr<Form>> forms_;
    std::vector<std::unique_ptr<Form>> unloaded_;
    QuitFunction quit_;
    MessageBoxFunction messageBox_;
    ShellFunction shell_;
    std::function<void()> startForm_;
    CountedRandom random_{*this};
    bool watchersSleep_ = true;
    std::shared_ptr<const Clock> clock_;
    bool manualClock_ = false;
    std::vector<Timer*> scheduled_; // armed and awake timers
    QBasicTimer wait_;              // for the earliest of their ticks
    std::optional<Clock::Time> waitingFor_;
    int timerOrder_ = 0;
    bool delivering_ = false;
    Clock::Time cursorTime_{};
    int cursorOrder_ = 0;
    bool ended_ = false;
    // The form shown last, and when; the forms shown whose windows have not been active since.
    QPointer<Form> asked_;
    QElapsedTimer askedAt_;
    std::vector<QPointer<Form>> unanswered_;
};

template <class F> F& Runtime::Show() {
    const std::type_index type(typeid(F));
    Form* form = find(type);
    if (!form) {
        auto made = std::make_unique<F>(*this);
        form = made.get();
        load(type, std::move(made));
    }
    display(*form);
    return static_cast<F&>(*form);
}

template <class F> F* Runtime::loaded() const {
    return static_cast<F*>(find(std::type_index(typeid(F))));
}

} // namespace vemo
