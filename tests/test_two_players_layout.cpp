#include "support/Fixture.h"
#include "support/Twips.h"
#include "two_players/Form2.h"

#include <QFontInfo>
#include <QTest>

#include <cmath>
#include <map>

using namespace vemo;

namespace {

std::map<QString, Label*> labelsOf(Form2& s) {
    return {{"Label1", &s.Label1},   {"Label2", &s.Label2},   {"Label3", &s.Label3},
            {"Label4", &s.Label4},   {"Label5", &s.Label5},   {"Label6", &s.Label6},
            {"Label7", &s.Label7},   {"Label8", &s.Label8},   {"Label9", &s.Label9},
            {"Label10", &s.Label10}, {"Label11", &s.Label11}, {"Label12", &s.Label12},
            {"Label13", &s.Label13}, {"Label14", &s.Label14}, {"Label15", &s.Label15}};
}

QRgb rgbOf(std::uint32_t bgrColour) {
    return qRgb(bgrColour & 0xFF, (bgrColour >> 8) & 0xFF, (bgrColour >> 16) & 0xFF);
}

// The window as drawn, at the screen's density.
QImage drawn(QWidget& widget) {
    return widget.grab().toImage();
}

QRect devicePixels(const QImage& image, QRect area) {
    const qreal ratio = image.devicePixelRatio();
    return {QPoint(qRound(area.x() * ratio), qRound(area.y() * ratio)),
            QSize(qRound(area.width() * ratio), qRound(area.height() * ratio))};
}

QRgb at(const QImage& image, int x, int y) {
    const qreal ratio = image.devicePixelRatio();
    return image.pixel(qRound(x * ratio), qRound(y * ratio));
}

// How many of the image's pixels in the area (in design pixels) have the colour.
int count(const QImage& image, QRect area, QRgb colour) {
    const QRect device = devicePixels(image, area);
    int n = 0;
    for (int y = device.top(); y <= device.bottom(); ++y)
        for (int x = device.left(); x <= device.right(); ++x)
            n += image.pixel(x, y) == colour ? 1 : 0;
    return n;
}

// The share of the area's pixels that have the colour.
double share(const QImage& image, QRect area, QRgb colour) {
    const QRect device = devicePixels(image, area);
    return double(count(image, area, colour)) / (device.width() * device.height());
}

struct Screen {
    TestRuntime t;
    Form2& s{t.runtime.Show<Form2>()};
};

} // namespace

class TwoPlayersLayout : public QObject {
    Q_OBJECT

private slots:
    void window();
    void labels_data();
    void labels();
    void buttons_data();
    void buttons();
    void scoreFrame();
    void cells();
    void timers();
    void titlesStandInFrontOfTheirShadows();
    void hiddenFleetLooksLikeWater();
    void promptsDrawUnderTheirBoards();
};

void TwoPlayersLayout::window() {
    // A fixed tool window captioned "Vemo", 4545 x 3345 twips, covered by the gradient.
    Screen sc;
    Form2& s = sc.s;
    QCOMPARE(s.windowTitle(), QStringLiteral("Vemo"));
    QCOMPARE(s.size(), QSize(303, 223));
    QCOMPARE(s.minimumSize(), s.maximumSize());
    const Qt::WindowFlags flags = s.windowFlags();
    QCOMPARE(s.windowType(), Qt::Window);
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    // Yellow at the top, red at the bottom, nowhere the system colour.
    const QImage image = drawn(s);
    const QRgb top = at(image, 150, 1), bottom = at(image, 150, 221);
    QVERIFY2(qRed(top) > 200 && qGreen(top) > 200 && qBlue(top) < 100,
             qPrintable(QColor(top).name()));
    QVERIFY2(qRed(bottom) > 200 && qGreen(bottom) < qGreen(top) - 100,
             qPrintable(QColor(bottom).name()));
}

