// The About box's picture, drawn in the 16 colours of a VGA palette.
#pragma once

#include <QImage>
#include <QRgb>

#include <array>

namespace assets {

constexpr std::array<QRgb, 16> kVga{
    qRgb(0, 0, 0),     qRgb(0, 0, 170),    qRgb(0, 170, 0),    qRgb(0, 170, 170),
    qRgb(170, 0, 0),   qRgb(170, 0, 170),  qRgb(170, 85, 0),   qRgb(170, 170, 170),
    qRgb(85, 85, 85),  qRgb(85, 85, 255),  qRgb(85, 255, 85),  qRgb(85, 255, 255),
    qRgb(255, 85, 85), qRgb(255, 85, 255), qRgb(255, 255, 85), qRgb(255, 255, 255)};

QImage aboutPicture();

} // namespace assets
