#include "Image.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>
#include <QResource>
#include <QScreen>

#include <array>
#include <cstdint>
#include <cstring>

namespace vemo {

QPixmap readPng(const QString& path) {
    // Read as PNG straight away: guessing the format would load every image plugin first.
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

namespace {

// A picture as the build compiles it in (assets/pack_pictures.cpp): six 32-bit words (a tag,
// width, height, QImage format, bytes per line, number of colours), the colour table and the
// rows. Copied into an image of its own, as a resource's data need not be aligned for pixels.
QImage readPicture(const QString& path) {
    const QResource resource(path);
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        return {};
    std::array<std::uint32_t, 6> header{};
    const qint64 size = resource.size();
    if (size < qint64{sizeof header})
        return {};
    const uchar* data = resource.data();
    std::memcpy(header.data(), data, sizeof header);
    const auto [tag, width, height, format, bytesPerLine, colours] = header;
    if (tag != 0x31585056u || format == QImage::Format_Invalid || format >= QImage::NImageFormats ||
        width > 4096 || height > 4096 || colours > 256)
        return {};
    QImage image(static_cast<int>(width), static_cast<int>(height),
                 static_cast<QImage::Format>(format));
    const qint64 tableBytes = qint64{colours} * qint64{sizeof(QRgb)};
    if (image.isNull() || image.bytesPerLine() != qint64{bytesPerLine} ||
        size != qint64{sizeof header} + tableBytes + image.sizeInBytes())
        return {};
    if (colours > 0) {
        QList<QRgb> table(colours);
        std::memcpy(table.data(), data + sizeof header, static_cast<std::size_t>(tableBytes));
        image.setColorTable(table);
    }
    std::memcpy(image.bits(), data + sizeof header + tableBytes,
                static_cast<std::size_t>(image.sizeInBytes()));
    return image;
}

} // namespace

QPixmap loadPicture(const QString& name, qreal devicePixelRatio) {
    // Every screen shows the same pictures: each is made once and then shared.
    const QString path = QStringLiteral(":/%1.pixels").arg(name);
    const QString key = QStringLiteral("%1 at %2").arg(path).arg(devicePixelRatio);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = QPixmap::fromImage(readPicture(path));
    // Set before it is shared, so that no screen has to copy it to set it.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

namespace {

// The program's icon, decoded only in the sizes asked for: the window system asks for those it
// is told of, and it is told of the one for the screen's pixel ratio.
class ProgramIconEngine final : public QIconEngine {
public:
    explicit ProgramIconEngine(qreal ratio) : ratio_(ratio) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        const bool sharp = size.width() > normalSide || size.height() > normalSide;
        QPixmap picture = loadPicture(sharp ? QStringLiteral("icon@2x") : QStringLiteral("icon"));
        if (picture.size() == size || picture.isNull())
            return picture;
        return picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        return size.boundedTo(QSize(sharpSide, sharpSide));
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state));
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {ratio_ > 1.0 ? QSize(sharpSide, sharpSide) : QSize(normalSide, normalSide)};
    }

    QIconEngine* clone() const override { return new ProgramIconEngine(ratio_); }
    QString key() const override { return QStringLiteral("vemo.programIcon"); }

private:
    static constexpr int normalSide = 32;
    static constexpr int sharpSide = 64;
    qreal ratio_;
};

} // namespace

QIcon programIcon() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The icon owns its engine.
    return QIcon(new ProgramIconEngine(screen ? screen->devicePixelRatio() : 1.0));
}

Image::Image(QString name, Scaling scaling)
    : name_(std::move(name)), scaling_(scaling), normal_(loadPicture(name_)) {}

const QPixmap& Image::forRatio(qreal devicePixelRatio) const {
    if (devicePixelRatio <= 1.0)
        return normal_;
    if (sharp_.isNull()) {
        sharp_ = loadPicture(name_ + QStringLiteral("@2x"), 2.0);
        if (sharp_.isNull())
            return normal_;
    }
    return sharp_;
}

} // namespace vemo
