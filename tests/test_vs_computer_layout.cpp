#include "support/Fixture.h"
#include "support/Twips.h"
#include "vs_computer/Form1.h"

#include <QTest>

#include <cmath>

using namespace vemo;

namespace {

enum Style { small, medium, large };

struct LabelRow {
    const char* name;
    Label Form1::*label;
    const char* text;
    QRect twips;
    Style style;
    std::uint32_t colour;
    bool visible;
    bool centred;
};

// The screen's labels as designed.
const LabelRow labelRows[] = {
    {"Label6", &Form1::Label6, "Ty", {830, 5, 495, 375}, large, 0x0000C0, true, false},
    {"Label4", &Form1::Label4, "Ty", {840, 30, 495, 375}, large, 0x000000, true, false},
    {"Label12", &Form1::Label12, "PC", {3230, 0, 495, 375}, large, 0x0000C0, true, false},
    {"Label5", &Form1::Label5, "PC", {3240, 30, 495, 375}, large, 0x000000, true, false},
    {"Label13", &Form1::Label13, "Výhier: 0", {1200, 240, 855, 255}, small, 0x000000, true, false},
    {"Label14", &Form1::Label14, "Výhier: 0", {3720, 240, 855, 255}, small, 0x000000, true, false},
    {"Label1", &Form1::Label1, "0", {1800, 2400, 375, 375}, large, 0x000000, true, true},
    {"Label2", &Form1::Label2, ":", {2160, 2400, 135, 495}, large, 0x000000, true, false},
    {"Label3", &Form1::Label3, "0", {2280, 2400, 375, 375}, large, 0x000000, true, true},
    {"Label11",
     &Form1::Label11,
     "Umiestni vemo",
     {240, 2400, 1575, 255},
     medium,
     0x808000,
     false,
     false},
    {"Label10", &Form1::Label10, "Na ťahu", {480, 2400, 975, 255}, medium, 0xC00000, false, false},
    {"Label7", &Form1::Label7, "Vyhral si", {480, 2400, 1215, 375}, medium, 0x00C000, false, false},
    {"Label9", &Form1::Label9, "Na ťahu", {3000, 2400, 975, 255}, medium, 0xC00000, false, false},
    {"Label8",
     &Form1::Label8,
     "PC vyhral",
     {2880, 2400, 1095, 375},
     medium,
     0x00C000,
     false,
     false},
};

QColor rgb(std::uint32_t bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// A picture of the form; at() reads the device pixel in the middle of a logical pixel.
struct Shot {
    explicit Shot(QWidget& form) : image(form.grab().toImage()), ratio(image.devicePixelRatio()) {}
    QRgb at(int x, int y) const {
        return image.pixel(static_cast<int>((x + 0.5) * ratio),
                           static_cast<int>((y + 0.5) * ratio));
    }
    // How many device pixels of a logical rectangle have exactly that colour.
    int count(QRect logical, QColor colour) const {
        const QRect device(
            static_cast<int>(logical.x() * ratio), static_cast<int>(logical.y() * ratio),
            static_cast<int>(logical.width() * ratio), static_cast<int>(logical.height() * ratio));
        int k = 0;
        for (int y = device.top(); y <= device.bottom(); ++y)
            for (int x = device.left(); x <= device.right(); ++x)
                k += image.pixel(x, y) == colour.rgb() ? 1 : 0;
        return k;
    }
    QImage image;
    qreal ratio;
};

} // namespace

class VsComputerLayout : public QObject {
    Q_OBJECT

private slots:
    void window();
    void labels_data();
    void labels();
    void buttons();
    void cells();
    void timers();
    void stacking();
    void cellsAndButtonsTakeTheirOwnClicks();
    void drawing();
};

void VsComputerLayout::window() {
    // A fixed tool window "Vemo" with a close box only and a client area of 303 x 223.
    TestRuntime t;
    Form1& f = t.runtime.Show<Form1>();
    QCOMPARE(f.windowTitle(), QStringLiteral("Vemo"));
    QCOMPARE(f.size(), QSize(303, 223));
    QCOMPARE(f.minimumSize(), QSize(303, 223));
    QCOMPARE(f.maximumSize(), QSize(303, 223));
    const Qt::WindowFlags flags = f.windowFlags();
    QCOMPARE(f.windowType(), Qt::Window);
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
}

void VsComputerLayout::labels_data() {
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(labelRows)); ++i)
        QTest::newRow(labelRows[i].name) << i;
}

