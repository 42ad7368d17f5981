/*
 * Writes images as PNG files whose pixel data is stored and not compressed, and checks that a file
 * has that form. The writer builds each chunk's data in memory and appends it with length and
 * checksum, in the order PNG requires: header, palette if there is one, density, pixels, end. The
 * checker walks the chunks back, joins the pixel data and reads the deflate blocks itself, so a
 * change to the writer's row or block layout has to be matched there.
 */
#include "png.h"

#include <cstdint>

namespace assets {
namespace {

// Works bit by bit without a table. The unsigned 0 - (crc & 1) is all ones when the low bit is set
// and zero otherwise, so it serves as a mask in place of a branch.
std::uint32_t crc32(const QByteArray& bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (const char ch : bytes) {
        crc ^= static_cast<unsigned char>(ch);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void putBigEndian(QByteArray& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(static_cast<char>((value >> shift) & 0xffu));
}

// The checksum covers type and data, but the length counts the data alone.
void putChunk(QByteArray& png, const char* type, const QByteArray& data) {
    const QByteArray body = QByteArray(type) + data;
    putBigEndian(png, static_cast<std::uint32_t>(data.size()));
    png += body;
    putBigEndian(png, crc32(body));
}

} // namespace

QByteArray uncompressedPng(const QImage& img, int dotsPerMeter) {
    const bool palette = img.format() == QImage::Format_Indexed8;
    const bool rgb = img.format() == QImage::Format_RGB888;
    // Only these bytes of each scan line are copied, since QImage pads lines to 4 bytes: an RGB
    // row of 25 pixels takes 75 bytes of a 76-byte line. Any format other than the two tested is
    // written as grey, so it must hold one byte a pixel.
    const auto rowBytes = static_cast<qsizetype>(img.width()) * (rgb ? 3 : 1);
    QByteArray header;
    putBigEndian(header, static_cast<std::uint32_t>(img.width()));
    putBigEndian(header, static_cast<std::uint32_t>(img.height()));
    const char colourType = palette ? 3 : rgb ? 2 : 0;
    header += QByteArray("\x08", 1) + colourType + QByteArray(3, '\0');
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    putChunk(png, "IHDR", header);
    if (palette) {
        QByteArray entries;
        for (const QRgb c : img.colorTable()) {
            entries += static_cast<char>(qRed(c));
            entries += static_cast<char>(qGreen(c));
            entries += static_cast<char>(qBlue(c));
        }
        putChunk(png, "PLTE", entries);
    }
    QByteArray density;
    putBigEndian(density, static_cast<std::uint32_t>(dotsPerMeter));
    putBigEndian(density, static_cast<std::uint32_t>(dotsPerMeter));
    density += '\1'; // per metre
    putChunk(png, "pHYs", density);
    QByteArray rows;
    for (int y = 0; y < img.height(); ++y)
        rows += '\0' + QByteArray(reinterpret_cast<const char*>(img.constScanLine(y)), rowBytes);
    // qCompress puts the length in front of the zlib stream.
    putChunk(png, "IDAT", qCompress(rows, 0).mid(4));
    putChunk(png, "IEND", {});
    return png;
}

bool isUncompressedPng(const QByteArray& png) {
    const auto at = [&](qsizetype i) { return static_cast<unsigned char>(png[i]); };
    const auto bigEndian = [&](qsizetype i) {
        return static_cast<qsizetype>((std::uint32_t{at(i)} << 24) |
                                      (std::uint32_t{at(i + 1)} << 16) |
                                      (std::uint32_t{at(i + 2)} << 8) | std::uint32_t{at(i + 3)});
    };
    qsizetype rowBytes = 0;
    qsizetype rows = 0;
    QByteArray zlib;
    for (qsizetype i = 8; i + 12 <= png.size();) {
        const qsizetype length = bigEndian(i);
        const QByteArray type = png.mid(i + 4, 4);
        if (type == "IHDR" && length == 13) {
            const int channels = at(i + 17) == 2 ? 3 : 1;
            rowBytes = 1 + bigEndian(i + 8) * channels;
            rows = bigEndian(i + 12);
        } else if (type == "IDAT") {
            zlib += png.mid(i + 8, length);
        }
        i += 12 + length;
    }
    QByteArray data;
    // The first 2 bytes are the zlib header. A stored block then has 5 bytes in front of its data:
    // the flags, the length with its low byte first, and the length's complement.
    for (qsizetype i = 2; i + 5 <= zlib.size();) {
        const unsigned char header = static_cast<unsigned char>(zlib[i]);
        if ((header & 0x06) != 0)
            return false; // a compressed block
        const qsizetype length =
            static_cast<unsigned char>(zlib[i + 1]) | static_cast<unsigned char>(zlib[i + 2]) << 8;
        data += zlib.mid(i + 5, length);
        i += 5 + length;
        if (header & 0x01)
            break;
    }
    // This size test must precede the loop, which indexes data by row. A 25 x 25 RGB image needs
    // 76 * 25 = 1900 bytes, counting a filter byte for each row.
    if (rowBytes == 0 || data.size() != rowBytes * rows)
        return false;
    for (qsizetype row = 0; row < rows; ++row)
        if (data[row * rowBytes] != '\0')
            return false;
    return true;
}

} // namespace assets