void TwoPlayersLayout::labels_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<uint>("colour");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("centred");
    const auto row = [](const char* name, QRect twips, const char* text, double points, bool bold,
                        uint colour, bool shown, bool centred = false) {
        QTest::newRow(name) << QString::fromLatin1(name) << twips << QString::fromUtf8(text)
                            << points << bold << colour << shown << centred;
    };
    row("Label13", {90, 0, 1215, 375}, "Hráč 1", 15.75, true, 0x0000C0, true);
    row("Label4", {120, 30, 1095, 375}, "Hráč 1", 15.75, true, 0x000000, true);
    row("Label12", {2490, 0, 1095, 375}, "Hráč 2", 15.75, true, 0x0000C0, true);
    row("Label5", {2520, 30, 1095, 375}, "Hráč 2", 15.75, true, 0x000000, true);
    row("Label14", {1140, 240, 855, 255}, "Výhier: 0", 8.25, false, 0x000000, true);
    row("Label15", {3550, 240, 855, 255}, "Výhier: 0", 8.25, false, 0x000000, true);
    row("Label1", {1800, 2400, 375, 375}, "0", 15.75, true, 0x000000, true, true);
    row("Label2", {2160, 2400, 135, 495}, ":", 15.75, true, 0x000000, true);
    row("Label3", {2280, 2400, 375, 375}, "0", 15.75, true, 0x000000, true, true);
    row("Label10", {240, 2400, 1575, 375}, "Umiestni vemo", 11.25, true, 0x808000, false);
    row("Label11", {2760, 2400, 1575, 375}, "Umiestni vemo", 11.25, true, 0x808000, false);
    row("Label6", {480, 2400, 975, 255}, "Na ťahu", 11.25, true, 0xC00000, false);
    row("Label9", {3000, 2400, 975, 375}, "Na ťahu", 11.25, true, 0xC00000, false);
    row("Label7", {240, 2400, 1455, 375}, "Vyhral hráč1", 11.25, true, 0x00C000, false);
    row("Label8", {2760, 2400, 1575, 375}, "Vyhral hráč 2", 11.25, true, 0x00C000, false);
}

void TwoPlayersLayout::labels() {
    // Every label where the design puts it, with its text, Tahoma at its size, colour and
    // visibility at load; it is wider than designed only by what its text needs.
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    QFETCH(QString, text);
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(uint, colour);
    QFETCH(bool, shown);
    QFETCH(bool, centred);
    Screen sc;
    Label& label = *labelsOf(sc.s).at(name);
    const QRect want = pixels(twips);
    QCOMPARE(label.Caption(), text);
    QCOMPARE(label.geometry().topLeft(), want.topLeft());
    QCOMPARE(label.height(), want.height());
    const int needed = label.fontMetrics().horizontalAdvance(text);
    QCOMPARE(label.width(), std::max(want.width(), needed));
    if (label.width() > want.width())
        qInfo("%s is %d px wide for its text, designed %d", qPrintable(name), label.width(),
              want.width());
    QCOMPARE(QFontInfo(label.font()).family(), QStringLiteral("Tahoma"));
    QCOMPARE(label.font().pixelSize(), static_cast<int>(std::lround(points * 96 / 72)));
    QCOMPARE(label.font().bold(), bold);
    QCOMPARE(label.palette().color(QPalette::WindowText).rgb(), rgbOf(colour));
    QVERIFY(!label.autoFillBackground());
    QCOMPARE(label.isVisibleTo(&sc.s), shown);
    QCOMPARE(label.alignment().testFlag(Qt::AlignHCenter), centred);
}

void TwoPlayersLayout::buttons_data() {
    QTest::addColumn<bool>("control");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("Command1") << true << QRect(1080, 2880, 1095, 375) << "Štart" << false;
    QTest::newRow("Command2") << false << QRect(2280, 2880, 1095, 375) << "Menu" << true;
}

void TwoPlayersLayout::buttons() {
    // The two red buttons, 8.25 pt and not bold; the control button starts disabled.
    QFETCH(bool, control);
    QFETCH(QRect, twips);
    QFETCH(QString, caption);
    QFETCH(bool, enabled);
    Screen sc;
    Button& button = control ? sc.s.Command1 : sc.s.Command2;
    QCOMPARE(button.geometry(), pixels(twips));
    QCOMPARE(button.Caption(), caption);
    QCOMPARE(button.isEnabled(), enabled);
    QCOMPARE(QFontInfo(button.font()).family(), QStringLiteral("Tahoma"));
    QCOMPARE(button.font().pixelSize(), 11);
    QVERIFY(!button.font().bold());
    // The face is red beside the caption.
    const QImage image = drawn(sc.s);
    const QRect g = button.geometry();
    QCOMPARE(at(image, g.left() + 4, g.center().y()), qRgb(255, 0, 0));
    QCOMPARE(at(image, g.right() - 4, g.top() + 4), qRgb(255, 0, 0));
}

void TwoPlayersLayout::scoreFrame() {
    // Shape1 frames the score with a dotted pale yellow outline and no fill.
    Screen sc;
    QCOMPARE(sc.s.Shape1.geometry(), QRect(120, 160, 57, 25));
    const QImage image = drawn(sc.s);
    const QRgb pale = qRgb(255, 255, 192);
    // Dots on each side, not a solid line; nothing inside but the gradient and the digits.
    const QRect sides[] = {
        {120, 160, 57, 1}, {120, 184, 57, 1}, {120, 160, 1, 25}, {176, 160, 1, 25}};
    for (const QRect& side : sides) {
        const double part = share(image, side, pale);
        QVERIFY2(part > 0.15 && part < 0.75, qPrintable(QString::number(part)));
    }
    QCOMPARE(count(image, QRect(121, 161, 55, 23), pale), 0);
}

