#include "app/forms/Controls.h"
#include "app/forms/Design.h"
#include "app/forms/Form.h"
#include "app/forms/Image.h"
#include "app/forms/Random.h"
#include "app/forms/Timer.h"
#include "app/forms/Variable.h"
#include "support/Fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

using namespace vemo;

namespace {

// A form with two buttons, a label, a picture and a shape, for the hover rules.
class HoverForm final : public Form {
public:
    explicit HoverForm(Runtime& rt)
        : Form(rt, QStringLiteral("hover"), {4500, 3000}),
          first(*this, QStringLiteral("A"), {150, 150, 1200, 375}, {}),
          second(*this, QStringLiteral("B"), {150, 750, 1200, 375}, {}),
          disabled(*this, QStringLiteral("C"), {150, 1350, 1200, 375}, {}, false),
          label(*this, QStringLiteral("label"), {1500, 150, 1200, 375}, font::small, false,
                colour::black),
          picture(*this, {1500, 750, 750, 750}, nullptr, [this] { ++clicks; }),
          shape(*this, {3000, 150, 1200, 1200}, colour::paleYellow, Qt::DotLine),
          ticking(*this, 10, true, Timer::Role::counts, [this] { ++ticks; }) {}

    Button first;
    Button second;
    Button disabled;
    Label label;
    Picture picture;
    Shape shape;
    Timer ticking;
    int clicks = 0;
    int ticks = 0;
};

// A form with a label wider than its design, which notes how its label stood when shown.
class LabelForm final : public Form {
public:
    static constexpr QStringView text = u"a caption far wider than the label";

    explicit LabelForm(Runtime& rt)
        : Form(rt, QStringLiteral("label"), {4500, 3000}),
          label(*this, text.toString(), {150, 150, 600, 375}, font::small, false, colour::black) {}

    Label label;
    int dropWhenShown = -1;
    int widthWhenShown = -1;

private:
    void showEvent(QShowEvent* event) override {
        dropWhenShown = label.contentsMargins().top();
        widthWhenShown = label.width();
        Form::showEvent(event);
    }
};

// A form with a counting timer and a watcher that shows what the clicks and the counter have
// added up to, and a control that changes the form from its own input handler.
class TickForm final : public Form {
public:
    explicit TickForm(Runtime& rt)
        : Form(rt, QStringLiteral("ticks"), {4500, 3000}),
          label(*this, QString(), {150, 150, 1200, 375}, font::small, false, colour::black),
          picture(*this, {1500, 750, 750, 750}, nullptr, [this] { clicks = clicks + 1; }),
          counter(*this, 20, false, Timer::Role::counts, [this] { counted = counted + 1; }),
          watcher(*this, 10, true, Timer::Role::watches,
                  [this] {
                      ++watched;
                      label.setCaption(QString::number(clicks + counted + poked));
                  }),
          poke(*this, [this] { poked = poked + 100; }) {}

    // A control of no kind the layer knows, whose press changes a variable.
    class Poke final : public QWidget {
    public:
        Poke(QWidget& parent, std::function<void()> onPress)
            : QWidget(&parent), onPress_(std::move(onPress)) {
            setGeometry(200, 10, 20, 20);
        }

    private:
        void mousePressEvent(QMouseEvent*) override { onPress_(); }
        std::function<void()> onPress_;
    };

    Label label;
    Picture picture;
    Timer counter; // made before the watcher: at a shared moment its tick comes first
    Timer watcher;
    Poke poke;
    Variable<int> clicks{*this};
    Variable<int> counted{*this};
    Variable<int> poked{*this};
    int watched = 0;
};

// A form with one control of each kind that a screen changes, a variable, a timer that is off
// and a watcher that reads none of them, so that only the form's notice can wake it.
class NoticeForm final : public Form {
public:
    explicit NoticeForm(Runtime& rt)
        : Form(rt, QStringLiteral("notices"), {4500, 3000}),
          label(*this, QStringLiteral("a"), {150, 150, 1200, 375}, font::small, false,
                colour::black),
          button(*this, QStringLiteral("b"), {150, 750, 1200, 375}, {}),
          picture(*this, {1500, 750, 750, 750}),
          counter(*this, 20, false, Timer::Role::counts, [] {}),
          watcher(*this, 10, true, Timer::Role::watches, [] {}) {}

