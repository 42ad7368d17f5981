// The menu's four photographs: greyscale scenes of warships at sea.

#include "photographs.h"

#include "photo_canvas.h"
#include "warship.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assets {

// Overcast morning, calm sea, a battleship steaming right with smoke trailing.
QImage photo1(int scale) {
    // Scene coordinates are used for all the drawing: u runs across 300 units, v down 90, whatever
    // the scale. px is the size of one device pixel in those units, 0.5 at scale 2.
    Photo ph(300, 90, scale, 0.0);
    const double horizon = 56;
    const double px = 1.0 / scale;
    ph.shade([&](double u, double v, double) {
        if (v < horizon) {
            const double t = clamp01(v / horizon);
            // The power of 1.3 keeps the upper sky dark for longer: halfway down, t is 0.5 and its
            // power about 0.41, giving a tone near 150 where a straight blend would give 159.
            double g = mix(112, 206, std::pow(t, 1.3));
            const double c = fbm(u / 60.0, v / 13.0, 11, 5);
            // The same noise value sets both cover and thickness. Cloud starts to show at 0.42 and
            // is full at 0.72, while its tone sinks from 226 to 140 between 0.58 and 0.9, so thin
            // edges are pale and thick middles dark. The cover loses up to 45% towards the
            // horizon.
            const double puffs = smoothstep(0.42, 0.72, c);
            g = mix(g, mix(226, 140, smoothstep(0.58, 0.9, c)), puffs * (1.0 - 0.45 * t));
            g += (fbm(u / 9.0, v / 4.0, 12, 2) - 0.5) * 14 * puffs;
            return g;
        }
        const double d = v - horizon;
        return mix(160, 80, std::pow(clamp01(d / 34.0), 0.7));
    });

    // Places along a ship are fractions of its length, 0 at the stern and 1 at the bow, while
    // heights are in scene units before placing. The first block therefore starts at 0.46 * 216,
    // about 99 units from the stern.
    Warship ship;
    ship.length = 216;
    ship.bowFreeboard = 14;
    ship.midFreeboard = 11;
    ship.sternFreeboard = 9;
    ship.breakAt = 0.38;
    ship.blocks = {{0.46, 0.665, 11},       {0.565, 0.67, 19}, {0.59, 0.655, 27},
                   {0.575, 0.665, 2.5, 31}, {0.28, 0.40, 10},  {0.325, 0.37, 16}};
    ship.turrets = {{0.81, 0, 18, 1},   {0.715, 6, 18, 1}, {0.24, 5, 18, -1},
                    {0.145, 0, 18, -1}, {0.545, 12, 7, 1}, {0.43, 11, 7, -1}};
    ship.funnels = {{0.51, 15, 27, 2.5}};
    ship.masts = {{0.625, 52, 17, true}, {0.35, 36, 11, false}};
    const QTransform place = broadside(40, 73, false, ship.length);

    // The reflection goes in before the sea pass, which adds waves to the tones it is handed, so
    // the waves break the reflection up. The ship itself is painted after that pass and keeps its
    // edges. All four photographs depend on this order.
    ph.paint([&](QPainter& p) { drawReflection(p, ship, place, 75, 0.35); });
    ph.shade([&](double u, double v, double g) {
        if (v <= horizon)
            return g;
        const double w = seaWaves(u, v, horizon, 21, 0.3, px);
        // Waves add in proportion to their height, and crests get extra light from 0.45 upwards. A
        // value of 0.8 adds 36.8 plus the full 30.
        g += w * 46 + smoothstep(0.45, 0.8, w) * 30;
        // This mottling is strongest at the horizon and has faded out 6 units below it, so it does
        // not disturb the nearer waves.
        g += (fbm(u / 30.0, v * 1.5, 22, 2) - 0.5) * 14 * (1.0 - smoothstep(0, 6, v - horizon));
        return g;
    });
    ph.paint([&](QPainter& p) {
        // drawSmoke works in scene coordinates, so the funnel top has to go through place first.
        // The drift is to the left because the bow points right: the last of the 16 puffs lies 135
        // units astern and 21 higher. Smoke precedes the ship so that the ship covers its near
        // end.
        const QPointF top = place.map(ship.funnelTop(0));
        drawSmoke(p, top + QPointF(-2, -2), QPointF(-9, -1.4), 16, 5, 0.9, 70, 0.5, 31);
        QLinearGradient upper(0, 10, 0, 73);
        upper.setColorAt(0, QColor(88, 88, 88));
        upper.setColorAt(1, QColor(66, 66, 66));
        drawWarship(p, ship, place, QColor(42, 42, 42), upper, 110);
        drawFoam(p, ship, place, 11, 45, 228, 41);
    });
    return ph.finish(9, 0.55, 51);
}

