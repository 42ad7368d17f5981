#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace vemo {

// A PNG file or resource, read without probing for its format; drawn at devicePixelRatio.
QPixmap loadPng(const QString& path, qreal devicePixelRatio = 1.0);

// The program's icon, 32 and 64 pixels: every window shows it.
QIcon programIcon();

// One of the program's pictures, compiled in as ":/name.png" with a sharper ":/name@2x.png" for
// high-dpi screens. The 2x version is loaded only when a screen asks for it.
class Image {
public:
    explicit Image(QString name);

    QSize size() const { return normal_.size(); }
    const QPixmap& forRatio(qreal devicePixelRatio) const;
    const QPixmap& normal() const { return normal_; }

private:
    QString name_;
    QPixmap normal_;
    mutable QPixmap sharp_;
};

} // namespace vemo
