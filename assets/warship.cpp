/*
 * Builds a ship's side view from its measurements and paints it with its reflection, smoke, foam
 * and gun flashes. Outlines are in ship coordinates: x runs from the stern at 0 to the bow at
 * length, y is 0 at the waterline and falls going up. A transform from broadside or inPerspective
 * places them in the scene. The ship, reflection and foam functions take that transform
 * themselves, whereas smoke and flashes expect points already mapped through it.
 */
#include "warship.h"

#include <QPolygonF>

#include <algorithm>
#include <numbers>

namespace assets {

// Traces one closed outline: up the curved stern, along the deck in 60 short steps that follow its
// height, then down the raked bow. The lower ends lie at y = 1.5, a little under the waterline, so
// that foam and water can overlap the hull.
QPainterPath Warship::hull() const {
    const double l = length;
    QPainterPath p;
    p.moveTo(0.03 * l, 1.5);
    p.lineTo(0.015 * l, 0);
    p.cubicTo(0.0, deck(0) * 0.3, -0.004 * l, deck(0) * 0.7, -0.002 * l, deck(0));
    for (int i = 1; i <= 60; ++i) {
        const double x = l * i / 60.0;
        p.lineTo(x, deck(x));
    }
    p.lineTo(l + 0.008 * l, deck(l) - 0.6);
    p.cubicTo(l - 0.01 * l, deck(l) * 0.55, l - 0.045 * l, deck(l) * 0.15, l - 0.07 * l, 1.5);
    p.closeSubpath();
    return p;
}

QPainterPath Warship::upperWorks() const {
    const double l = length;
    QPainterPath all;
    // Parts are united, not just added to one path, because under the default odd-even fill rule
    // overlapping shapes would cut holes in each other.
    const auto add = [&](const QPainterPath& part) { all = all.united(part); };
    const auto rect = [&](QPointF a, QPointF b) {
        QPainterPath r;
        // The corners may come in any order: a turret facing aft passes its barrel from right to
        // left, and normalized turns that into a valid rectangle.
        r.addRect(QRectF(a, b).normalized());
        add(r);
    };
    const auto poly = [&](const QPolygonF& points) {
        QPainterPath r;
        r.addPolygon(points);
        r.closeSubpath();
        add(r);
    };
    for (const auto& m : masts) {
        const double x = m.x * l;
        const double d = deck(x);
        const double top = d - m.height;
        rect({x - 0.9, top}, {x + 0.9, d + 1});
        if (m.tripod) {
            // The two slanting legs leave the mast 30% down from its top and reach the deck 16% of
            // its height to either side, so a mast of 52 gets feet about 8.3 units out.
            const double foot = m.height * 0.16;
            poly(QPolygonF{{x - 0.8, top + m.height * 0.3},
                           {x + 0.8, top + m.height * 0.3},
                           {x - foot + 1.3, d + 1},
                           {x - foot - 0.3, d + 1}});
            poly(QPolygonF{{x - 0.8, top + m.height * 0.3},
                           {x + 0.8, top + m.height * 0.3},
                           {x + foot + 0.3, d + 1},
                           {x + foot - 1.3, d + 1}});
            rect({x - 3.4, top + m.height * 0.12}, {x + 3.4, top + m.height * 0.23});
        }
        rect({x - m.yard / 2, top + m.height * 0.3}, {x + m.yard / 2, top + m.height * 0.3 + 1.1});
        rect({x - 0.45, top - 6}, {x + 0.45, top});
    }
    for (const auto& b : blocks) {
        const double x0 = b.x0 * l;
        const double x1 = b.x1 * l;
        // The smaller y is the higher deck end, so heights count from there. A block without a
        // base reaches down past the lower end by 1, which closes the gap under it where the deck
        // slopes or steps; one with a base is a platform raised above the deck.
        const double floor = std::min(deck(x0), deck(x1));
        const double top = floor - b.base - b.height;
        if (b.base > 0)
            rect({x0, top}, {x1, floor - b.base});
        else
            rect({x0, top}, {x1, std::max(deck(x0), deck(x1)) + 1});
    }
    for (const auto& f : funnels) {
        const double x = f.x * l;
        const double d = deck(x);
        // The rake moves the top towards the stern, and the cap below follows it.
        poly(QPolygonF{{x - f.width / 2, d + 1},
                       {x + f.width / 2, d + 1},
                       {x + f.width / 2 - f.rake, d - f.height},
                       {x - f.width / 2 - f.rake, d - f.height}});
        rect({x - f.width / 2 - f.rake - 0.9, d - f.height - 1.4},
             {x + f.width / 2 - f.rake + 0.9, d - f.height + 1.0});
    }
    for (const auto& t : turrets) {
        const double x = t.x * l;
        const double d = deck(x);
        const double base = d - t.level;
        const double w = t.size;
        const double h = t.size * 0.5;
        // dir is 1 or -1 and mirrors the housing and barrel about the turret's centre. For size 18
        // the barrel runs from 5.4 to 28.8 units out and is 2.7 thick; the minimum of 1.7 keeps
        // small guns visible.
        const double dir = t.dir;
        if (t.level > 0)
            rect({x - w * 0.34, base}, {x + w * 0.34, d + 1});
        poly(QPolygonF{{x - dir * w * 0.5, base + 0.5},
                       {x - dir * w * 0.52, base - h * 0.8},
                       {x - dir * w * 0.4, base - h},
                       {x + dir * w * 0.18, base - h},
                       {x + dir * w * 0.5, base - h * 0.4},
                       {x + dir * w * 0.5, base + 0.5}});
        const double gt = std::max(1.7, t.size * 0.15);
        const double gy = base - h * 0.62;
        rect({x + dir * w * 0.3, gy}, {x + dir * w * 1.6, gy + gt});
    }
    return all;
}

void drawWarship(QPainter& p, const Warship& ship, const QTransform& place, const QBrush& hull,
                 const QBrush& upper, int highlight) {
    const QTransform saved = p.transform();
    // Qt applies the left factor first, so points go from ship to scene and then through whatever
    // the painter already had. Only the transform is put back at the end: pen and brush stay
    // changed for the caller.
    p.setTransform(place * saved);
    p.setPen(Qt::NoPen);
    p.setBrush(upper);
    p.drawPath(ship.upperWorks());
    // The hull is painted second to cover the feet of the upper works, which reach 1 unit below
    // the deck.
    p.setBrush(hull);
    p.drawPath(ship.hull());
    if (highlight > 0) {
        // Light catching the deck edge, and a row of scuttles below it.
        const double l = ship.length;
        QPainterPath edge;
        edge.moveTo(0.01 * l, ship.deck(0.01 * l) + 0.5);
        for (int i = 1; i <= 60; ++i) {
            const double x = l * (0.01 + 0.98 * i / 60.0);
            edge.lineTo(x, ship.deck(x) + 0.5);
        }
        p.setPen(QPen(QColor(highlight, highlight, highlight, 150), 0.8));
        p.setBrush(Qt::NoBrush);
        p.drawPath(edge);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(highlight, highlight, highlight, 110));
        // The row leaves out the ends, where the hull curves in. With a length of 216 it runs from
        // about 25.9 to below 190.1, which gives 37 scuttles.
        for (double x = 0.12 * l; x < 0.88 * l; x += 4.5)
            p.drawEllipse(QPointF(x, ship.deck(x) * 0.45), 0.45, 0.45);
    }
    p.setTransform(saved);
}

