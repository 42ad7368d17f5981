// The application icon: vector layers, painted to PNG and written out as SVG.

#include "icon.h"

#include "raster.h"

#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace assets {
namespace {

// Colour reduction (median cut).
QImage toIndexed(const QImage& src, int maxColours) {
    // One common 32-bit format makes pixel() comparable whatever src was. The map keeps its keys
    // sorted, so the same picture yields the same palette order on each run.
    const QImage rgb = src.convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, int> counts;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            ++counts[rgb.pixel(x, y) | 0xff000000u];

    QList<QRgb> palette;
    // With few enough colours the palette is exact: the search at the end finds distance 0 for
    // each pixel, so nothing is lost. Otherwise the colours go into boxes, one palette entry a
    // box.
    if (static_cast<int>(counts.size()) <= maxColours) {
        for (const auto& [c, n] : counts)
            palette.push_back(c);
    } else {
        using Entry = std::pair<QRgb, int>;
        std::vector<std::vector<Entry>> boxes(1);
        for (const auto& e : counts)
            boxes[0].push_back(e);
        const auto channel = [](QRgb c, int ch) {
            return ch == 0 ? qRed(c) : ch == 1 ? qGreen(c) : qBlue(c);
        };
        while (static_cast<int>(boxes.size()) < maxColours) {
            int best = -1;
            int bestCh = 0;
            long bestScore = 0;
            for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
                const auto& box = boxes[static_cast<std::size_t>(i)];
                if (box.size() < 2)
                    continue;
                long weight = 0;
                for (const auto& e : box)
                    weight += e.second;
                for (int ch = 0; ch < 3; ++ch) {
                    int lo = 255;
                    int hi = 0;
                    for (const auto& e : box) {
                        lo = std::min(lo, channel(e.first, ch));
                        hi = std::max(hi, channel(e.first, ch));
                    }
                    // A spread counts in proportion to the pixels it affects: 100 over 50 pixels
                    // scores 5000 and beats 200 over 20 pixels, 4000. Ties keep the earlier box
                    // and channel.
                    const long score = static_cast<long>(hi - lo) * weight;
                    if (score > bestScore) {
                        bestScore = score;
                        best = i;
                        bestCh = ch;
                    }
                }
            }
            if (best < 0)
                break;
            auto& box = boxes[static_cast<std::size_t>(best)];
            // Sorting along the chosen channel lets one cut separate low values from high;
            // stability keeps the order of equal values repeatable.
            std::stable_sort(box.begin(), box.end(), [&](const Entry& a, const Entry& b) {
                return channel(a.first, bestCh) < channel(b.first, bestCh);
            });
            long total = 0;
            for (const auto& e : box)
                total += e.second;
            long acc = 0;
            // The cut falls where the lower part first holds half the pixels: counts of 5, 3 and 2
            // cut after the 5. It stays between 1 and size - 1, so neither part is empty: 1, 1 and
            // 8 cut before the 8.
            std::size_t cut = 1;
            for (; cut < box.size() - 1; ++cut) {
                acc += box[cut - 1].second;
                if (acc * 2 >= total)
                    break;
            }
            // The upper part is copied out before the box shrinks, and pushed last, because
            // push_back may move the boxes and leave the reference dangling.
            std::vector<Entry> upper(box.begin() + static_cast<long>(cut), box.end());
            box.resize(cut);
            boxes.push_back(std::move(upper));
        }
        for (const auto& box : boxes) {
            double r = 0, g = 0, b = 0, n = 0;
            for (const auto& [c, k] : box) {
                r += qRed(c) * k;
                g += qGreen(c) * k;
                b += qBlue(c) * k;
                n += k;
            }
            palette.push_back(qRgb(toByte(r / n), toByte(g / n), toByte(b / n)));
        }
    }

    QImage out(rgb.size(), QImage::Format_Indexed8);
    out.setColorTable(palette);
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb c = rgb.pixel(x, y);
            // The largest distance is 3 * 255 * 255 = 195075, well below 1 << 30, so the first
            // entry always replaces the start value. Equal distances keep the lower index.
            int best = 0;
            int bestD = 1 << 30;
            for (int i = 0; i < palette.size(); ++i) {
                const int dr = qRed(c) - qRed(palette[i]);
                const int dg = qGreen(c) - qGreen(palette[i]);
                const int db = qBlue(c) - qBlue(palette[i]);
                const int d = dr * dr + dg * dg + db * db;
                if (d < bestD) {
                    bestD = d;
                    best = i;
                }
            }
            out.setPixel(x, y, static_cast<uint>(best));
        }
    }
    return out;
}

