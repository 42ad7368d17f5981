#pragma once

#include <QByteArray>
#include <QImage>

namespace assets {

// The icon at 32 x 32 times scale, in 256 colours at most; and the same drawing as SVG.
QImage icon(int scale);
QByteArray iconSvg();

} // namespace assets