// Squall, rough sea, a battlecruiser heading at the camera from the right.
QImage photo2(int scale) {
    Photo ph(300, 90, scale, -2.5);
    const double horizon = 38;
    const double px = 1.0 / scale;
    ph.shade([&](double u, double v, double) {
        if (v < horizon) {
            const double t = clamp01(v / horizon);
            double g = mix(68, 118, t);
            // Adding v / 30 to the horizontal noise coordinate slants the clouds, since the
            // pattern shifts sideways as v grows.
            const double c = fbm(u / 45.0 + v / 30.0, v / 11.0, 61, 5);
            g = mix(g, 52, smoothstep(0.45, 0.75, c) * 0.8);
            g += (fbm(u / 12.0, v / 5.0, 62, 3) - 0.5) * 30;
            // A pale band brightens over the last 13 units above the horizon. The noise has a
            // fixed second coordinate, so its strength varies along the horizon but not with
            // height, between 60.5 and 110 at its brightest.
            g += 110 * smoothstep(horizon - 13, horizon - 1, v) *
                 (0.55 + 0.45 * valueNoise(u / 30.0, 0, 63));
            return g;
        }
        const double d = v - horizon;
        return mix(135, 50, std::pow(clamp01(d / 50.0), 0.6));
    });

    Warship ship;
    ship.length = 200;
    ship.bowFreeboard = 15;
    ship.midFreeboard = 10;
    ship.sternFreeboard = 9;
    ship.breakAt = 0.45;
    ship.blocks = {{0.38, 0.70, 10}, {0.635, 0.72, 18}, {0.655, 0.71, 25}, {0.27, 0.34, 9}};
    ship.turrets = {{0.83, 0, 17, 1}, {0.745, 6, 17, 1}, {0.18, 0, 17, -1}, {0.33, 7, 13, -1}};
    ship.funnels = {{0.585, 13, 24, 3.5}, {0.465, 13, 24, 3.5}};
    ship.masts = {{0.685, 48, 16, false}, {0.29, 38, 11, false}};
    // The stern end stands at (268, 47) at 0.45 of full size and the bow at (40, 74) at 1.45. The
    // waterline slopes down towards the viewer, and both ends must stay below the horizon at 38
    // for the ship to sit in the water.
    const QTransform place = inPerspective(ship, QPointF(268, 47), 0.45, QPointF(40, 74), 1.45);

    ph.paint([&](QPainter& p) { drawReflection(p, ship, place, 40, 0.25); });
    ph.shade([&](double u, double v, double g) {
        if (v <= horizon)
            return g;
        const double w = seaWaves(u, v, horizon, 71, 1.0, px);
        g += w * 60;
        // Whitecaps need a high wave and a high noise value together, because the two factors are
        // multiplied. Crests are thus broken into patches instead of turning white along their
        // whole length.
        const double caps = fbm(u / 6.0, v / 2.0, 72, 2);
        g += smoothstep(0.5, 0.85, w) * smoothstep(0.45, 0.7, caps) * 120;
        return g;
    });
    ph.paint([&](QPainter& p) {
        // Funnel 1 stands nearer the stern, which is the far end here, so its smoke is painted
        // first and the nearer plume overlaps it.
        drawSmoke(p, place.map(ship.funnelTop(1)), QPointF(7, -1.1), 12, 3.5, 0.8, 44, 0.6, 81);
        drawSmoke(p, place.map(ship.funnelTop(0)), QPointF(7, -1.3), 12, 4.0, 0.8, 40, 0.6, 82);
        drawWarship(p, ship, place, QColor(30, 30, 30), QColor(50, 50, 50), 90);
        drawFoam(p, ship, place, 13, 12, 222, 83);
        XorShift rng(84);
        const QPointF bow = place.map(QPointF(ship.length * 0.96, 0));
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 90; ++i) {
            // Both offsets are scaled by the same a, which gathers the spray close to the bow and
            // thins it outwards. The range of -9 to 5 throws more of it ahead, to the left, than
            // back along the hull.
            const double a = rng.uniform(0.0, 1.0);
            const QPointF at = bow + QPointF(rng.uniform(-9, 5) * a, -rng.uniform(0, 12) * a);
            const int t = toByte(rng.uniform(190, 240));
            p.setBrush(QColor(t, t, t, toByte(rng.uniform(50, 150))));
            p.drawEllipse(at, rng.uniform(0.5, 1.6), rng.uniform(0.4, 1.2));
        }
    });
    return ph.finish(12, 0.7, 91);
}