// One shape in the icon's 32 x 32 coordinates. A gradient layer needs valid fill and fill2,
// because both outputs test gradient before they look at fill.
struct Layer {
    QPainterPath path;
    QColor fill;   // invalid: no fill
    QColor stroke; // invalid: no stroke
    double strokeWidth = 1.0;
    bool gradient = false; // linear fill from fill at g0 to fill2 at g1
    QPointF g0, g1;
    QColor fill2;
};

// Traces a closed outline clockwise from (cx - r, cy) over three tips, 1.75 r, 2.5 r and 1.95 r
// above the centre, then round a bowl reaching r below it. Y grows downwards, so the tips have the
// smaller y.
QPainterPath flamePath(double cx, double cy, double r) {
    QPainterPath p;
    p.moveTo(cx - r, cy);
    p.cubicTo(cx - r, cy - 0.8 * r, cx - 0.9 * r, cy - 1.2 * r, cx - 0.65 * r, cy - 1.75 * r);
    p.cubicTo(cx - 0.45 * r, cy - 1.2 * r, cx - 0.3 * r, cy - 1.05 * r, cx - 0.15 * r,
              cy - 1.2 * r);
    p.cubicTo(cx - 0.1 * r, cy - 1.8 * r, cx - 0.05 * r, cy - 2.1 * r, cx + 0.05 * r, cy - 2.5 * r);
    p.cubicTo(cx + 0.25 * r, cy - 1.8 * r, cx + 0.35 * r, cy - 1.35 * r, cx + 0.45 * r,
              cy - 1.3 * r);
    p.cubicTo(cx + 0.55 * r, cy - 1.5 * r, cx + 0.65 * r, cy - 1.7 * r, cx + 0.8 * r,
              cy - 1.95 * r);
    p.cubicTo(cx + 1.0 * r, cy - 1.2 * r, cx + r, cy - 0.6 * r, cx + r, cy);
    p.cubicTo(cx + r, cy + 0.6 * r, cx + 0.55 * r, cy + r, cx, cy + r);
    p.cubicTo(cx - 0.55 * r, cy + r, cx - r, cy + 0.6 * r, cx - r, cy);
    p.closeSubpath();
    return p;
}

QPainterPath dropPath(double cx, double cy, double r) {
    QPainterPath p;
    p.moveTo(cx, cy - 2.0 * r);
    p.cubicTo(cx + 0.3 * r, cy - 1.3 * r, cx + r, cy - 0.8 * r, cx + r, cy);
    p.cubicTo(cx + r, cy + 0.6 * r, cx + 0.55 * r, cy + r, cx, cy + r);
    p.cubicTo(cx - 0.55 * r, cy + r, cx - r, cy + 0.6 * r, cx - r, cy);
    p.cubicTo(cx - r, cy - 0.8 * r, cx - 0.3 * r, cy - 1.3 * r, cx, cy - 2.0 * r);
    p.closeSubpath();
    return p;
}

