#include "Design.h"

#include "TahomaRules.h"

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

// Adds to fontconfig's current configuration the system's rules (hinting, antialiasing, the
// families' substitutes: conf.d, the folder that the system's configuration includes, found where
// fontconfig finds it), for when their answers for our Tahoma cannot be taken on their own: a
// system configuration that cannot be read, answers no rules of ours can give. A file of rules
// that cannot be read is left out, as it is from the system's configuration.
void addSystemRules() {
    static constexpr char rules[] = "<?xml version=\"1.0\"?><fontconfig>"
                                    "<include ignore_missing=\"yes\">conf.d</include>"
                                    "</fontconfig>";
    FcConfigParseAndLoadFromMemory(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(rules),
                                   FcTrue);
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
    if (!onlyMessageBoxesNeedDesktopFonts()) {
        addTahoma();
        return;
    }
    // Fontconfig gets a configuration of its own with no folder of fonts, so that Qt, which lists
    // every font fontconfig knows the first time a window needs one, lists none but ours; its
    // rules give our Tahoma what the system's rules give it, remembered from an earlier start
    // where that still holds, read from the system's rules otherwise.
    // Where fontconfig takes no configuration of ours, Qt lists the system's fonts.
    const bool remembered = tahomaRules::useRemembered();
    const bool ofOurOwn = remembered || tahomaRules::useEmpty();
    if (ofOurOwn)
        qApp->setProperty(rulesAloneFlag, true);
    addTahoma();
    // The rules are learnt once our Tahoma is known to the configuration.
    if (ofOurOwn && !remembered && !tahomaRules::learn())
        addSystemRules();
}

void useDesktopFonts() {
    if (!QCoreApplication::instance() || !qApp->property(rulesAloneFlag).toBool())
        return;
    qApp->setProperty(rulesAloneFlag, false);
    // The system's configuration with its fonts, as fontconfig sets it up for any program (a
    // configuration it cannot read gives fontconfig's own defaults), but for a Tahoma of the
    // system's (Wine's, in Debian's fonts-wine): its bold face would take the place of the bold
    // that Qt makes from ours, and the windows' bold texts would change once the box has opened.
    static constexpr char oursAlone[] =
        "<fontconfig><selectfont><rejectfont><pattern><patelt name=\"family\"><string>Tahoma"
        "</string></patelt></pattern></rejectfont></selectfont></fontconfig>";
    FcConfig* desktop = FcInitLoadConfig();
    if (!desktop)
        return;
    const bool set = FcConfigParseAndLoadFromMemory(
                         desktop, reinterpret_cast<const FcChar8*>(oursAlone), FcFalse) &&
                     FcConfigBuildFonts(desktop) && FcConfigSetCurrent(desktop);
    FcConfigDestroy(desktop);
    if (!set)
        return;
    // Qt lists the fonts again, the desktop's now, and our Tahoma with them.
    QFontDatabase::removeAllApplicationFonts();
    addTahoma();
}

} // namespace vemo