void VsComputerLayout::labels() {
    // Each label stands where it is designed, as high as designed and as wide as designed or,
    // where its text needs more, exactly as wide as its text; text, font, colour and visibility
    // as at loading.
    QFETCH(int, row);
    const LabelRow& r = labelRows[row];
    TestRuntime t;
    Form1& f = t.runtime.Show<Form1>();
    const Label& label = f.*(r.label);
    const QRect designed = pixels(r.twips);
    QCOMPARE(label.Caption(), QString::fromUtf8(r.text));
    QCOMPARE(label.geometry().topLeft(), designed.topLeft());
    QCOMPARE(label.height(), designed.height());
    const int textWidth = label.fontMetrics().horizontalAdvance(label.text());
    QCOMPARE(label.width(), std::max(designed.width(), textWidth));
    const QFontInfo font(label.font());
    QCOMPARE(font.family(), QStringLiteral("Tahoma"));
    const int pointsTimesFour[] = {33, 45, 63};
    QCOMPARE(label.font().pixelSize(),
             static_cast<int>(std::lround(pointsTimesFour[r.style] / 3.0)));
    QCOMPARE(label.font().bold(), r.style != small);
    QCOMPARE(label.palette().color(QPalette::WindowText), rgb(r.colour));
    QCOMPARE(label.isVisible(), r.visible);
    QCOMPARE(label.alignment().testFlag(Qt::AlignHCenter), r.centred);
    QVERIFY(!label.autoFillBackground());
}

void VsComputerLayout::buttons() {
    // "Štart" disabled and "Menu" enabled, side by side under the score, in small Tahoma.
    TestRuntime t;
    Form1& f = t.runtime.Show<Form1>();
    QCOMPARE(f.Command1.geometry(), pixels(QRect(1080, 2880, 1095, 375)));
    QCOMPARE(f.Command2.geometry(), pixels(QRect(2280, 2880, 1095, 375)));
    QCOMPARE(f.Command1.Caption(), QStringLiteral("Štart"));
    QCOMPARE(f.Command2.Caption(), QStringLiteral("Menu"));
    QVERIFY(!f.Command1.isEnabled());
    QVERIFY(f.Command2.isEnabled());
    for (const Button* button : {&f.Command1, &f.Command2}) {
        QCOMPARE(QFontInfo(button->font()).family(), QStringLiteral("Tahoma"));
        QCOMPARE(button->font().pixelSize(), 11);
        QVERIFY(!button->font().bold());
        QVERIFY(button->isVisible());
    }
    QCOMPARE(f.Shape1.geometry(), pixels(QRect(1800, 2400, 855, 375)));
}

void VsComputerLayout::cells() {
    // Two boards of 25 cells of 25 x 25 pixels at a pitch of 24, row by row from the top left:
    // the left one from (8, 32), the right one from (168, 32); all water at loading.
    TestRuntime t;
    Form1& f = t.runtime.Show<Form1>();
    for (int n = 1; n <= Board::cells; ++n) {
        const int row = (n - 1) / 5;
        const int column = (n - 1) % 5;
        const QRect left(pixels(120 + 360 * column), pixels(480 + 360 * row), 25, 25);
        QCOMPARE(f.p(n).geometry(), left);
        QCOMPARE(f.c(n).geometry(), left.translated(160, 0));
        QCOMPARE(f.p(n).objectName(), QStringLiteral("p%1").arg(n));
        QCOMPARE(f.c(n).objectName(), QStringLiteral("c%1").arg(n));
        QVERIFY(f.p(n).shows(f.tiles.voda));
        QVERIFY(f.c(n).shows(f.tiles.voda));
        QVERIFY(f.p(n).isVisible());
        QVERIFY(f.c(n).isVisible());
    }
    QCOMPARE(f.p(9).geometry().topLeft(), QPoint(80, 56));
    QCOMPARE(f.c(25).geometry().bottomRight(), QPoint(288, 152));
}

void VsComputerLayout::timers() {
    // The watcher every 10 ms and the display every 100 ms run from loading; the shooter
    // (150 ms) and the fleet placement (100 ms) wait for "Štart".
    TestRuntime t;
    Form1& f = t.runtime.Show<Form1>();
    QVERIFY(f.Timer1.enabledForTesting());
    QVERIFY(!f.Timer2.enabledForTesting());
    QVERIFY(!f.Timer3.enabledForTesting());
    QVERIFY(f.Timer4.enabledForTesting());
    QCOMPARE(tickIntervalMs(f.Timer1, t.runtime), 10);
    QCOMPARE(tickIntervalMs(f.Timer2, t.runtime), 150);
    QCOMPARE(tickIntervalMs(f.Timer3, t.runtime), 100);
    QCOMPARE(tickIntervalMs(f.Timer4, t.runtime), 100);
}

void VsComputerLayout::stacking() {
    // Each red title stands in front of its shadow, and the dotted frame in front of the score.
    TestRuntime t;
    Form1& f = t.runtime.Show<Form1>();
    const auto order = [&f](const QWidget& w) { return f.children().indexOf(&w); };
    QVERIFY(order(f.Label6) > order(f.Label4));
    QVERIFY(order(f.Label12) > order(f.Label5));
    for (const Label* score : {&f.Label1, &f.Label2, &f.Label3})
        QVERIFY(order(f.Shape1) > order(*score));
}