    Label label;
    Button button;
    Picture picture;
    Timer counter;
    Timer watcher;
    Variable<int> variable{*this};
    Image image{QStringLiteral("voda")};
};

// Each change a screen can make, as the game's code makes it: away from the designed state, and
// back. A random number drawn is a change each time.
struct Change {
    const char* name;
    std::function<void(NoticeForm&, bool away)> make;
    bool alwaysChanges = false;
};
const Change changes[] = {
    {"a label's caption",
     [](NoticeForm& f, bool away) {
         f.label.setCaption(away ? QStringLiteral("c") : QStringLiteral("a"));
     }},
    {"a label's colour",
     [](NoticeForm& f, bool away) {
         f.label.setForeColor(away ? colour::darkRed : colour::black);
     }},
    {"a label's Visible flag", [](NoticeForm& f, bool away) { f.label.setVisible(!away); }},
    {"a button's caption",
     [](NoticeForm& f, bool away) {
         f.button.setCaption(away ? QStringLiteral("d") : QStringLiteral("b"));
     }},
    {"a button's Enabled flag", [](NoticeForm& f, bool away) { f.button.setEnabled(!away); }},
    {"a button's weight", [](NoticeForm& f, bool away) { f.button.setFontBold(away); }},
    {"a picture",
     [](NoticeForm& f, bool away) { f.picture.setPicture(away ? &f.image : nullptr); }},
    {"a timer's Enabled flag", [](NoticeForm& f, bool away) { f.counter.setEnabled(away); }},
    {"a random number drawn", [](NoticeForm& f, bool) { f.runtime().random().Rnd(); }, true},
    {"a variable", [](NoticeForm& f, bool away) { f.variable = away ? 3 : 0; }},
};

// A run time on a manual clock: at(ms) moves the clock on to ms and delivers the ticks that are
// due; next() is when the next tick is due, in ms, or -1 when none is.
struct ManualTime {
    ManualTime() { runtime.setClockForTesting(clock); }
    void at(int ms) {
        clock->setNow(std::chrono::milliseconds(ms));
        runtime.runDueTicks();
    }
    int next() const {
        const auto t = runtime.nextTick();
        return t ? static_cast<int>(*t / std::chrono::milliseconds(1)) : -1;
    }
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    Runtime runtime{[] {}};
};

QPoint centre(const QWidget& w) {
    return w.geometry().center();
}

// Where the designer's Tahoma puts a line's baseline below the line's top: its ascent, 2049
// units of an em of 2048.
int designedBaseline(const QFont& font) {
    return static_cast<int>(std::lround(QFontInfo(font).pixelSize() * 2049.0 / 2048.0));
}

} // namespace

class FormsLayer : public QObject {
    Q_OBJECT

private slots:
    void intNeverReachesN_data();
    void intNeverReachesN();
    void clockRandomStaysBelowOne();
    void fixedSeedDrawsTheSameAfterRandomize();
    void twipsAndColours();
    void hoverBold();
    void moveOverButtonAfterBothBold_data();
    void moveOverButtonAfterBothBold();
    void timerTicksOnlyWhileEnabledAndRunning();
    void watcherSleepsAndWakesOnItsGrid();
    void tickDueWithinTheWakeUpsRoundingIsTaken();
    void everyChangeWakesTheWatchers_data();
    void everyChangeWakesTheWatchers();
    void pictureClickNeedsPressAndReleaseOnIt();
    void labelVisibilityIsItsOwnFlag();
    void labelIsMeasuredWhenItsFormIsShown();
    void formIsMeasuredBeforeItsWindowIsShown();
    void messageBoxLooksAsQtsOwn_data();
    void messageBoxLooksAsQtsOwn();
    void compiledPicturesAreTheirPngsPixelForPixel();
};

void FormsLayer::intNeverReachesN_data() {
    QTest::addColumn<float>("r");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("expected");
    const float belowOne = std::nextafter(1.0f, 0.0f);
    const float belowHalf = std::nextafter(0.5f, 0.0f);
    QTest::newRow("0 of 2") << 0.0f << 2 << 0;
    QTest::newRow("just below 0.5 of 2") << belowHalf << 2 << 0;
    QTest::newRow("0.5 of 2") << 0.5f << 2 << 1;
    QTest::newRow("largest below 1 of 2") << belowOne << 2 << 1;
    QTest::newRow("0 of 25") << 0.0f << 25 << 0;
    QTest::newRow("0.04 of 25, just below 1/25") << 0.04f << 25 << 0;
    QTest::newRow("first float above 0.04 of 25") << std::nextafter(0.04f, 1.0f) << 25 << 1;
    QTest::newRow("largest below 1 of 25") << belowOne << 25 << 24;
    // In single precision r x n rounds up to n for these; the helper must not.
    QTest::newRow("largest below 1 of 3") << belowOne << 3 << 2;
    QTest::newRow("largest below 1 of 1000003") << belowOne << 1000003 << 1000002;
}

