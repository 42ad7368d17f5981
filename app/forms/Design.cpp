#include "Design.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QResource>
#include <QVariant>

#include <fontconfig/fontconfig.h>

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

namespace {

// The flags live on the application object, so that several runtimes (as in tests) load once.
constexpr char loadedFlag[] = "vemo.tahomaLoaded";
constexpr char rulesAloneFlag[] = "vemo.fontconfigRulesAlone";

// Whether a message box is the only window for which Qt draws text in the desktop's font: on X11,
// where the window manager draws the title bars (on Wayland Qt draws them, in the desktop's font).
bool onlyMessageBoxesNeedDesktopFonts() {
    return QGuiApplication::platformName() == QLatin1StringView("xcb");
}

// Gives fontconfig the system's rules (hinting, antialiasing, the families' substitutes: conf.d,
// the folder that the system's configuration includes, found where fontconfig finds it) and no
// folder of fonts, so that Qt, which lists every font fontconfig knows the first time a window
// needs one, lists none but ours. The system's caches serve a folder that a rule may name. A file
// of rules that cannot be read is left out, as it is from the system's configuration; where
// fontconfig takes no rules at all, Qt lists the system's fonts as it would have.
bool useSystemRulesAlone() {
    static constexpr char rules[] = "<?xml version=\"1.0\"?><fontconfig>"
                                    "<include ignore_missing=\"yes\">conf.d</include>"
                                    "<cachedir>/var/cache/fontconfig</cachedir>"
                                    "<cachedir prefix=\"xdg\">fontconfig</cachedir>"
                                    "</fontconfig>";
    FcConfig* config = FcConfigCreate();
    if (!config)
        return false;
    const bool set =
        FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(rules), FcTrue) &&
        FcConfigSetCurrent(config);
    FcConfigDestroy(config); // the current configuration holds a reference of its own
    return set;
}

void addTahoma() {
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

} // namespace

void loadTahoma() {
    if (!QCoreApplication::instance() || qApp->property(loadedFlag).toBool())
        return;
    qApp->setProperty(loadedFlag, true);
    if (onlyMessageBoxesNeedDesktopFonts() && useSystemRulesAlone())
        qApp->setProperty(rulesAloneFlag, true);
    addTahoma();
}

void useDesktopFonts() {
    if (!QCoreApplication::instance() || !qApp->property(rulesAloneFlag).toBool())
        return;
    qApp->setProperty(rulesAloneFlag, false);
    // The system's configuration with its fonts, as fontconfig sets it up for any program (a
    // configuration it cannot read gives fontconfig's own defaults).
    FcConfig* desktop = FcInitLoadConfigAndFonts();
    if (!desktop)
        return;
    const bool set = FcConfigSetCurrent(desktop);
    FcConfigDestroy(desktop);
    if (!set)
        return;
    // Qt lists the fonts again, the desktop's now, and our Tahoma with them.
    QFontDatabase::removeAllApplicationFonts();
    addTahoma();
}

} // namespace vemo
