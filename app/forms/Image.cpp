#include "Image.h"

#include <QImageReader>
#include <QPixmapCache>

namespace vemo {

QPixmap loadPng(const QString& path) {
    // Every screen shows the same pictures: each is decoded once and then shared.
    QPixmap pixmap;
    if (QPixmapCache::find(path, &pixmap))
        return pixmap;
    // Read as PNG straight away: guessing the format would load every image plugin first.
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    pixmap = QPixmap::fromImage(reader.read());
    QPixmapCache::insert(path, pixmap);
    return pixmap;
}

Image::Image(QString name)
    : name_(std::move(name)), normal_(loadPng(QStringLiteral(":/%1.png").arg(name_))) {}

const QPixmap& Image::forRatio(qreal devicePixelRatio) const {
    if (devicePixelRatio <= 1.0)
        return normal_;
    if (sharp_.isNull()) {
        sharp_ = loadPng(QStringLiteral(":/%1@2x.png").arg(name_));
        if (sharp_.isNull())
            return normal_;
        sharp_.setDevicePixelRatio(2.0);
    }
    return sharp_;
}

} // namespace vemo
