// The PNG files the pictures are stored in.
#pragma once

#include <QByteArray>
#include <QImage>

namespace assets {

// A PNG file of an RGB, grey or palette image whose rows have no filter and whose data is stored
// uncompressed: the program decodes its pictures at start-up, and unfiltering and inflating
// would cost it more than the few kilobytes they save.
QByteArray uncompressedPng(const QImage& img, int dotsPerMeter);

// Whether a PNG file is written as uncompressedPng writes it: every row unfiltered, the data in
// stored deflate blocks.
bool isUncompressedPng(const QByteArray& png);

} // namespace assets
