#pragma once

#include <QByteArray>
#include <QImage>

namespace art {

// The bytes of a Windows bitmap file holding the image: 24 bits per pixel, uncompressed
// (BITMAPINFOHEADER, BI_RGB), rows bottom-up and padded to four bytes.
QByteArray encodeBmp24(const QImage& image);

}  // namespace art
