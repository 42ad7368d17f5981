// Warships in profile for the menu's photographs, and what is drawn around them.
#pragma once

#include "raster.h"

#include <QBrush>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QTransform>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace assets {

struct Turret {
    double x;     // along the hull, 0..1
    double level; // raised above the deck
    double size;
    int dir; // +1 guns towards the bow, -1 towards the stern
};
struct Block {
    double x0, x1, height;
    double base = 0; // when > 0 a platform this high, `height` thick
};
struct Funnel {
    double x, width, height, rake;
};
struct Mast {
    double x, height, yard;
    bool tripod;
};

// A warship in profile: bow at x = length, stern at x = 0, waterline y = 0, up is negative y.
struct Warship {
    double length = 200;
    double bowFreeboard = 10;
    double midFreeboard = 7;
    double sternFreeboard = 6;
    double breakAt = 0.4; // where the raised forecastle ends
    std::vector<Block> blocks;
    std::vector<Turret> turrets;
    std::vector<Funnel> funnels;
    std::vector<Mast> masts;

    double deck(double x) const {
        const double t = x / length;
        double f = mix(sternFreeboard, midFreeboard, smoothstep(breakAt - 0.02, breakAt + 0.01, t));
        if (t > 0.55)
            f += (bowFreeboard - midFreeboard) * std::pow((t - 0.55) / 0.45, 2.0);
        return -f;
    }
    QPointF funnelTop(std::size_t i) const {
        const Funnel& f = funnels[i];
        const double x = f.x * length;
        return {x - f.rake, deck(x) - f.height};
    }
    QPointF muzzle(std::size_t i) const {
        const Turret& t = turrets[i];
        const double x = t.x * length;
        const double base = deck(x) - t.level;
        return {x + t.dir * t.size * 1.6, base - t.size * 0.27};
    }

    QPainterPath hull() const;
    QPainterPath upperWorks() const;
};

void drawWarship(QPainter& p, const Warship& ship, const QTransform& place, const QBrush& hull,
                 const QBrush& upper, int highlight = 0);
void drawReflection(QPainter& p, const Warship& ship, const QTransform& place, int tone,
                    double opacity);
void drawSmoke(QPainter& p, QPointF from, QPointF drift, int puffs, double radius, double growth,
               int tone, double alpha, std::uint32_t seed);
void drawFoam(QPainter& p, const Warship& ship, const QTransform& place, double bowWave,
              double wake, int tone, std::uint32_t seed);
QTransform broadside(double sternX, double waterline, bool facingLeft, double length);
QTransform inPerspective(const Warship& ship, QPointF stern, double sternScale, QPointF bow,
                         double bowScale);
void drawMuzzleFlash(QPainter& p, QPointF at, double dir, double size);

} // namespace assets
