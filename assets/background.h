// The windows' background: a vertical gradient, one colour a row.
#pragma once

#include <QImage>
#include <QRgb>

namespace assets {

// The gradient's colour at a row of the designed (scale 1) picture.
QRgb gradientAt(double row);
QImage background(int scale);

} // namespace assets
