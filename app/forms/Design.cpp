#include "Design.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QResource>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace vemo {

QFont tahoma(double points, bool bold) {
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    font.setBold(bold);
    return font;
}

int tahomaLineTopDrop(const QFont& font) {
    const QFontInfo info(font);
    if (info.family() != QLatin1String("Tahoma"))
        return 0;
    const int designedAscent = static_cast<int>(std::lround(info.pixelSize() * 2049.0 / 2048.0));
    return std::max(0, designedAscent - QFontMetrics(font).ascent());
}

void loadTahoma() {
    // The flag lives on the application object so that several runtimes (as in tests) load once.
    static constexpr char loadedFlag[] = "vemo.tahomaLoaded";
    if (!QCoreApplication::instance() || qApp->property(loadedFlag).toBool())
        return;
    qApp->setProperty(loadedFlag, true);
    // Our copy of Wine's regular face, compiled in: Wine's metrics, the carons of l, L and d
    // clear of the stem (assets/fonts/derive_tahoma.py). Only the regular face: the bold face of
    // this Tahoma draws its outlines barely heavier than the regular one, while the bold that Qt
    // makes from the regular face looks like the heavy Tahoma Bold the windows were designed with.
    // The resource is stored uncompressed: the font database and FreeType read it in place, in
    // the program's own read-only pages, rather than from a copy on the heap.
    const QResource font(QStringLiteral(":/fonts/tahoma.ttf"));
    if (font.compressionAlgorithm() == QResource::NoCompression)
        QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
            reinterpret_cast<const char*>(font.data()), static_cast<qsizetype>(font.size())));
    else
        QFontDatabase::addApplicationFont(font.fileName());
}

} // namespace vemo