void drawReflection(QPainter& p, const Warship& ship, const QTransform& place, int tone,
                    double opacity) {
    // Mirrors the hull about the waterline and flattens it to 45%, so a deck 14 units up lands 6.3
    // below. It must be the first factor, while y is still measured from the waterline.
    const QTransform flip(1, 0, 0, -0.45, 0, 0);
    p.save();
    p.setOpacity(opacity);
    const QColor c(tone, tone, tone);
    const QTransform saved = p.transform();
    p.setTransform(flip * place * saved);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(ship.hull());
    p.restore();
}

// Soft round puffs along a drifting line.
void drawSmoke(QPainter& p, QPointF from, QPointF drift, int puffs, double radius, double growth,
               int tone, double alpha, std::uint32_t seed) {
    XorShift rng(seed);
    p.setPen(Qt::NoPen);
    // The far puffs are painted first, so the small, dense ones near the source lie on top.
    // Changing the puff count or the order of the random draws changes the whole plume for a given
    // seed.
    for (int i = puffs - 1; i >= 0; --i) {
        const double t = static_cast<double>(i);
        for (int k = 0; k < 3; ++k) {
            const double r = (radius + growth * t) * rng.uniform(0.55, 1.0);
            const QPointF c =
                from + drift * t + QPointF(rng.uniform(-0.5, 0.5) * r, rng.uniform(-0.5, 0.5) * r);
            const int shade =
                std::clamp(tone + static_cast<int>(rng.uniform(-14, 14) + t * 1.2), 0, 255);
            QRadialGradient g(c, r);
            // Opacity drops with distance but not to nothing: the last of 16 puffs still has about
            // 39% of alpha.
            const double a = alpha * (1.0 - 0.65 * t / puffs);
            g.setColorAt(0.0, QColor(shade, shade, shade, toByte(255 * a)));
            g.setColorAt(0.5, QColor(shade, shade, shade, toByte(190 * a)));
            g.setColorAt(1.0, QColor(shade, shade, shade, 0));
            p.setBrush(g);
            p.drawEllipse(c, r, r);
        }
    }
}

