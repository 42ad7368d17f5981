#pragma once

#include <QImage>
#include <QSize>

namespace assets {

// The menu shows each photograph in a picture control of 1500 x 735 twips.
constexpr QSize kPhotoShown(100, 49);

// Each photograph drawn at its full size, at 1 or 2 device pixels a scene pixel.
QImage photo1(int scale);
QImage photo2(int scale);
QImage photo3(int scale);
QImage photo4(int scale);

// A photograph at the size the menu shows it, from the drawing at its full size: scaled down as
// Qt smooth-scales a picture drawn into a smaller rectangle at that pixel ratio, so that the
// stored pixels are the ones a screen would show from the full drawing.
QImage asShown(const QImage& drawing, int scale);

} // namespace assets
