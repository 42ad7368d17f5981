// Stores the pictures as the program compiles them in: each PNG decoded here, at build time, into
// the pixels of the pixmap Qt makes from it, so that the program starts with a copy instead of a
// PNG decoder and a conversion.
//
//   vemo_pack_pictures OUTDIR PNG...   writes OUTDIR/NAME.pixels for every PNG
//
// A .pixels file is four native 32-bit words (the tag "VPX1", width, height and QImage format),
// then the rows of 32-bit pixels, with no padding, as app/forms/Image.cpp reads it.

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <array>
#include <cstdint>
#include <cstdio>

namespace {

bool transparent(const QImage& image) {
    if (!image.hasAlphaChannel())
        return false;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(row[x]) != 255)
                return true;
    }
    return false;
}

bool pack(const QString& png, const QString& outDir) {
    // Read as the program read its PNGs: as PNG, with no guess at the format.
    QImageReader reader(png, "png");
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(png), qPrintable(reader.errorString()));
        return false;
    }
    // Converted as Qt converts a picture into a pixmap on a screen of 24 or 32 bits, so that
    // there the program takes the pixels as they are: an opaque one to RGB32, one with
    // transparent pixels to premultiplied ARGB32. On other screens Qt converts them further.
    image = image.convertToFormat(transparent(image) ? QImage::Format_ARGB32_Premultiplied
                                                     : QImage::Format_RGB32);
    const std::array<std::uint32_t, 4> header{
        0x31585056u, // "VPX1"
        static_cast<std::uint32_t>(image.width()),
        static_cast<std::uint32_t>(image.height()),
        static_cast<std::uint32_t>(image.format()),
    };
    QFile out(outDir + QLatin1Char('/') + QFileInfo(png).completeBaseName() +
              QStringLiteral(".pixels"));
    const auto write = [&out](const void* data, qint64 size) {
        return out.write(static_cast<const char*>(data), size) == size;
    };
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        !write(header.data(), sizeof header) || !write(image.constBits(), image.sizeInBytes()) ||
        !out.flush()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(out.fileName()), qPrintable(out.errorString()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTDIR PNG...\n", argv[0]);
        return 2;
    }
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i)
        if (!pack(QString::fromLocal8Bit(argv[i]), outDir))
            return 1;
    return 0;
}