void FormsLayer::intNeverReachesN() {
    // Int(r x n) is a whole number from 0 to n - 1 for every r in [0, 1).
    QFETCH(float, r);
    QFETCH(int, n);
    QFETCH(int, expected);
    QCOMPARE(Int(r, n), expected);
}

void FormsLayer::clockRandomStaysBelowOne() {
    // Rnd is uniform in [0, 1): never 1, and both halves come up.
    ClockRandom random;
    random.seed(42);
    int low = 0;
    for (int i = 0; i < 100000; ++i) {
        const float r = random.Rnd();
        QVERIFY(r >= 0.0f && r < 1.0f);
        low += r < 0.5f;
    }
    QVERIFY(low > 49000 && low < 51000);
}

void FormsLayer::fixedSeedDrawsTheSameAfterRandomize() {
    // A fixed seed gives the same draws in every run: Randomize, which every game calls, does not
    // seed it from the clock again.
    FixedSeedRandom fixed(2);
    ClockRandom same;
    same.seed(2);
    for (int i = 0; i < 100; ++i) {
        if (i % 10 == 0)
            fixed.Randomize();
        QCOMPARE(fixed.Rnd(), same.Rnd());
    }
}

void FormsLayer::twipsAndColours() {
    // 15 twips make a pixel; colours are stored blue-green-red from the high byte down.
    QCOMPARE(px(4620), 308);
    QCOMPARE(px(375), 25);
    QCOMPARE(px(360), 24);
    QCOMPARE(twipsRect(1680, 840, 1215, 375), QRect(112, 56, 81, 25));
    QCOMPARE(QColor(bgr(0x00C00000)), QColor(0, 0, 192));
    QCOMPARE(QColor(bgr(0x00808000)), QColor(0, 128, 128));
    QCOMPARE(QColor(bgr(0x00C0FFFF)), QColor(255, 255, 192));
    QCOMPARE(tahoma(8.25).pixelSize(), 11);
    QCOMPARE(tahoma(20.25).pixelSize(), 27);
}

void FormsLayer::hoverBold() {
    // A button turns bold under the pointer and stays bold over labels, pictures and other
    // buttons; only the bare form surface (shapes included) makes every button normal again.
    // A disabled button takes no move and never turns bold.
    TestRuntime t;
    auto& form = t.runtime.Show<HoverForm>();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QWindow* window = form.windowHandle();

    QTest::mouseMove(window, centre(form.first));
    QVERIFY(form.first.font().bold());
    QVERIFY(!form.second.font().bold());

    QTest::mouseMove(window, centre(form.label));
    QVERIFY(form.first.font().bold());
    QTest::mouseMove(window, centre(form.picture));
    QVERIFY(form.first.font().bold());

    QTest::mouseMove(window, centre(form.second));
    QVERIFY(form.first.font().bold());
    QVERIFY(form.second.font().bold());

    QTest::mouseMove(window, centre(form.shape));
    QVERIFY(!form.first.font().bold());
    QVERIFY(!form.second.font().bold());

    QTest::mouseMove(window, centre(form.disabled));
    QVERIFY(!form.disabled.font().bold());
    QTest::mouseMove(window, centre(form.first));
    QTest::mouseMove(window, QPoint(form.width() - 3, form.height() - 3));
    QVERIFY(!form.first.font().bold());
}

void FormsLayer::moveOverButtonAfterBothBold_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("firstBold");
    QTest::addColumn<bool>("secondBold");

    QTest::newRow("enabled button: only it turns bold, the other stays") << "first" << true << true;
    QTest::newRow("disabled button: the form takes the move, every button turns normal")
        << "disabled" << false << false;
}