// Lists the shapes from back to front, as later ones cover earlier ones. icon() and iconSvg() both
// draw from this list, so a change reaches the PNG and the SVG alike.
std::vector<Layer> iconLayers() {
    std::vector<Layer> layers;
    const auto add = [&](QPainterPath path, QColor fill, QColor stroke = {}, double width = 1.0) {
        Layer l;
        l.path = std::move(path);
        l.fill = fill;
        l.stroke = stroke;
        l.strokeWidth = width;
        layers.push_back(std::move(l));
        // Points into the vector, so it holds only until the next add, which may reallocate;
        // gradients are therefore filled in straight away.
        return &layers.back();
    };

    QPainterPath sea;
    sea.addRect(0, 0, 32, 32);
    Layer* water = add(sea, QColor(140, 140, 255));
    water->gradient = true;
    water->g0 = {0, 0};
    water->g1 = {32, 32};
    water->fill2 = QColor(96, 96, 236);

    // From each point a crest and a trough, 6 units wide together, are drawn in pale and again 0.9
    // lower in dark. The point (4, 13) gives a pale line from (4, 13.9) to (10, 13.9).
    const std::array<QPointF, 4> waves{{{2.5, 4}, {4, 13}, {18.5, 25}, {23.5, 17.5}}};
    for (const auto& w : waves) {
        QPainterPath pale;
        pale.moveTo(w.x(), w.y() + 0.9);
        pale.quadTo(w.x() + 1.5, w.y() - 0.8, w.x() + 3, w.y() + 0.9);
        pale.quadTo(w.x() + 4.5, w.y() + 2.6, w.x() + 6, w.y() + 0.9);
        add(pale, {}, QColor(176, 176, 255), 1.0);
        QPainterPath dark;
        dark.moveTo(w.x(), w.y() + 1.8);
        dark.quadTo(w.x() + 1.5, w.y() + 0.1, w.x() + 3, w.y() + 1.8);
        dark.quadTo(w.x() + 4.5, w.y() + 3.5, w.x() + 6, w.y() + 1.8);
        add(dark, {}, QColor(0, 0, 236), 1.1);
    }

    // The ship is drawn upright round the origin, bow at negative y. Points are turned first and
    // moved second, so the bow at (0, -14.5) lands near (26.25, 5.75), at the upper right.
    QTransform ship;
    ship.translate(16, 16);
    ship.rotate(45);

    QPainterPath hull;
    hull.moveTo(0, -14.5);
    hull.cubicTo(3.4, -11.5, 5.8, -6, 5.8, 0);
    hull.cubicTo(5.8, 6.5, 4.8, 13, 0, 13);
    hull.cubicTo(-4.8, 13, -5.8, 6.5, -5.8, 0);
    hull.cubicTo(-5.8, -6, -3.4, -11.5, 0, -14.5);
    hull.closeSubpath();
    Layer* h = add(ship.map(hull), QColor(208, 208, 208), QColor(0, 0, 0), 1.0);
    h->gradient = true;
    // Layers hold finished coordinates and no transform, so the gradient's ends must go through
    // ship just as the path does.
    h->g0 = ship.map(QPointF(-4.5, -3));
    h->g1 = ship.map(QPointF(5, 2));
    h->fill2 = QColor(120, 120, 120);

    QPainterPath bridge;
    bridge.moveTo(0, -7.5);
    bridge.lineTo(2.7, -5);
    bridge.lineTo(2.7, -1.2);
    bridge.lineTo(-2.7, -1.2);
    bridge.lineTo(-2.7, -5);
    bridge.closeSubpath();
    add(ship.map(bridge), QColor(0, 0, 0));

    QPainterPath turret;
    turret.addEllipse(QPointF(0, 7.5), 2.4, 2.4);
    turret.addRect(-0.6, 8.5, 1.2, 4.0);
    // The disc reaches down to 9.9 and the bar starts at 8.5; under the default odd-even rule
    // their overlap would be a hole. SVG fills by the nonzero rule by default, so the written path
    // needs no attribute.
    turret.setFillRule(Qt::WindingFill);
    add(ship.map(turret), QColor(0, 0, 0));

    QPainterPath crack;
    crack.moveTo(-5.3, 3.2);
    crack.lineTo(-3.4, 2.4);
    crack.lineTo(-1.2, 4.4);
    crack.lineTo(1.2, 2.6);
    crack.lineTo(3.4, 4.6);
    crack.lineTo(5.3, 3.5);
    add(ship.map(crack), {}, QColor(0, 0, 0), 1.2);

    // Only the centres are turned with the ship; the flames are built in icon coordinates, so they
    // point straight up.
    const QPointF bow = ship.map(QPointF(0, -10));
    const QPointF mid = ship.map(QPointF(0, 3.5));
    // Three nested shapes, painted largest first: their tops lie 2.5 r, 1.16 r and 0.36 r above
    // the point, their bottoms r, 0.88 r and 0.78 r below it.
    const auto fire = [&](QPointF at, double r) {
        add(flamePath(at.x(), at.y(), r), QColor(255, 0, 0), QColor(150, 0, 0), 0.5);
        add(dropPath(at.x(), at.y() + 0.2 * r, 0.68 * r), QColor(254, 156, 37));
        add(dropPath(at.x(), at.y() + 0.4 * r, 0.38 * r), QColor(255, 255, 0));
    };
    fire(bow, 2.2);
    fire(mid, 2.9);
    return layers;
}

