// The canvas the menu's photographs are drawn on, and the sea they share.
#pragma once

#include "raster.h"

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QTransform>

#include <cmath>
#include <cstdint>

namespace assets {

// A greyscale canvas drawn in scene coordinates (logical pixels, optionally tilted about the
// centre like a hand-held camera) at any resolution.
class Photo {
public:
    Photo(int width, int height, int scale, double tilt)
        : w_(width), h_(height), img_(width * scale, height * scale, QImage::Format_RGB32) {
        img_.fill(Qt::black);
        const double cx = width / 2.0;
        const double cy = height / 2.0;
        toDevice_ = QTransform().translate(cx, cy).rotate(tilt).translate(-cx, -cy) *
                    QTransform::fromScale(scale, scale);
        toScene_ = toDevice_.inverted();
    }

    // f(u, v, grey) -> grey, evaluated at every pixel centre.
    template <typename F> void shade(F f) {
        for (int y = 0; y < img_.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(img_.scanLine(y));
            for (int x = 0; x < img_.width(); ++x) {
                const QPointF s = toScene_.map(QPointF(x + 0.5, y + 0.5));
                line[x] = grey(f(s.x(), s.y(), static_cast<double>(qRed(line[x]))));
            }
        }
    }

    template <typename F> void paint(F f) {
        QPainter p(&img_);
        p.setRenderHint(QPainter::Antialiasing);
        p.setTransform(toDevice_);
        f(p);
    }

    const QTransform& toDevice() const { return toDevice_; }

    QImage finish(double grain, double vignette, std::uint32_t seed) const {
        QImage out(img_.size(), QImage::Format_Grayscale8);
        const double sx = static_cast<double>(img_.width());
        const double sy = static_cast<double>(img_.height());
        for (int y = 0; y < img_.height(); ++y) {
            const auto* in = reinterpret_cast<const QRgb*>(img_.constScanLine(y));
            uchar* o = out.scanLine(y);
            for (int x = 0; x < img_.width(); ++x) {
                const double ex = ((x + 0.5) / sx - 0.5) * 2.0;
                const double ey = ((y + 0.5) / sy - 0.5) * 2.0;
                const double r2 = (ex * ex + ey * ey) / 2.0;
                double g = qRed(in[x]) * (1.0 - vignette * r2 * std::sqrt(r2));
                const double n = hashUnit(x, y, seed) + hashUnit(x, y, seed + 7) - 1.0;
                g += n * grain * (0.6 + 0.4 * (1.0 - std::abs(g - 128.0) / 128.0));
                o[x] = static_cast<uchar>(toByte(g));
            }
        }
        return out;
    }

    int width() const { return w_; }
    int height() const { return h_; }

private:
    int w_;
    int h_;
    QImage img_;
    QTransform toDevice_;
    QTransform toScene_;
};

// Waves on the sea plane seen in perspective, roughly in [-1, 1]: a few long swells and ridged
// noise chop. Octaves whose detail would be finer than about a pixel fade out, so the sea calms
// smoothly towards the horizon.
double seaWaves(double u, double v, double horizon, std::uint32_t seed, double chop, double pixel);

} // namespace assets