// Foam in ship coordinates: along the waterline, a bow wave and a wake astern.
void drawFoam(QPainter& p, const Warship& ship, const QTransform& place, double bowWave,
              double wake, int tone, std::uint32_t seed) {
    XorShift rng(seed);
    const QTransform saved = p.transform();
    p.setTransform(place * saved);
    p.setPen(Qt::NoPen);
    const double l = ship.length;
    const auto fleck = [&](double x, double y, double rx, double ry, double a) {
        const int t = std::clamp(tone + static_cast<int>(rng.uniform(-30, 10)), 0, 255);
        p.setBrush(QColor(t, t, t, toByte(255 * std::clamp(a, 0.0, 1.0))));
        p.drawEllipse(QPointF(x, y), rx, ry);
    };
    for (int i = 0; i < 160; ++i)
        fleck(rng.uniform(0.02, 0.93) * l, rng.uniform(-0.4, 1.6), rng.uniform(1.5, 5.0),
              rng.uniform(0.35, 0.8), rng.uniform(0.15, 0.45));
    for (int i = 0; i < 260; ++i) {
        // The square root crowds the flecks towards the bow, half of them having t above 0.71. The
        // height grows with t squared, so the wave climbs steeply at the stem and lies flat
        // further aft.
        const double t = std::pow(rng.uniform(0.0, 1.0), 0.5);
        const double x = l * (0.74 + 0.25 * t) + rng.uniform(-1.5, 1.5);
        const double h = bowWave * t * t;
        fleck(x, 1.2 - rng.uniform(0.0, 1.0) * h, rng.uniform(0.6, 2.2), rng.uniform(0.4, 1.1),
              rng.uniform(0.3, 0.8));
    }
    // Density is 8 flecks a unit, so a wake of 45 gives 360 and 0 gives none. Flecks spread and
    // fade as t carries them astern.
    for (int i = 0; i < static_cast<int>(wake * 8); ++i) {
        const double t = rng.uniform(0.0, 1.0);
        const double spread = 0.8 + 2.5 * t;
        fleck(-wake * t + 0.02 * l, rng.uniform(-spread * 0.5, spread), rng.uniform(1.0, 3.5),
              rng.uniform(0.3, 0.8), 0.55 * (1.0 - t));
    }
    p.setTransform(saved);
}

// sternX is the left end of the ship's span whichever way she faces. Facing left, x = 0 maps to
// sternX + length, so that is where the stern comes to lie.
QTransform broadside(double sternX, double waterline, bool facingLeft, double length) {
    if (facingLeft)
        return QTransform(-1, 0, 0, 1, sternX + length, waterline);
    return QTransform(1, 0, 0, 1, sternX, waterline);
}

// Maps the ship's side onto a trapezoid: each end at its own x, waterline and size.
QTransform inPerspective(const Warship& ship, QPointF stern, double sternScale, QPointF bow,
                         double bowScale) {
    // The height of 50 is a measuring stick and not a limit: taller masts follow the same
    // projection. Both polygons must list their corners in the same order, or the ship would come
    // out twisted.
    const double tall = 50;
    QPolygonF from;
    from << QPointF(0, 0) << QPointF(ship.length, 0) << QPointF(ship.length, -tall)
         << QPointF(0, -tall);
    QPolygonF to;
    to << stern << bow << bow - QPointF(0, tall * bowScale)
       << stern - QPointF(0, tall * sternScale);
    QTransform t;
    QTransform::quadToQuad(from, to, t);
    return t;
}

void drawMuzzleFlash(QPainter& p, QPointF at, double dir, double size) {
    p.setPen(Qt::NoPen);
    QRadialGradient glow(at, size * 1.6);
    glow.setColorAt(0, QColor(255, 255, 255, 200));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(glow);
    p.drawEllipse(at, size * 1.8, size * 1.1);
    QPainterPath tongue;
    // The tongue starts at the muzzle and tapers to a point 2.2 sizes away on the side dir gives,
    // 9.9 units for a size of 4.5.
    tongue.moveTo(at + QPointF(0, -size * 0.35));
    tongue.quadTo(at + QPointF(dir * size * 1.2, -size * 0.6), at + QPointF(dir * size * 2.2, 0));
    tongue.quadTo(at + QPointF(dir * size * 1.2, size * 0.6), at + QPointF(0, size * 0.35));
    tongue.closeSubpath();
    p.setBrush(QColor(250, 250, 250));
    p.drawPath(tongue);
}

} // namespace assets