void TwoPlayersLayout::cells() {
    // Cell n of a board lies in row (n - 1) / 5 and column (n - 1) % 5, 24 pixels apart and 25
    // wide, from (8, 32) on the left and (168, 32) on the right; all show water at load.
    Screen sc;
    Form2& s = sc.s;
    for (int n = 1; n <= 25; ++n) {
        const int row = (n - 1) / 5, column = (n - 1) % 5;
        const QRect left(8 + 24 * column, 32 + 24 * row, 25, 25);
        QCOMPARE(s.p(n).geometry(), left);
        QCOMPARE(s.c(n).geometry(), left.translated(160, 0));
        QCOMPARE(s.p(n).objectName(), QStringLiteral("p%1").arg(n));
        QCOMPARE(s.c(n).objectName(), QStringLiteral("c%1").arg(n));
        QVERIFY(s.p(n).shows(s.tiles.voda));
        QVERIFY(s.c(n).shows(s.tiles.voda));
        QVERIFY(s.p(n).isVisibleTo(&s));
    }
    // Row 1, column 3 against row 3, column 1.
    QCOMPARE(s.p(9).geometry().topLeft(), QPoint(80, 56));
    QCOMPARE(s.c(17).geometry().topLeft(), QPoint(192, 104));
}

void TwoPlayersLayout::timers() {
    // The victory watcher and the concealment timer every 10 ms, the status display every
    // 200 ms, all enabled from the design on.
    Screen sc;
    QCOMPARE(tickIntervalMs(sc.s.Timer1, sc.t.runtime), 10);
    QCOMPARE(tickIntervalMs(sc.s.Timer2, sc.t.runtime), 10);
    QCOMPARE(tickIntervalMs(sc.s.Timer4, sc.t.runtime), 200);
    QVERIFY(sc.s.Timer1.enabledForTesting());
    QVERIFY(sc.s.Timer2.enabledForTesting());
    QVERIFY(sc.s.Timer4.enabledForTesting());
}

void TwoPlayersLayout::titlesStandInFrontOfTheirShadows() {
    // Each dark red title stands in front of its default-coloured copy, which shows 2 pixels
    // right and down as a shadow.
    Screen sc;
    Form2& s = sc.s;
    QCOMPARE(s.childAt(20, 12), &s.Label13);
    QCOMPARE(s.childAt(180, 12), &s.Label12);
    const QImage image = drawn(s);
    for (Label* title : {&s.Label13, &s.Label12}) {
        const QRect area = title->geometry().intersected(s.rect());
        QVERIFY(count(image, area, qRgb(192, 0, 0)) > 30);
        QVERIFY(count(image, area.adjusted(0, 0, 3, 3), qRgb(0, 0, 0)) > 10);
    }
}

void TwoPlayersLayout::hiddenFleetLooksLikeWater() {
    // Placed ships show; once concealed, the board draws exactly as water.
    Screen sc;
    Form2& s = sc.s;
    const QRect leftBoard(8, 32, 121, 121);
    const QImage water = s.grab(leftBoard).toImage();
    s.p_Click(9);
    s.p_Click(10);
    s.p_Click(21);
    QVERIFY(s.grab(leftBoard).toImage() != water);
    s.Timer2.fire();
    QVERIFY(s.p(9).shows(s.tiles.pclod));
    QCOMPARE(s.grab(leftBoard).toImage(), water);
    QCOMPARE(s.grab(leftBoard).toImage(), s.grab(leftBoard.translated(160, 0)).toImage());
}

void TwoPlayersLayout::promptsDrawUnderTheirBoards() {
    // "Umiestni vemo" draws in teal under the board being placed, "Na ťahu" in dark blue under
    // the side on turn.
    Screen sc;
    Form2& s = sc.s;
    const QRgb teal = qRgb(0, 128, 128), blue = qRgb(0, 0, 192);
    const QRect under(0, 160, 118, 25), underRight(160, 160, 143, 25);
    s.Timer4.fire();
    QImage image = drawn(s);
    QVERIFY(count(image, under, teal) > 20);
    QCOMPARE(count(image, underRight, teal), 0);
    s.p_Click(9);
    s.p_Click(10);
    s.p_Click(21);
    s.Timer4.fire();
    image = drawn(s);
    QCOMPARE(count(image, under, teal), 0);
    QVERIFY(count(image, underRight, teal) > 20);
    s.c_Click(4);
    s.c_Click(17);
    s.c_Click(25);
    s.Timer1.fire();
    s.Command1.click();
    s.Timer4.fire();
    image = drawn(s);
    QVERIFY(count(image, under, blue) > 20);
    QCOMPARE(count(image, underRight, blue), 0);
}

QTEST_MAIN(TwoPlayersLayout)
#include "test_two_players_layout.moc"
