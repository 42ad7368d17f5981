#include "about/frmAbout.h"
#include "app/menu/Form3.h"
#include "support/Fixture.h"
#include "two_players/Form2.h"
#include "vs_computer/Form1.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <functional>

using namespace vemo;

// Run at several scales of the same screen (QT_SCALE_FACTOR): at 1 every window fits at its
// designed place, at 2 every one fits but not at its place, at 3 none fits.
class Placement : public QObject {
    Q_OBJECT

private slots:
    void windowLiesOnTheScreen_data();
    void windowLiesOnTheScreen();
    void placeIsFittedOnlyWhenFirstShown();
    void framesLieOnTheScreenInDevicePixels_data();
    void framesLieOnTheScreenInDevicePixels();
};

namespace {

using ShowFunction = std::function<Form&(Runtime&)>;

template <class F> ShowFunction show() {
    return [](Runtime& runtime) -> Form& { return runtime.Show<F>(); };
}

} // namespace

void Placement::windowLiesOnTheScreen_data() {
    QTest::addColumn<ShowFunction>("showForm");
    QTest::addColumn<QPoint>("designed");
    QTest::newRow("menu") << show<Form3>() << QPoint(291, 214);
    QTest::newRow("About") << show<frmAbout>() << QPoint(314, 237);
    QTest::newRow("Hráč vs. PC") << show<Form1>() << QPoint(302, 214);
    QTest::newRow("Hráč vs. hráč") << show<Form2>() << QPoint(314, 214);
}

void Placement::windowLiesOnTheScreen() {
    // A window that fits in the screen's available area at its designed place stands there.
    // Otherwise it lies wholly in the area, moved on each axis only as far as it must be: it
    // touches the edge it was moved from. A window larger than the area starts at its top left.
    // Scaled, Qt tells the area's size and the frame's margins only rounded to logical pixels;
    // taken so that no device pixel of the frame is off the area, the frame may stop one logical
    // pixel short of the far edge.
    QFETCH(ShowFunction, showForm);
    QFETCH(QPoint, designed);
    TestRuntime t;
    Form& form = showForm(t.runtime);
    const QRect area = form.screen()->availableGeometry();
    const QRect frame = form.frameGeometry();
    const QRect wanted(designed, frame.size());
    const int slack = form.devicePixelRatio() > 1 ? 1 : 0;
    const QString where = QStringLiteral("(%1, %2) %3 × %4 in (%5, %6) %7 × %8")
                              .arg(frame.x())
                              .arg(frame.y())
                              .arg(frame.width())
                              .arg(frame.height())
                              .arg(area.x())
                              .arg(area.y())
                              .arg(area.width())
                              .arg(area.height());
    if (area.contains(wanted)) {
        QVERIFY2(frame.topLeft() == designed, qPrintable(where));
        return;
    }
    struct Axis {
        int start, size, designed, areaStart, areaSize;
    };
    const Axis axes[] = {
        {frame.x(), frame.width(), designed.x(), area.x(), area.width()},
        {frame.y(), frame.height(), designed.y(), area.y(), area.height()},
    };
    for (const Axis& a : axes) {
        const int areaEnd = a.areaStart + a.areaSize;
        if (a.size >= a.areaSize) {
            QVERIFY2(a.start == a.areaStart, qPrintable(where));
        } else {
            QVERIFY2(a.start >= a.areaStart && a.start + a.size <= areaEnd, qPrintable(where));
            if (a.designed < a.areaStart)
                QVERIFY2(a.start == a.areaStart, qPrintable(where));
            else if (a.designed + a.size > areaEnd)
                QVERIFY2(a.start + a.size >= areaEnd - slack, qPrintable(where));
            else
                QVERIFY2(a.start == a.designed, qPrintable(where));
        }
    }
}

void Placement::placeIsFittedOnlyWhenFirstShown() {
    // Once shown, a window stays where it is put: "About" again does not move the About box,
    // even off the screen.
    TestRuntime t;
    t.runtime.Show<Form3>().Command3.click();
    auto* about = t.runtime.loaded<frmAbout>();
    const QPoint aside = about->screen()->availableGeometry().bottomRight() - QPoint(10, 10);
    about->move(aside);
    t.runtime.loaded<Form3>()->Command3.click();
    QCOMPARE(about->pos(), aside);
}

