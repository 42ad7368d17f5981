#include "Image.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>
#include <QScreen>

namespace vemo {

QPixmap readPng(const QString& path) {
    // Read as PNG straight away: guessing the format would load every image plugin first.
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QPixmap loadPng(const QString& path, qreal devicePixelRatio) {
    // Every screen shows the same pictures: each is decoded once and then shared.
    const QString key = QStringLiteral("%1 at %2").arg(path).arg(devicePixelRatio);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = readPng(path);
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
        QPixmap picture =
            loadPng(sharp ? QStringLiteral(":/icon@2x.png") : QStringLiteral(":/icon.png"));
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