// The painter keeps its brush and pen between layers, so both are set for each one, even to none;
// otherwise a layer would inherit them from the layer before.
void paintLayers(QPainter& p, const std::vector<Layer>& layers) {
    for (const auto& l : layers) {
        if (l.gradient) {
            QLinearGradient g(l.g0, l.g1);
            g.setColorAt(0, l.fill);
            g.setColorAt(1, l.fill2);
            p.setBrush(g);
        } else if (l.fill.isValid()) {
            p.setBrush(l.fill);
        } else {
            p.setBrush(Qt::NoBrush);
        }
        if (l.stroke.isValid()) {
            QPen pen(l.stroke, l.strokeWidth);
            pen.setJoinStyle(Qt::RoundJoin);
            pen.setCapStyle(Qt::RoundCap);
            p.setPen(pen);
        } else {
            p.setPen(Qt::NoPen);
        }
        p.drawPath(l.path);
    }
}

} // namespace

QImage icon(int scale) {
    QImage img(32 * scale, 32 * scale, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        // The inner block ends the painter before the image is read.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        paintLayers(p, iconLayers());
    }
    // Antialiasing blends edges into many shades, hence the reduction to 256, the most an 8-bit
    // index can address.
    return toIndexed(img, 256);
}

namespace {

// Two decimals without idle zeros: 16.50 gives 16.5. The point stops the loop, so 10.00 gives 10
// and not 1. A tiny negative such as -0.004 would end as -0, which becomes 0.
QString num(double v) {
    QString s = QString::number(v, 'f', 2);
    while (s.endsWith('0'))
        s.chop(1);
    if (s.endsWith('.'))
        s.chop(1);
    return s == "-0" ? QStringLiteral("0") : s;
}

// Writes absolute commands and no close command: closeSubpath leaves an outline ending where it
// began, and the round caps look like a round join there.
QString svgPath(const QPainterPath& path) {
    QString d;
    for (int i = 0; i < path.elementCount(); ++i) {
        const auto e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            d += QStringLiteral("M %1,%2 ").arg(num(e.x), num(e.y));
            break;
        case QPainterPath::LineToElement:
            d += QStringLiteral("L %1,%2 ").arg(num(e.x), num(e.y));
            break;
        case QPainterPath::CurveToElement: {
            // A cubic takes three elements: first control point, second control point, end. The
            // two data elements are consumed here, so i skips them. Quadratic curves are stored as
            // cubics too.
            const auto c1 = path.elementAt(i + 1);
            const auto c2 = path.elementAt(i + 2);
            d += QStringLiteral("C %1,%2 %3,%4 %5,%6 ")
                     .arg(num(e.x), num(e.y), num(c1.x), num(c1.y), num(c2.x), num(c2.y));
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    return d.trimmed();
}

} // namespace

// Makes the same choices as paintLayers, in the same order, so the two must be changed together.
QByteArray iconSvg() {
    const auto layers = iconLayers();
    QString defs;
    QString body;
    int gradients = 0;
    for (const auto& l : layers) {
        QString fill = QStringLiteral("none");
        if (l.gradient) {
            // Ids count up in layer order, g1 for the sea and g2 for the hull. userSpaceOnUse fits
            // g0 and g1, which are icon coordinates.
            const QString id = QStringLiteral("g%1").arg(++gradients);
            defs += QStringLiteral("  <linearGradient id=\"%1\" gradientUnits=\"userSpaceOnUse\" "
                                   "x1=\"%2\" y1=\"%3\" x2=\"%4\" y2=\"%5\">"
                                   "<stop offset=\"0\" stop-color=\"%6\"/>"
                                   "<stop offset=\"1\" stop-color=\"%7\"/></linearGradient>\n")
                        .arg(id, num(l.g0.x()), num(l.g0.y()), num(l.g1.x()), num(l.g1.y()),
                             l.fill.name(), l.fill2.name());
            fill = QStringLiteral("url(#%1)").arg(id);
        } else if (l.fill.isValid()) {
            fill = l.fill.name();
        }
        QString stroke;
        if (l.stroke.isValid())
            stroke = QStringLiteral(" stroke=\"%1\" stroke-width=\"%2\" stroke-linejoin=\"round\" "
                                    "stroke-linecap=\"round\"")
                         .arg(l.stroke.name(), num(l.strokeWidth));
        body +=
            QStringLiteral("  <path d=\"%1\" fill=\"%2\"%3/>\n").arg(svgPath(l.path), fill, stroke);
    }
    QString svg = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" "
                                 "height=\"64\" viewBox=\"0 0 32 32\">\n");
    if (!defs.isEmpty())
        svg += QStringLiteral(" <defs>\n") + defs + QStringLiteral(" </defs>\n");
    svg += body + QStringLiteral("</svg>\n");
    return svg.toUtf8();
}

} // namespace assets