void VsComputerLayout::cellsAndButtonsTakeTheirOwnClicks() {
    // No label or frame lies over a cell or a button: every pixel of a cell goes to that cell
    // or, on a shared grid line, to its neighbour; every pixel of a button to that button.
    TestRuntime t;
    Form1& f = t.runtime.Show<Form1>();
    for (int n = 1; n <= Board::cells; ++n) {
        for (Board* board : {&f.p, &f.c}) {
            const QRect r = (*board)(n).geometry();
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) {
                    const auto* under = dynamic_cast<const Picture*>(f.childAt(x, y));
                    const bool own = under == &(*board)(n);
                    const bool gridLine =
                        under && under->geometry().contains(x, y) &&
                        (x == r.left() || x == r.right() || y == r.top() || y == r.bottom());
                    QVERIFY2(own || gridLine,
                             qPrintable(QStringLiteral("%1 at (%2, %3) goes to %4")
                                            .arg((*board)(n).objectName())
                                            .arg(x)
                                            .arg(y)
                                            .arg(f.childAt(x, y)
                                                     ? f.childAt(x, y)->metaObject()->className()
                                                     : "the form")));
                }
        }
    }
    for (const Button* button : {&f.Command1, &f.Command2}) {
        const QRect r = button->geometry();
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                QVERIFY2(
                    f.childAt(x, y) == button,
                    qPrintable(QStringLiteral("%1 at (%2, %3)").arg(button->text()).arg(x).arg(y)));
    }
}

void VsComputerLayout::drawing() {
    // What the screen draws at loading: boards of water with single one-pixel black grid lines,
    // the dotted pale-yellow frame, red buttons, the dark red titles over their black shadows,
    // and none of the hidden labels; the prompt appears with the status display's first tick.
    TestRuntime t;
    Form1& f = t.runtime.Show<Form1>();
    Shot shot(f);
    const QRgb blackPixel = qRgb(0, 0, 0);
    // Grid lines of both boards at x = left + 24 k, water on either side.
    for (int left : {8, 168}) {
        for (int k = 0; k <= 5; ++k) {
            const int x = left + 24 * k;
            QCOMPARE(shot.at(x, 44), blackPixel);
            QCOMPARE(shot.at(44 + left - 8, 32 + 24 * k), blackPixel);
            if (k < 5)
                QVERIFY(shot.at(x + 1, 44) != blackPixel);
            if (k > 0)
                QVERIFY(shot.at(x - 1, 44) != blackPixel);
        }
        QVERIFY(shot.at(left - 1, 44) != blackPixel);
        QVERIFY(shot.at(left + 121, 44) != blackPixel);
    }
    // The dotted frame: about half of its top edge is pale yellow, in dots.
    const QColor paleYellow(255, 255, 192);
    const QRect frame = f.Shape1.geometry();
    const int yellowTop =
        shot.count(QRect(frame.left(), frame.top(), frame.width(), 1), paleYellow);
    // The strip is one window pixel high: ratio squared device pixels for each of its pixels.
    const int edge = static_cast<int>(frame.width() * shot.ratio * shot.ratio);
    QVERIFY2(yellowTop > edge / 4 && yellowTop < edge * 3 / 4,
             qPrintable(QStringLiteral("%1 of %2").arg(yellowTop).arg(edge)));
    QVERIFY(shot.count(QRect(frame.left(), frame.bottom(), frame.width(), 1), paleYellow) > 0);
    QVERIFY(shot.count(QRect(frame.right(), frame.top(), 1, frame.height()), paleYellow) > 0);
    QCOMPARE(shot.count(frame.adjusted(2, 2, -2, -2), paleYellow), 0);
    // The score "0 : 0" in black inside the frame.
    QVERIFY(shot.count(f.Label1.geometry().adjusted(1, 1, -1, -1), Qt::black) > 0);
    QVERIFY(shot.count(f.Label3.geometry().adjusted(1, 1, -1, -1), Qt::black) > 0);
    QVERIFY(shot.count(f.Label2.geometry(), Qt::black) > 0);
    // Red button faces.
    for (const Button* button : {&f.Command1, &f.Command2})
        QCOMPARE(shot.at(button->x() + 5, button->y() + 12), qRgb(255, 0, 0));
    // Titles: dark red in front, black shadow peeking out below.
    for (const Label* title : {&f.Label6, &f.Label12}) {
        const QRect area = title->geometry().adjusted(0, 0, 2, 3);
        QVERIFY(shot.count(area, QColor(192, 0, 0)) > 20);
        QVERIFY(shot.count(area, Qt::black) > 5);
    }
    // Hidden labels draw nothing; the prompt comes on the display's tick, in teal.
    const QColor teal(0, 128, 128);
    QCOMPARE(shot.count(f.Label11.geometry(), teal), 0);
    QCOMPARE(shot.count(f.Label10.geometry().united(f.Label9.geometry()), QColor(0, 0, 192)), 0);
    QCOMPARE(shot.count(f.Label7.geometry().united(f.Label8.geometry()), QColor(0, 192, 0)), 0);
    f.Timer4.fire();
    QVERIFY(Shot(f).count(f.Label11.geometry(), teal) > 20);
}

QTEST_MAIN(VsComputerLayout)
#include "test_vs_computer_layout.moc"
