#include "about/frmAbout.h"
#include "app/Form3.h"
#include "support/Fixture.h"
#include "two_players/Form2.h"
#include "vs_computer/Form1.h"

#include <QScreen>
#include <QTest>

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
    QFETCH(ShowFunction, showForm);
    QFETCH(QPoint, designed);
    TestRuntime t;
    Form& form = showForm(t.runtime);
    const QRect area = form.screen()->availableGeometry();
    const QRect frame = form.frameGeometry();
    const QRect wanted(designed, frame.size());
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
                QVERIFY2(a.start + a.size == areaEnd, qPrintable(where));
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

QTEST_MAIN(Placement)
#include "test_placement.moc"