void FormsLayer::moveOverButtonAfterBothBold() {
    // A disabled button takes no event: a move over it goes to the form under it, whose
    // MouseMove makes every button normal. It never turns bold itself.
    QFETCH(QString, target);
    QFETCH(bool, firstBold);
    QFETCH(bool, secondBold);
    TestRuntime t;
    auto& form = t.runtime.Show<HoverForm>();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QWindow* window = form.windowHandle();
    QTest::mouseMove(window, centre(form.second));
    QTest::mouseMove(window, centre(form.first));
    QVERIFY(form.first.font().bold() && form.second.font().bold());

    // From the middle of the first button straight onto the target, without the bare form.
    const Button& to = target == QLatin1String("first") ? form.first : form.disabled;
    QTest::mouseMove(window, centre(to) + QPoint(2, 1));
    QCOMPARE(form.first.font().bold(), firstBold);
    QCOMPARE(form.second.font().bold(), secondBold);
    QVERIFY(!form.disabled.font().bold());
}

void FormsLayer::timerTicksOnlyWhileEnabledAndRunning() {
    // A timer ticks by itself only between its form's Load and Unload, and only while enabled;
    // fire() is one tick delivered by hand.
    Runtime runtime([] {});
    auto& form = runtime.Show<HoverForm>();
    QTRY_VERIFY_WITH_TIMEOUT(form.ticks >= 2, 5000);

    form.ticking.setEnabled(false);
    QVERIFY(!form.ticking.tickingForTesting());
    const int stopped = form.ticks;
    form.ticking.fire();
    QCOMPARE(form.ticks, stopped + 1);

    form.ticking.setEnabled(true);
    QVERIFY(form.ticking.tickingForTesting());
    QTRY_VERIFY_WITH_TIMEOUT(form.ticks >= stopped + 3, 5000);

    QPointer<HoverForm> gone(&form);
    runtime.Unload(form);
    QVERIFY(!form.ticking.tickingForTesting());
    QTRY_VERIFY_WITH_TIMEOUT(gone.isNull(), 5000);
}