// Afternoon sun behind clouds, a battleship facing left firing; a consort far off.
QImage photo3(int scale) {
    Photo ph(300, 100, scale, 0.0);
    const double horizon = 70;
    const double px = 1.0 / scale;
    const QPointF sun(236, 20);
    const auto glowAt = [&](double u, double v) {
        // The glow is 1 at the sun and falls to about 0.37 at 32 units sideways, but already at
        // some 21 units up or down, because v is stretched by 1.5. Sky and sea share it, so moving
        // the sun moves both.
        return std::exp(-std::hypot(u - sun.x(), (v - sun.y()) * 1.5) / 32.0);
    };
    ph.shade([&](double u, double v, double) {
        const double glow = glowAt(u, v);
        if (v < horizon) {
            const double t = clamp01(v / horizon);
            double g = mix(128, 190, t) + 85 * glow;
            const double c = fbm(u / 70.0, v / 16.0, 101, 5);
            const double cloud = smoothstep(0.45, 0.7, c);
            // The rim is a narrow band of noise values: it rises from 0.42, peaks at 0.52 and is
            // gone at 0.66. Multiplied by the glow below, it lights cloud edges near the sun and
            // hardly any far from it.
            const double rim = smoothstep(0.42, 0.52, c) * (1.0 - smoothstep(0.52, 0.66, c));
            g = mix(g, mix(150, 112, t), cloud * 0.8);
            g += rim * 110 * glow;
            const double disc = 1.0 - smoothstep(4.0, 6.0, std::hypot(u - sun.x(), v - sun.y()));
            g = mix(g, 250, disc * (1.0 - 0.55 * cloud));
            g += (fbm(u / 10.0, v / 4.0, 102, 2) - 0.5) * 12;
            return g;
        }
        const double d = v - horizon;
        return mix(165, 70, std::pow(clamp01(d / 30.0), 0.6)) + 25 * glow;
    });

    Warship ship;
    ship.length = 196;
    ship.bowFreeboard = 13;
    ship.midFreeboard = 9;
    ship.sternFreeboard = 7;
    ship.breakAt = 0.5;
    ship.blocks = {{0.43, 0.63, 12},       {0.545, 0.625, 20}, {0.56, 0.615, 27},
                   {0.535, 0.63, 2.2, 30}, {0.565, 0.61, 34},  {0.55, 0.62, 2, 37},
                   {0.575, 0.6, 40},       {0.29, 0.38, 10}};
    ship.turrets = {{0.845, 0, 16, 1},
                    {0.765, 5, 16, 1},
                    {0.215, 0, 16, -1},
                    {0.3, 6, 16, -1},
                    {0.68, 9, 7, 1}};
    ship.funnels = {{0.49, 15, 22, 5}};
    ship.masts = {{0.37, 30, 9, false}};
    // Facing left mirrors the ship, so the 58 is the bow's end of the span and the stern lies at
    // 58 + 196 = 254.
    const QTransform place = broadside(58, 80, true, ship.length);

    Warship consort;
    consort.length = 44;
    consort.bowFreeboard = 3;
    consort.midFreeboard = 2.2;
    consort.sternFreeboard = 2;
    consort.blocks = {{0.4, 0.65, 3}, {0.58, 0.66, 6}};
    consort.turrets = {{0.82, 0, 4, 1}, {0.2, 0, 4, -1}};
    consort.funnels = {{0.5, 3.5, 6, 0.8}};
    consort.masts = {{0.62, 12, 4, false}};
    // A waterline only 1.5 units below the horizon, a small hull and tones close to each other put
    // this ship in the distance.
    const QTransform consortPlace = broadside(250, 71.5, false, consort.length);

    ph.paint([&](QPainter& p) {
        drawWarship(p, consort, consortPlace, QColor(112, 112, 112), QColor(122, 122, 122));
        drawReflection(p, ship, place, 60, 0.3);
    });
    ph.shade([&](double u, double v, double g) {
        if (v <= horizon + 0.5)
            return g;
        const double d = v - horizon;
        const double w = seaWaves(u, v, horizon, 111, 0.5, px);
        g += w * 46;
        // The sun's track on the water widens towards the viewer: its half-width is 5 units at the
        // horizon and 38 at the bottom edge, 30 units lower.
        const double path = std::exp(-std::pow((u - sun.x()) / (5 + d * 1.1), 2.0));
        const double sparkle = fbm(u / 3.0, v * 1.2, 112, 2);
        // The max keeps troughs from darkening the track further: they get half of its light, and
        // a crest of height 1 gets all of it.
        g += path * (60 + 150 * smoothstep(0.55, 0.75, sparkle)) * (0.5 + 0.5 * std::max(w, 0.0));
        return g;
    });
    ph.paint([&](QPainter& p) {
        drawSmoke(p, place.map(ship.funnelTop(0)), QPointF(8, -1.9), 14, 4.5, 0.8, 62, 0.5, 121);
        // Turrets 0 and 1, the two nearest the bow, are the ones firing, so the turret list must
        // keep them first. Each gets its own seed, or both clouds would have the same shape.
        for (std::size_t i = 0; i < 2; ++i) {
            const QPointF m = place.map(ship.muzzle(i));
            drawSmoke(p, m + QPointF(-7, -2), QPointF(-6, -2.2), 9, 5, 1.7, 212, 0.7,
                      130 + static_cast<std::uint32_t>(i));
        }
        QLinearGradient upper(0, 20, 0, 80);
        upper.setColorAt(0, QColor(72, 72, 72));
        upper.setColorAt(1, QColor(52, 52, 52));
        drawWarship(p, ship, place, QColor(36, 36, 36), upper, 105);
        drawFoam(p, ship, place, 8, 30, 215, 122);
        // The flashes come last so that neither smoke nor ship covers them. Their direction is -1
        // although these turrets have 1, because the flash is drawn in scene coordinates, after
        // place has mirrored the ship.
        for (std::size_t i = 0; i < 2; ++i)
            drawMuzzleFlash(p, place.map(ship.muzzle(i)), -1, 4.5);
    });
    return ph.finish(10, 0.5, 141);
}

