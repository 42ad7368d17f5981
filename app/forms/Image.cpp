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

// A picture as the build compiles it in (assets/pack_pictures.cpp): four 32-bit words (a tag,
// width, height and its QImage format, RGB32 or premultiplied ARGB32), then its rows. The image
// takes the pixels where they lie, in the program's read-only pages, when they lie on a 4-byte
// boundary (every picture does where the first does, all being multiples of 4 bytes long); else
// it takes a copy.
QImage readPicture(const QString& path, qreal devicePixelRatio) {
    const QResource resource(path);
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        return {};
    std::array<std::uint32_t, 4> header{};
    const qint64 size = resource.size();
    if (size < qint64{sizeof header})
        return {};
    const uchar* data = resource.data();
    std::memcpy(header.data(), data, sizeof header);
    const auto [tag, width, height, format] = header;
    if (tag != 0x31585056u ||
        (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) ||
        width > 4096 || height > 4096 ||
        size != qint64{sizeof header} + qint64{width} * height * qint64{sizeof(QRgb)})
        return {};
    const uchar* pixels = data + sizeof header;
    QImage image(pixels, static_cast<int>(width), static_cast<int>(height),
                 static_cast<qsizetype>(width * sizeof(QRgb)), static_cast<QImage::Format>(format));
    if (reinterpret_cast<std::uintptr_t>(pixels) % alignof(QRgb) != 0)
        image = image.copy();
    // Set on the image, as a pixmap would copy read-only pixels to set it.
    image.setDevicePixelRatio(devicePixelRatio);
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
    // Its pixel ratio is set before it is shared, so that no screen has to copy it to set it.
    pixmap = QPixmap::fromImage(readPicture(path, devicePixelRatio));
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