void FormsLayer::tickDueWithinTheWakeUpsRoundingIsTaken() {
    // The event loop wakes the run time on the nearest whole millisecond, so a tick due up to half
    // a millisecond after the wake-up is taken then, once, and the grid goes on from its time.
    using std::chrono::microseconds;
    ManualTime time;
    auto& f = time.runtime.Show<TickForm>();
    const auto wakeAt = [&time](int us) {
        time.clock->setNow(microseconds(us));
        time.runtime.runDueTicks(Runtime::wakeUpRounding);
    };
    time.clock->setNow(microseconds(9'600));
    time.runtime.runDueTicks();
    QCOMPARE(f.watched, 0); // a test's own clock takes no tick before its time
    wakeAt(9'400);
    QCOMPARE(f.watched, 0);
    wakeAt(9'500);
    QCOMPARE(f.watched, 1);
    QCOMPARE(time.next(), 20); // not the tick of 10 again
    wakeAt(9'900);
    wakeAt(10'000);
    QCOMPARE(f.watched, 1);
    // Taken early and finding nothing changed, it sleeps; a change before the clock reaches the
    // tick's time wakes it for the grid's next tick, not for the one it has had.
    wakeAt(19'600);
    QCOMPARE(f.watched, 2);
    QVERIFY(f.watcher.asleepForTesting());
    time.clock->setNow(microseconds(19'800));
    QTest::mouseClick(&f.picture, Qt::LeftButton);
    QCOMPARE(time.next(), 30);
    // Late, the tick comes as it always has, and the next one is the grid's after the wake-up.
    wakeAt(41'000);
    QCOMPARE(f.watched, 3);
    QCOMPARE(f.label.Caption(), QStringLiteral("1"));
    QCOMPARE(time.next(), 50);
}

void FormsLayer::watcherSleepsAndWakesOnItsGrid() {
    // A watcher sleeps after a tick that changed nothing, and once anything on its form changes
    // (a click, another timer's tick or Enabled flag, a variable changed from anywhere) it ticks
    // again on the grid of its interval, counted from when it was enabled: when it would have
    // ticked had it never slept, even at the very moment of the tick that woke it. A counting
    // timer keeps ticking.
    ManualTime time;
    auto& f = time.runtime.Show<TickForm>();
    const auto at = [&time](int ms) { time.at(ms); };
    const auto next = [&time] { return time.next(); };
    QCOMPARE(next(), 10);
    at(10); // "0" is shown: a change, so the watcher stays awake
    QCOMPARE(f.label.Caption(), QStringLiteral("0"));
    QCOMPARE(next(), 20);
    at(20); // nothing changed: asleep, and nothing waits
    QCOMPARE(f.watched, 2);
    QVERIFY(f.watcher.asleepForTesting() && f.watcher.tickingForTesting());
    QCOMPARE(next(), -1);

    time.clock->setNow(std::chrono::milliseconds(57));
    QTest::mouseClick(&f.picture, Qt::LeftButton);
    QVERIFY(!f.watcher.asleepForTesting());
    QCOMPARE(next(), 60);
    at(60);
    QCOMPARE(f.label.Caption(), QStringLiteral("1"));
    at(70);
    QVERIFY(f.watcher.asleepForTesting());

    // The counter, enabled at 80, ticks at 100 and 120 whatever it changes. Enabling it is a
    // change: the watcher ticks at 90 and sleeps again; woken by the counter's tick at 100, it
    // still ticks at 100 as well, right after it.
    time.clock->setNow(std::chrono::milliseconds(80));
    f.counter.setEnabled(true);
    QCOMPARE(next(), 90);
    at(90);
    QVERIFY(f.watcher.asleepForTesting());
    QCOMPARE(next(), 100);
    at(100);
    QCOMPARE(f.watched, 6);
    QCOMPARE(f.label.Caption(), QStringLiteral("2"));
    at(110);
    QVERIFY(f.watcher.asleepForTesting());
    QCOMPARE(next(), 120);
    // Disabling it is a change too: the counter ticks no more, the watcher once more at 120.
    time.clock->setNow(std::chrono::milliseconds(115));
    f.counter.setEnabled(false);
    QCOMPARE(next(), 120);
    at(120);
    QCOMPARE(f.watched, 8);
    QCOMPARE(next(), -1);

    // A variable changed by a control of any kind, outside the form's handlers, is noticed.
    time.clock->setNow(std::chrono::milliseconds(133));
    QTest::mousePress(&f.poke, Qt::LeftButton);
    QVERIFY(!f.watcher.asleepForTesting());
    QCOMPARE(next(), 140);
    at(140);
    QCOMPARE(f.label.Caption(), QStringLiteral("102"));

    // fire() is still one tick by hand.
    f.watcher.fire();
    QCOMPARE(f.watched, 10);
}

void FormsLayer::everyChangeWakesTheWatchers_data() {
    QTest::addColumn<int>("change");
    for (int i = 0; i < static_cast<int>(std::size(changes)); ++i)
        QTest::newRow(changes[i].name) << i;
}

void FormsLayer::everyChangeWakesTheWatchers() {
    // Every kind of change a handler can make wakes a sleeping watcher, made from anywhere or
    // within a handler, which then counts as one that changed something; the same value set
    // again is no change and wakes nothing, so that a form at rest stays at rest.
    QFETCH(int, change);
    const Change& c = changes[change];
    ManualTime time;
    auto& f = time.runtime.Show<NoticeForm>();
    const auto sleepAt = [&](int ms) {
        time.at(ms);
        return f.watcher.asleepForTesting();
    };
    QVERIFY(sleepAt(10));
    c.make(f, true);
    QVERIFY(!f.watcher.asleepForTesting());
    QCOMPARE(time.next(), 20);
    QVERIFY(sleepAt(20));
    QCOMPARE(f.run([&] { c.make(f, true); }), c.alwaysChanges);
    QCOMPARE(f.watcher.asleepForTesting(), !c.alwaysChanges);
    QVERIFY(sleepAt(30));
    QVERIFY(f.run([&] { c.make(f, false); }));
    QVERIFY(!f.watcher.asleepForTesting());
}

void FormsLayer::pictureClickNeedsPressAndReleaseOnIt() {
    // A click is a left press and release on the picture; a release elsewhere is no click.
    TestRuntime t;
    auto& form = t.runtime.Show<HoverForm>();
    QTest::mouseClick(&form.picture, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(form.clicks, 1);
    QTest::mouseClick(&form.picture, Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(form.clicks, 1);
    QTest::mousePress(&form.picture, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(&form.picture, Qt::LeftButton, {}, QPoint(500, 5));
    QCOMPARE(form.clicks, 1);
}

void FormsLayer::labelVisibilityIsItsOwnFlag() {
    // A label's Visible flag reads back as set, whether or not its form is on screen.
    TestRuntime t;
    HoverForm form(t.runtime);
    QVERIFY(form.label.isVisibleTo(&form));
    form.label.setVisible(false);
    QVERIFY(!form.label.isVisibleTo(&form));
    form.show();
    QVERIFY(!form.label.isVisible());
    form.label.setVisible(true);
    QVERIFY(form.label.isVisible());
}

void FormsLayer::labelIsMeasuredWhenItsFormIsShown() {
    // The form measures its labels' text when it is shown: each drops below its line top as the
    // designer's Tahoma does, and is as wide as the widest text it showed, also before then.
    TestRuntime t;
    HoverForm form(t.runtime);
    const QString wide = QStringLiteral("a caption far wider than the label");
    form.label.setCaption(wide);
    form.label.setCaption(QStringLiteral("x"));
    form.show();
    form.measureText();
    const QFont font = form.label.font();
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("Tahoma"));
    QCOMPARE(form.label.contentsMargins().top() + QFontMetrics(font).ascent(),
             designedBaseline(font));
    QCOMPARE(form.label.width(), QFontMetrics(font).horizontalAdvance(wide));
    form.label.setCaption(wide + wide);
    QCOMPARE(form.label.width(), QFontMetrics(font).horizontalAdvance(wide + wide));
}

void FormsLayer::formIsMeasuredBeforeItsWindowIsShown() {
    // Show makes a form ready for its first frame before its window goes on the screen: by the
    // time the window is shown, its labels have their drop and their width for the text.
    TestRuntime t;
    const LabelForm& form = t.runtime.Show<LabelForm>();
    QVERIFY(form.dropWhenShown > 0);
    QCOMPARE(form.dropWhenShown + QFontMetrics(form.label.font()).ascent(),
             designedBaseline(form.label.font()));
    QCOMPARE(form.widthWhenShown,
             QFontMetrics(form.label.font()).horizontalAdvance(LabelForm::text.toString()));
}

void FormsLayer::messageBoxLooksAsQtsOwn_data() {
    QTest::addColumn<bool>("buttonIcons");
    QTest::newRow("buttons without icons") << false;
    QTest::newRow("buttons with icons, as on X11") << true;
}

void FormsLayer::messageBoxLooksAsQtsOwn() {
    // The run time's message box, whose OK button is made without Qt's image plugins, draws
    // exactly as Qt's own box with the standard OK button, also where buttons carry icons.
    QFETCH(bool, buttonIcons);
    struct IconStyle final : QProxyStyle {
        explicit IconStyle(bool icons)
            : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), icons_(icons) {}
        int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                      QStyleHintReturn* data) const override {
            if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
                return icons_ ? 1 : 0;
            return QProxyStyle::styleHint(hint, option, widget, data);
        }
        bool icons_;
    };
    QApplication::setStyle(new IconStyle(buttonIcons));
    const QString text = QStringLiteral("Systémové informácie nie sú teraz prístupné.");
    const QString caption = QStringLiteral("Vemo");
    QImage ours;
    Runtime runtime([] {});
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                ours = box->grab().toImage();
                box->accept();
            }
        }
    });
    runtime.MsgBox(text, caption);
    QMessageBox qts(QMessageBox::NoIcon, caption, text, QMessageBox::Ok);
    qts.show();
    const QImage expected = qts.grab().toImage();
    qts.hide();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QVERIFY(!ours.isNull());
    QCOMPARE(ours, expected);
}

void FormsLayer::compiledPicturesAreTheirPngsPixelForPixel() {
    // The pictures are compiled in decoded at build time: each gives the pixmap its PNG gives,
    // format, pixel ratio and every pixel alike.
    const QFileInfoList pngs =
        QDir(QStringLiteral(VEMO_ASSETS_DIR)).entryInfoList({QStringLiteral("*.png")});
    QCOMPARE(pngs.size(), 26);
    for (const QFileInfo& png : pngs) {
        const qreal ratio = png.completeBaseName().endsWith(QLatin1String("@2x")) ? 2.0 : 1.0;
        QPixmap expected = readPng(png.filePath());
        expected.setDevicePixelRatio(ratio);
        const QPixmap compiled = loadPicture(png.completeBaseName(), ratio);
        QVERIFY2(!compiled.isNull(), qPrintable(png.fileName()));
        QCOMPARE(compiled.devicePixelRatio(), ratio);
        const QImage a = compiled.toImage();
        const QImage b = expected.toImage();
        QVERIFY2(a.format() == b.format() && a == b, qPrintable(png.fileName()));
    }
}

QTEST_MAIN(FormsLayer)
#include "test_forms.moc"
