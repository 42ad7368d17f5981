#include "Image.h"

namespace vemo {

Image::Image(QString name)
    : name_(std::move(name)), normal_(QStringLiteral(":/%1.png").arg(name_)) {}

const QPixmap& Image::forRatio(qreal devicePixelRatio) const {
    if (devicePixelRatio <= 1.0)
        return normal_;
    if (sharp_.isNull()) {
        sharp_.load(QStringLiteral(":/%1@2x.png").arg(name_));
        if (sharp_.isNull())
            return normal_;
        sharp_.setDevicePixelRatio(2.0);
    }
    return sharp_;
}

} // namespace vemo
