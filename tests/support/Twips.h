#pragma once

#include <QRect>

#include <cmath>

// Designed twips to pixels at 96 dpi, 15 to the pixel: the tests' own reckoning of the layout.
inline int pixels(int twips) {
    return static_cast<int>(std::lround(twips / 15.0));
}
inline QRect pixels(QRect twips) {
    return {pixels(twips.x()), pixels(twips.y()), pixels(twips.width()), pixels(twips.height())};
}
