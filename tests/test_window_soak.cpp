// Random sequences of what players and screen readers do to the windows themselves: clicks, keys
// and close boxes on every open window, screen-reader actions on every control of it, "System
// Info" finding no tool so that its modal message box stays open across the events that follow,
// and the passing of time. The windows' rules are checked after every event; under the
// sanitizers, a form used after it was deleted aborts the run, with the seed to replay it
// (VEMO_WINDOW_SOAK_TRACE=1 prints every event as it comes).
#include "about/frmAbout.h"
#include "app/menu/Form3.h"
#include "fake_registry.h"
#include "support/Actions.h"
#include "support/Fixture.h"
#include "support/OpenWindows.h"
#include "support/SeededRandom.h"
#include "support/Soak.h"
#include "support/WindowClick.h"
#include "two_players/Form2.h"
#include "vs_computer/Form1.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTest>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace vemo;

namespace {

enum class Kind { Click, Key, Close, Action, Dismiss, Time, Settle };

// Which window, which control of it and which key or action: each taken modulo what there is
// when the event comes.
struct Event {
    Kind kind;
    int window;
    int target;
    int extra;
};

std::string describe(const Event& e) {
    static const char* const names[] = {"click",   "key",  "close", "action",
                                        "dismiss", "time", "settle"};
    return std::string(names[static_cast<int>(e.kind)]) + "(" + std::to_string(e.window) + "," +
           std::to_string(e.target) + "," + std::to_string(e.extra) + ")";
}

std::vector<Event> randomEvents(std::uint64_t seed, int count) {
    std::mt19937_64 engine(seed ^ 0x5bd1e995ULL);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> any(0, 1 << 20);
    std::vector<Event> events;
    events.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int p = percent(engine);
        const Kind kind = p < 30   ? Kind::Click
                          : p < 45 ? Kind::Key
                          : p < 48 ? Kind::Close
                          : p < 73 ? Kind::Action
                          : p < 76 ? Kind::Dismiss
                          : p < 92 ? Kind::Time
                                   : Kind::Settle;
        events.push_back({kind, any(engine), any(engine), any(engine)});
    }
    return events;
}

constexpr std::array keys{Qt::Key_Space, Qt::Key_Return, Qt::Key_Tab,    Qt::Key_Backtab,
                          Qt::Key_Left,  Qt::Key_Right,  Qt::Key_Up,     Qt::Key_Down,
                          Qt::Key_Home,  Qt::Key_End,    Qt::Key_Escape, Qt::Key_Enter};

template <class T> T pick(const std::vector<T>& items, int index) {
    return items[static_cast<std::size_t>(index) % items.size()];
}

class Soak {
public:
    explicit Soak(std::uint64_t seed)
        : seed_(seed), trace_(qEnvironmentVariableIsSet("VEMO_WINDOW_SOAK_TRACE")) {
        start();
    }

    // The first event after which a rule fails. A replay stops there; a first run goes on to
    // the end, where a later event may meet a deleted form, which only the sanitizers see.
    SoakFailure run(const std::vector<Event>& events, bool stopAtFailure = true) {
        events_ = &events;
        next_ = 0;
        failure_.reset();
        stopAtFailure_ = stopAtFailure;
        driveWhile([] { return true; });
        return failure_;
    }

    long long boxes = 0;
    long long askedUnderBox = 0; // actions asked of a window under a message box
    long long performed = 0;

private:
    // A new program on its menu, the clock at zero, "System Info" with no tool to find.
    void start() {
        t_ = std::make_unique<TestRuntime>();
        clock_ = std::make_shared<ManualClock>();
        t_->runtime.setClockForTesting(clock_);
        t_->runtime.setRandom(std::make_unique<SeededRandom>(seed_));
        t_->runtime.setMessageBoxForTesting(
            [this](const QString& text, const QString& caption) { showBox(text, caption); });
        t_->runtime.Show<Form3>();
    }

