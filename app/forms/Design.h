#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>

// The windows are designed in twips and blue-green-red colour numbers; these turn the designed
// values into Qt's device-independent pixels and colours (Qt scales them on high-dpi screens).
namespace vemo {

inline constexpr int twipsPerPixel = 15;

constexpr int px(int twips) {
    return (twips + twipsPerPixel / 2) / twipsPerPixel;
}
inline QPoint twipsPoint(int left, int top) {
    return {px(left), px(top)};
}
inline QSize twipsSize(int width, int height) {
    return {px(width), px(height)};
}
inline QRect twipsRect(int left, int top, int width, int height) {
    return {twipsPoint(left, top), twipsSize(width, height)};
}

// A colour as the designer stores it: &H00BBGGRR&.
constexpr QRgb bgr(std::uint32_t value) {
    return qRgb(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

namespace colour {
inline constexpr std::uint32_t red = 0x000000FF;
inline constexpr std::uint32_t darkRed = 0x000000C0;
inline constexpr std::uint32_t shadowRed = 0x00000080;
inline constexpr std::uint32_t darkBlue = 0x00C00000;
inline constexpr std::uint32_t green = 0x0000C000;
inline constexpr std::uint32_t teal = 0x00808000;
inline constexpr std::uint32_t paleYellow = 0x00C0FFFF;
inline constexpr std::uint32_t black = 0x00000000;
// The system's button-text colour, the default of a label.
inline constexpr std::uint32_t buttonText = black;
} // namespace colour

// Tahoma at a designed point size, as it renders at 96 dpi.
QFont tahoma(double points, bool bold = false);

namespace font {
inline constexpr double small = 8.25;
inline constexpr double medium = 11.25;
inline constexpr double large = 15.75;
inline constexpr double title = 20.25;
} // namespace font

// How far below the top of a line of Tahoma its ascent begins, where the designer's Tahoma puts
// the baseline one em below the top (its ascent is 2049 of 2048 units) and this one less.
int tahomaLineTopDrop(const QFont& font);

// Makes our Tahoma, derived from the one in Debian's fonts-wine, known to Qt, once per
// application. On X11, until a window needs the desktop's fonts, fontconfig has the system's rules
// alone and lists no system font, so that Qt's font database holds our Tahoma only.
void loadTahoma();

// Gives fontconfig and Qt the desktop's fonts, once, for a window drawn in the desktop's font
// (Qt's message box); our Tahoma stays as it was.
void useDesktopFonts();

} // namespace vemo
