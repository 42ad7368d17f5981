// Draws every picture Vemo uses: board tiles, background, icons and the menu photographs.
//
//   vemo_make_assets DIR          write all PNGs (and icon.svg) into DIR
//   vemo_make_assets --check DIR  verify the files in DIR
//
// Output is deterministic: all noise comes from fixed-seed hashes.

#include "about_picture.h"
#include "background.h"
#include "icon.h"
#include "photographs.h"
#include "png.h"
#include "raster.h"
#include "tiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QString>

#include <array>
#include <cstdio>
#include <functional>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

using namespace assets;

namespace {

// One picture: the stem of its file names and the function that draws it at a given scale.
struct Asset {
    const char* name;
    std::function<QImage(int)> draw; // argument: 1 or 2
};

// A picture added here also needs an entry in check()'s size table, because the tests there go by
// their own lists of names and would not notice it.
std::vector<Asset> assets() {
    // Tiles are drawn at scale 1 only and enlarged for scale 2; the frame goes on afterwards, at
    // the final size. f is captured by value because the returned function outlives this call.
    const auto tile = [](QImage (*f)()) {
        return [f](int scale) {
            QImage img = scale == 1 ? f() : scale2x(f());
            frame(img, scale);
            return img;
        };
    };
    return {
        {"voda", tile(waterOnlyTile)},
        {"pclod", tile(waterOnlyTile)}, // a hidden ship looks exactly like water
        {"lod1", tile(shipTile)},
        {"lod2", tile(burningTileA)},
        {"lod3", tile(burningTileB)},
        {"vedla", tile(missTile)},
        {"background", background},
        {"icon", icon},
        {"about",
         [](int scale) { return scale == 1 ? aboutPicture() : pixelDoubled(aboutPicture()); }},
        {"photo1", [](int scale) { return asShown(photo1(scale), scale); }},
        {"photo2", [](int scale) { return asShown(photo2(scale), scale); }},
        {"photo3", [](int scale) { return asShown(photo3(scale), scale); }},
        {"photo4", [](int scale) { return asShown(photo4(scale), scale); }},
    };
}

QString fileName(const char* name, int scale) {
    return QString::fromLatin1(name) +
           (scale == 2 ? QStringLiteral("@2x.png") : QStringLiteral(".png"));
}

// Indexed and greyscale pictures keep their format; others become RGB888, which has no alpha
// channel, as check() demands.
bool save(const QImage& img, int scale, const QString& path) {
    QImage out = img;
    if (out.format() != QImage::Format_Indexed8 && out.format() != QImage::Format_Grayscale8)
        out = out.convertToFormat(QImage::Format_RGB888);
    // 96 dpi, or 192 for the double-size pictures; fixed so the files never depend on the host.
    const int dotsPerMeter = scale == 2 ? 7559 : 3780;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(uncompressedPng(out, dotsPerMeter)) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

int generate(const QDir& dir) {
    // save() stands before ok in the expression below, so after a failure the remaining pictures
    // are still written, while the exit code remembers it.
    bool ok = true;
    for (const auto& a : assets())
        for (int scale : {1, 2})
            ok = save(a.draw(scale), scale, dir.filePath(fileName(a.name, scale))) && ok;
    QFile svg(dir.filePath(QStringLiteral("icon.svg")));
    if (!svg.open(QIODevice::WriteOnly) || svg.write(iconSvg()) < 0) {
        std::fprintf(stderr, "cannot write icon.svg\n");
        ok = false;
    }
    return ok ? 0 : 1;
}

// Gathers failures instead of stopping at the first, so one run lists them all. Files are loaded
// anew for each group of tests, so an unreadable one is reported more than once.
int check(const QDir& dir) {
    int failures = 0;
    const auto fail = [&](const QString& what) {
        std::fprintf(stderr, "FAIL: %s\n", qPrintable(what));
        ++failures;
    };
    // Reports an unreadable file but still returns the null image. The pixel loops below cope with
    // it, because its size is 0 and valid() rejects every position.
    const auto load = [&](const char* name, int scale) {
        QImage img(dir.filePath(fileName(name, scale)));
        if (img.isNull())
            fail(QStringLiteral("cannot read ") + fileName(name, scale));
        return img;
    };
    // Sizes at scale 1; the loop below multiplies them by the scale.
    const std::map<std::string_view, QSize> sizes{
        {"voda", {25, 25}},       {"pclod", {25, 25}},     {"lod1", {25, 25}},
        {"lod2", {25, 25}},       {"lod3", {25, 25}},      {"vedla", {25, 25}},
        {"background", {1, 223}}, {"icon", {32, 32}},      {"about", {32, 32}},
        {"photo1", kPhotoShown},  {"photo2", kPhotoShown}, {"photo3", kPhotoShown},
        {"photo4", kPhotoShown}};

    for (const auto& [name, size] : sizes) {
        for (int scale : {1, 2}) {
            // data() serves as a C string only because the keys are made from string literals,
            // which end in a null.
            const QImage img = load(name.data(), scale);
            if (img.isNull())
                continue;
            const QString file = fileName(name.data(), scale);
            // The gradient stays one pixel wide at either scale.
            const QSize want(name == "background" ? 1 : size.width() * scale,
                             size.height() * scale);
            if (img.size() != want)
                fail(file + QStringLiteral(" has the wrong size"));
            if (img.hasAlphaChannel())
                fail(file + QStringLiteral(" has an alpha channel"));
        }
    }

    for (const char* name : {"voda", "pclod", "lod1", "lod2", "lod3", "vedla"}) {
        for (int scale : {1, 2}) {
            const QImage img = load(name, scale).convertToFormat(QImage::Format_RGB32);
            const int n = 25 * scale;
            // Tests a border as wide as the scale on all four sides: at scale 2, n is 50 and k is
            // 0 or 1, which covers rows and columns 0, 1, 48 and 49. The mask drops the alpha
            // byte, and valid() guards against a file of the wrong size.
            for (int i = 0; i < n; ++i)
                for (int k = 0; k < scale; ++k)
                    for (const QPoint pt :
                         {QPoint(i, k), QPoint(i, n - 1 - k), QPoint(k, i), QPoint(n - 1 - k, i)})
                        if (img.valid(pt) && (img.pixel(pt) & 0xffffff) != 0)
                            fail(fileName(name, scale) + QStringLiteral(" frame not black at %1,%2")
                                                             .arg(pt.x())
                                                             .arg(pt.y()));
            // Only voda must have no black within its frame; the comparison further down extends
            // that to pclod. The other tiles may contain black.
            for (int y = scale; y < n - scale; ++y)
                for (int x = scale; x < n - scale; ++x)
                    if (img.valid(x, y) && (img.pixel(x, y) & 0xffffff) == 0 &&
                        std::string_view(name) == "voda")
                        fail(fileName(name, scale) + QStringLiteral(" has black inside"));
        }
    }
    // Both are brought to one format, so the comparison is of pixels and not of how the files
    // store them.
    for (int scale : {1, 2})
        if (load("voda", scale).convertToFormat(QImage::Format_RGB32) !=
            load("pclod", scale).convertToFormat(QImage::Format_RGB32))
            fail(fileName("pclod", scale) + QStringLiteral(" differs from voda"));

    for (int scale : {1, 2}) {
        const QImage img = load("background", scale).convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < img.height(); ++y) {
            // The same formula that drew the row gives the expected colour, so the match must be
            // exact. At scale 2, row 1 stands for 0.5 in the designed picture.
            const QRgb want = gradientAt(static_cast<double>(y) / scale);
            for (int x = 0; x < img.width(); ++x)
                if ((img.pixel(x, y) | 0xff000000u) != want) {
                    fail(fileName("background", scale) + QStringLiteral(" row %1").arg(y));
                    break;
                }
        }
        // These colours are written out and not taken from gradientAt, so they also catch a change
        // in gradientAt itself, which the loop above would accept.
        const std::array<std::pair<int, QRgb>, 3> stops{
            {{0, qRgb(244, 255, 26)}, {111, qRgb(254, 155, 21)}, {222, qRgb(249, 1, 0)}}};
        for (const auto& [row, colour] : stops)
            if (img.valid(0, row * scale) && (img.pixel(0, row * scale) | 0xff000000u) != colour)
                fail(fileName("background", scale) + QStringLiteral(" stop at %1").arg(row));
    }

    // Collects the distinct colours with the alpha byte forced to opaque, so that they compare
    // equal to the qRgb values in kVga.
    const auto colours = [](const QImage& img) {
        QSet<QRgb> set;
        const QImage rgb = img.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < rgb.height(); ++y)
            for (int x = 0; x < rgb.width(); ++x)
                set.insert(rgb.pixel(x, y) | 0xff000000u);
        return set;
    };
    for (int scale : {1, 2}) {
        if (colours(load("icon", scale)).size() > 256)
            fail(fileName("icon", scale) + QStringLiteral(" has more than 256 colours"));
        const QSet<QRgb> vga(kVga.begin(), kVga.end());
        for (const QRgb c : colours(load("about", scale)))
            if (!vga.contains(c))
                fail(fileName("about", scale) + QStringLiteral(" uses a non-VGA colour"));
        for (const char* name : {"photo1", "photo2", "photo3", "photo4"})
            if (!load(name, scale).isGrayscale())
                fail(fileName(name, scale) + QStringLiteral(" is not greyscale"));
    }
    for (const auto& [name, size] : sizes) {
        for (int scale : {1, 2}) {
            const QString file = fileName(name.data(), scale);
            // Reads the raw bytes, since a decoded QImage no longer shows how the PNG was stored.
            // A file that cannot be opened is passed over, having been reported above.
            QFile png(dir.filePath(file));
            if (png.open(QIODevice::ReadOnly) && !isUncompressedPng(png.readAll()))
                fail(file + QStringLiteral(" is not stored unfiltered and uncompressed"));
        }
    }
    if (!QFile::exists(dir.filePath(QStringLiteral("icon.svg"))))
        fail(QStringLiteral("icon.svg missing"));

    if (failures == 0)
        std::printf("all assets OK\n");
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // Must come before the test for a leading dash, which would refuse --check as well.
    if (args.size() == 3 && args[1] == QStringLiteral("--check"))
        return check(QDir(args[2]));
    // A mistyped option is refused here and not taken for a folder. Exit code 2 means wrong usage,
    // 1 a failed run.
    if (args.size() != 2 || args[1].startsWith('-')) {
        std::fprintf(stderr, "usage: vemo_make_assets [--check] DIR\n");
        return 2;
    }
    const QDir dir(args[1]);
    // The folder must exist already; it is never created.
    if (!dir.exists()) {
        std::fprintf(stderr, "no such folder: %s\n", qPrintable(args[1]));
        return 1;
    }
    return generate(dir);
}
