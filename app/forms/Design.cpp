#include "Design.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QVariant>

#include <cmath>

namespace vemo {

QFont tahoma(double points, bool bold) {
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    font.setBold(bold);
    return font;
}

void loadTahoma() {
    // The flag lives on the application object so that several runtimes (as in tests) load once.
    static constexpr char loadedFlag[] = "vemo.tahomaLoaded";
    if (!QCoreApplication::instance() || qApp->property(loadedFlag).toBool())
        return;
    qApp->setProperty(loadedFlag, true);
    // Only the regular face: the bold face of this Tahoma draws its outlines barely heavier
    // than the regular one, while the bold that Qt makes from the regular face looks like the
    // heavy Tahoma Bold the windows were designed with.
    const QString regular = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
    if (QFile::exists(regular))
        QFontDatabase::addApplicationFont(regular);
}

} // namespace vemo