namespace {

constexpr char framesOption[] = "--print-frames";

// With framesOption: every window the program opens, shown as the program shows it, and its
// frame in the screen's device pixels, one line each ("name left top right bottom", the right
// and bottom exclusive). The headless platform puts a window's client where Qt maps its logical
// geometry, at origin + round((place - origin) × scale), round(size × scale) large, and gives
// it a frame of 2 device pixels a side (windowFrameMargins).
int printFrames() {
    QTextStream out(stdout);
    const auto line = [&out](const QString& name, const QRect& r) {
        out << name << ' ' << r.left() << ' ' << r.top() << ' ' << r.left() + r.width() << ' '
            << r.top() + r.height() << Qt::endl;
    };
    const auto frameOf = [](const QWidget& w) {
        const double scale = w.windowHandle()->devicePixelRatio();
        const QPoint origin = w.windowHandle()->screen()->geometry().topLeft();
        const QRect client = w.geometry();
        const QPoint place(origin.x() + qRound((client.x() - origin.x()) * scale),
                           origin.y() + qRound((client.y() - origin.y()) * scale));
        const QSize size(qRound(client.width() * scale), qRound(client.height() * scale));
        return QRect(place, size).marginsAdded(QMargins(2, 2, 2, 2));
    };
    Runtime runtime([] {});
    runtime.setClockForTesting(std::make_shared<ManualClock>());
    runtime.setShellForTesting([](const QString&) { return false; });
    line(QStringLiteral("menu"), frameOf(runtime.Show<Form3>()));
    auto& about = runtime.Show<frmAbout>();
    line(QStringLiteral("about"), frameOf(about));
    line(QStringLiteral("vs_computer"), frameOf(runtime.Show<Form1>()));
    line(QStringLiteral("two_players"), frameOf(runtime.Show<Form2>()));
    // The message box is read while it is up, and then dismissed.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                line(QStringLiteral("message"), frameOf(*box));
                box->accept();
            }
        }
    });
    about.cmdSysInfo.click();
    return 0;
}

} // namespace

void Placement::framesLieOnTheScreenInDevicePixels_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSize>("screen");
    for (const QSize screen :
         {QSize(1280, 1024), QSize(1366, 768), QSize(800, 600), QSize(1024, 768), QSize(1600, 900)})
        for (const double scale : {1.0, 1.25, 1.5, 1.75, 2.0, 2.25, 2.5, 3.0})
            QTest::addRow("%dx%d at %g", screen.width(), screen.height(), scale) << scale << screen;
}

void Placement::framesLieOnTheScreenInDevicePixels() {
    // Wherever Qt's logical screen is a fraction of a pixel larger than the device's (1280 / 3 is
    // 426.67, rounded to 427), every pixel of every window's frame that fits on the screen still
    // lies on it.
    // Each row is the program started afresh at its scale on a screen of its size, whose windows
    // have frames as under a window manager (the headless platform's own, 2 pixels a side).
    QFETCH(double, scale);
    QFETCH(QSize, screen);
    QTemporaryDir dir;
    QFile config(dir.filePath(QStringLiteral("screen.json")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write(QStringLiteral(R"({"windowFrameMargins": true, "screens": [{"name": "fit",
        "x": 0, "y": 0, "width": %1, "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96,
        "dpr": 1}]})")
                     .arg(screen.width())
                     .arg(screen.height())
                     .toUtf8());
    config.close();
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                       QStringLiteral("offscreen:configfile=") + config.fileName());
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
    program.setProcessEnvironment(environment);
    program.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(framesOption)});
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(program.readAllStandardOutput())
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 5);
    const auto rect = [](const QString& l) {
        const QStringList f = l.split(QLatin1Char(' '));
        return QRect(QPoint(f[1].toInt(), f[2].toInt()),
                     QPoint(f[3].toInt() - 1, f[4].toInt() - 1));
    };
    // The screen has no panels: its available area is all of it, in its own device pixels.
    const QRect area(QPoint(0, 0), screen);
    // A frame larger than the screen (the menu at 3 on 800 × 600) starts on it, less than one
    // logical pixel from its edge, so that its title bar and close box are on it.
    const auto onAxis = [scale](int start, int end, int areaStart, int areaEnd) {
        if (end - start > areaEnd - areaStart)
            return start >= areaStart && start < areaStart + scale;
        return start >= areaStart && end <= areaEnd;
    };
    QStringList names;
    for (const QString& l : lines) {
        names << l.section(QLatin1Char(' '), 0, 0);
        const QRect frame = rect(l);
        QVERIFY2(onAxis(frame.left(), frame.right() + 1, area.left(), area.right() + 1) &&
                     onAxis(frame.top(), frame.bottom() + 1, area.top(), area.bottom() + 1),
                 qPrintable(l));
    }
    QCOMPARE(names, QStringList({QStringLiteral("menu"), QStringLiteral("about"),
                                 QStringLiteral("vs_computer"), QStringLiteral("two_players"),
                                 QStringLiteral("message")}));
}

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], framesOption) == 0)
        return printFrames();
    app.setAttribute(Qt::AA_Use96Dpi, true);
    Placement test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "test_placement.moc"
