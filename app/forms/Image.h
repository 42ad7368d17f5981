#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace vemo {

// One of the program's pictures by name ("voda", "voda@2x"), drawn at devicePixelRatio. Made
// once, and shared from then on.
QPixmap loadPicture(const QString& name, qreal devicePixelRatio = 1.0);
// A PNG file or resource, read without probing for its format, afresh and not kept.
QPixmap readPng(const QString& path);

// The program's icon, 32 and 64 pixels: every window shows it. Only the size for the primary
// screen's pixel ratio is decoded for the window system; the other when it is asked for.
QIcon programIcon();

// One of the program's pictures, "name" with a sharper "name@2x" for high-dpi screens. The 2x
// version is loaded only when a screen asks for it.
class Image {
public:
    // How it is drawn on a screen whose pixel ratio is neither 1 nor 2 (1.5, say): pixel art
    // keeps its pixels, a photograph is smoothed.
    enum class Scaling { pixels, smooth };

    explicit Image(QString name, Scaling scaling = Scaling::pixels);

    bool smooth() const { return scaling_ == Scaling::smooth; }

    QSize size() const { return normal_.size(); }
    const QPixmap& forRatio(qreal devicePixelRatio) const;

private:
    QString name_;
    Scaling scaling_;
    QPixmap normal_;
    mutable QPixmap sharp_;
};

} // namespace vemo
