#include "Image.h"

#include <QImageReader>
#include <QPixmapCache>

namespace vemo {

QPixmap loadPng(const QString& path, qreal devicePixelRatio) {
    // Every screen shows the same pictures: each is decoded once and then shared.
    const QString key = QStringLiteral("%1 at %2").arg(path).arg(devicePixelRatio);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    // Read as PNG straight away: guessing the format would load every image plugin first.
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    pixmap = QPixmap::fromImage(reader.read());
    // Set before it is shared, so that no screen has to copy it to set it.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QIcon programIcon() {
    QIcon icon;
    icon.addPixmap(loadPng(QStringLiteral(":/icon.png")));
    icon.addPixmap(loadPng(QStringLiteral(":/icon@2x.png")));
    return icon;
}

Image::Image(QString name, Scaling scaling)
    : name_(std::move(name)), scaling_(scaling),
      normal_(loadPng(QStringLiteral(":/%1.png").arg(name_))) {}

const QPixmap& Image::forRatio(qreal devicePixelRatio) const {
    if (devicePixelRatio <= 1.0)
        return normal_;
    if (sharp_.isNull()) {
        sharp_ = loadPng(QStringLiteral(":/%1@2x.png").arg(name_), 2.0);
        if (sharp_.isNull())
            return normal_;
    }
    return sharp_;
}

} // namespace vemo
