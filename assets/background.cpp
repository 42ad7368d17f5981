#include "background.h"

#include "raster.h"

#include <algorithm>
#include <array>

namespace assets {

QRgb gradientAt(double row) {
    struct Stop {
        double at;
        int r, g, b;
    };
    constexpr std::array<Stop, 3> stops{{{0, 244, 255, 26}, {111, 254, 155, 21}, {222, 249, 1, 0}}};
    row = std::clamp(row, 0.0, 222.0);
    const Stop& a = row <= 111 ? stops[0] : stops[1];
    const Stop& b = row <= 111 ? stops[1] : stops[2];
    const double t = (row - a.at) / (b.at - a.at);
    return qRgb(toByte(mix(a.r, b.r, t)), toByte(mix(a.g, b.g, t)), toByte(mix(a.b, b.b, t)));
}

// Every row of the gradient is one colour, so the picture is one pixel wide: a window fills each
// of its rows with the pixel of that row.
QImage background(int scale) {
    QImage img(1, 223 * scale, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        img.setPixel(0, y, gradientAt(static_cast<double>(y) / scale));
    return img;
}

} // namespace assets