    // The modal message box: the events that follow come while it is up, until one of them
    // closes it (or the sequence ends), and only then does the handler that showed it go on.
    void showBox(const QString& text, const QString& caption) {
        QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok);
        box.setWindowModality(Qt::ApplicationModal);
        box.show();
        ++boxes;
        boxes_.push_back(&box);
        const Seen under = seen();
        underBox_.push_back(under);
        driveWhile([&box] { return box.isVisible(); });
        underBox_.pop_back();
        boxes_.pop_back();
    }

    void driveWhile(const std::function<bool()>& more) {
        while (!(failure_ && stopAtFailure_) && next_ < events_->size() && more()) {
            const std::size_t index = next_++;
            if (auto why = step((*events_)[index]); why && !failure_)
                failure_ = std::make_pair(index, *why);
        }
    }

    // The open windows, in a fixed order: the program's by caption, then the message boxes.
    std::vector<QWidget*> windows() const {
        const std::vector<Form*> forms = openForms();
        std::vector<QWidget*> shown(forms.begin(), forms.end());
        shown.insert(shown.end(), boxes_.begin(), boxes_.end());
        return shown;
    }

    std::optional<std::string> step(const Event& e) {
        if (trace_)
            qInfo("%s", describe(e).c_str());
        const Seen before = seen();
        const std::vector<QWidget*> open = windows();
        if (open.empty())
            return "no window is open";
        QWidget& window = *pick(open, e.window);
        switch (e.kind) {
        case Kind::Click: {
            std::vector<QWidget*> controls;
            for (QWidget* w : window.findChildren<QWidget*>())
                if (w->isVisible() && !w->isWindow())
                    controls.push_back(w);
            if (!controls.empty())
                click(*pick(controls, e.target));
            break;
        }
        case Kind::Key:
            QTest::keyClick(window.windowHandle(), keys[e.extra % keys.size()]);
            break;
        case Kind::Close: {
            // As the close box does: the window system's close, delivered at once, which Qt
            // refuses for a window under an application-modal box. QWindow::close() is the
            // program's own close, which Qt lets through: the refusal is made here as Qt makes it.
            const QWindow* modal = QGuiApplication::modalWindow();
            if (!modal || modal == window.windowHandle())
                window.windowHandle()->close();
            break;
        }
        case Kind::Action:
            act(window, e);
            break;
        case Kind::Dismiss:
            if (!boxes_.empty())
                boxes_.back()->accept();
            break;
        case Kind::Time:
            clock_->setNow(clock_->now() + std::chrono::milliseconds(e.extra % 300));
            t_->runtime.runDueTicks();
            break;
        case Kind::Settle:
            (void)clicksLanded();
            break;
        }
        return check(e, before);
    }

    // A screen reader's action, as an AT-SPI client asks for it: one of those the control offers.
    void act(QWidget& window, const Event& e) {
        std::vector<QAccessibleInterface*> all;
        collect(QAccessible::queryAccessibleInterface(&window), all);
        QAccessibleInterface* control = pick(all, e.target);
        const QStringList offered =
            control->actionInterface() ? control->actionInterface()->actionNames() : QStringList();
        // Under a message box, the client asks anyway, as a screen reader may.
        if (!boxes_.empty() && &window != boxes_.back()) {
            ++askedUnderBox;
            for (const QString& action : {QAccessibleActionInterface::pressAction(),
                                          QAccessibleActionInterface::setFocusAction()})
                performAction(control, action);
            return;
        }
        if (!offered.isEmpty() && performAction(control, offered[e.extra % offered.size()]))
            ++performed;
    }

    std::optional<std::string> check(const Event& e, const Seen& before) {
        const int screens = (t_->runtime.loaded<Form3>() != nullptr) +
                            (t_->runtime.loaded<Form1>() != nullptr) +
                            (t_->runtime.loaded<Form2>() != nullptr);
        if (screens > 1)
            return "more than one of the menu and the game screens is loaded";
        if (auto* about = t_->runtime.loaded<frmAbout>())
            about->setRegistryForTesting(noTool_);
        if (!underBox_.empty()) {
            if (seen().forms != underBox_.back().forms)
                return "the windows under a modal box changed";
            if (e.kind != Kind::Time && !(seen() == before))
                return "a window under a modal box took input";
        }
        if (boxes_.empty() && t_->runtime.loadedCountForTesting() == 0) {
            (void)clicksLanded();
            start();
        }
        return std::nullopt;
    }

    std::uint64_t seed_;
    bool trace_;
    FakeRegistry noTool_;
    std::unique_ptr<TestRuntime> t_;
    std::shared_ptr<ManualClock> clock_;
    const std::vector<Event>* events_ = nullptr;
    std::size_t next_ = 0;
    SoakFailure failure_;
    bool stopAtFailure_ = true;
    std::vector<QMessageBox*> boxes_;
    std::vector<Seen> underBox_;
};

int eventsPerSeed() {
    const QByteArray env = qgetenv("VEMO_WINDOW_SOAK_EVENTS");
    return env.isEmpty() ? 3000 : env.toInt();
}

} // namespace

class WindowSoak : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { silenceRaiseWarnings(); }
    void windows_data();
    void windows();
};

void WindowSoak::windows_data() {
    addSoakSeedRows();
}

void WindowSoak::windows() {
    // Whatever the mix of clicks, keys, close boxes, screen-reader actions and time, with the
    // message box up or not: at most one screen is loaded, a modal box keeps every window under
    // it as it was, and no form is used after it is gone.
    QFETCH(quint64, seed);
    const auto sequence = randomEvents(seed, eventsPerSeed());
    SoakFailure failure;
    {
        // Its windows go before a replay opens its own.
        Soak soak(seed);
        failure = soak.run(sequence, false);
        if (!failure) {
            qInfo("seed %llu: %d events, %lld message boxes, %lld actions done, %lld asked "
                  "of windows under a box",
                  static_cast<unsigned long long>(seed), eventsPerSeed(), soak.boxes,
                  soak.performed, soak.askedUnderBox);
            return;
        }
    }
    QFAIL(qPrintable(shrunkFailure(
        seed, sequence, *failure,
        [seed](const std::vector<Event>& e) {
            Soak replay(seed);
            return replay.run(e);
        },
        describe)));
}

QTEST_MAIN(WindowSoak)
#include "test_window_soak.moc"