// Grey haze off a coast, a battleship steaming away to the right, wake towards the camera.
QImage photo4(int scale) {
    Photo ph(300, 90, scale, 1.5);
    const double horizon = 48;
    const double px = 1.0 / scale;
    ph.shade([&](double u, double v, double) {
        if (v < horizon) {
            const double t = clamp01(v / horizon);
            double g = mix(168, 214, t);
            const double c = fbm(u / 90.0, v / 20.0, 201, 4);
            g -= smoothstep(0.5, 0.8, c) * 26;
            // The edges of smoothstep are given in falling order, so the factor is 1 up to u = 30
            // and 0 from 175 on: the coast sinks to the right. Beyond that a strip 1.5 units high
            // remains as haze. The constant 3.0 makes the noise a ridge line that depends on u
            // alone.
            const double hill =
                horizon - 1.5 - 10 * fbm(u / 40.0, 3.0, 202, 4) * smoothstep(175, 30, u);
            if (v > hill)
                g = mix(g, 168, 0.85);
            return g;
        }
        const double d = v - horizon;
        return mix(186, 112, std::pow(clamp01(d / 42.0), 0.7));
    });

    Warship ship;
    ship.length = 200;
    ship.bowFreeboard = 14;
    ship.midFreeboard = 11;
    ship.sternFreeboard = 10;
    ship.breakAt = 0.42;
    ship.blocks = {{0.42, 0.67, 11}, {0.595, 0.675, 26}, {0.58, 0.685, 2.5, 29}, {0.28, 0.38, 9}};
    ship.turrets = {{0.83, 0, 18, 1}, {0.74, 6, 18, 1}, {0.19, 0, 18, 1}, {0.285, 7, 18, 1}};
    ship.funnels = {{0.52, 16, 21, 0}};
    ship.masts = {{0.64, 48, 15, true}, {0.34, 26, 8, false}};
    const QTransform place = inPerspective(ship, QPointF(26, 80), 1.7, QPointF(262, 53), 0.5);

    ph.paint([&](QPainter& p) { drawReflection(p, ship, place, 100, 0.25); });
    ph.shade([&](double u, double v, double g) {
        if (v <= horizon)
            return g;
        const double w = seaWaves(u, v, horizon, 211, 0.4, px);
        return g + w * 40 + smoothstep(0.5, 0.85, w) * 22;
    });
    ph.paint([&](QPainter& p) {
        // The wake: a widening pale band from the stern towards the camera.
        XorShift rng(221);
        const QPointF stern = place.map(QPointF(0, 0));
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 900; ++i) {
            // One random t sets a fleck's distance, spread and opacity together. At t = 0 the band
            // reaches about 2 units to either side with opacity 150; at t = 1 its centre is 40
            // units left and 12.5 down, it reaches 17.5 units, and the opacity is 60.
            const double t = rng.uniform(0.0, 1.0);
            const QPointF c = stern + QPointF(-40 * t, 12 * t + 0.5);
            const double w = 3 + 22 * t;
            const QPointF at = c + QPointF(rng.uniform(-w, w) * 0.7, rng.uniform(-w, w) * 0.12);
            const int tone = toByte(rng.uniform(205, 240));
            p.setBrush(QColor(tone, tone, tone, toByte(150 * (1.0 - 0.6 * t))));
            p.drawEllipse(at, rng.uniform(0.8, 2.6), rng.uniform(0.4, 1.0));
        }
        drawSmoke(p, place.map(ship.funnelTop(0)), QPointF(-5, -1.6), 14, 3.0, 0.9, 100, 0.45, 231);
        // drawWarship fills under the ship's own transform, so these gradients run in ship
        // coordinates, from the stern at 0 to the bow at length. The tones grow paler towards the
        // bow, which is the distant end.
        QLinearGradient hull(0, 0, ship.length, 0);
        hull.setColorAt(0, QColor(46, 46, 46));
        hull.setColorAt(1, QColor(108, 108, 108));
        QLinearGradient upper(0, 0, ship.length, 0);
        upper.setColorAt(0, QColor(66, 66, 66));
        upper.setColorAt(1, QColor(122, 122, 122));
        drawWarship(p, ship, place, hull, upper, 130);
        // A wake of 0 makes drawFoam skip its own wake, as the loop above has already painted one.
        drawFoam(p, ship, place, 5, 0, 225, 232);
        QPen pen(QColor(70, 70, 70), 0.9);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        // drawFoam leaves its last brush set. Without clearing it, the open gull curves would be
        // filled as well as stroked.
        p.setBrush(Qt::NoBrush);
        for (const QPointF g : {QPointF(58, 13), QPointF(68, 19), QPointF(50, 23)}) {
            QPainterPath gull;
            gull.moveTo(g + QPointF(-3, -0.8));
            gull.quadTo(g + QPointF(-1.5, -1.6), g);
            gull.quadTo(g + QPointF(1.5, -1.6), g + QPointF(3, -0.8));
            p.drawPath(gull);
        }
    });
    return ph.finish(10, 0.45, 241);
}

// A photograph at the size the menu shows it, from the drawing at its full size: scaled down as
// Qt smooth-scales a picture drawn into a smaller rectangle at that pixel ratio, so that the
// stored pixels are the ones a screen would show from the full drawing.
QImage asShown(const QImage& drawing, int scale) {
    QImage source = drawing.convertToFormat(QImage::Format_RGB32);
    source.setDevicePixelRatio(scale);
    // The ratio makes the painter count in shown units while the image holds device pixels: at
    // scale 2 it has 200 x 98 pixels but is addressed as 100 x 49. The whole drawing is stretched
    // to that rectangle, whatever its proportions.
    QImage shown(kPhotoShown * scale, QImage::Format_RGB32);
    shown.setDevicePixelRatio(scale);
    shown.fill(Qt::black);
    {
        // The inner block ends the painter, and with it the hold on the image, before the ratio is
        // changed and the image converted.
        QPainter p(&shown);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(QPoint(0, 0), kPhotoShown), source);
    }
    shown.setDevicePixelRatio(1);
    return shown.convertToFormat(QImage::Format_Grayscale8);
}

} // namespace assets
