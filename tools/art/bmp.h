#pragma once

#include <QByteArray>
#include <QImage>

namespace art {

// The bytes of a Windows bitmap file holding the image: 24 bits per pixel, uncompressed
// (BITMAPINFOHEADER, BI_RGB), rows bottom-up and padded to four bytes.
QByteArray encodeBmp24(const QImage& image);

// The bytes of a Windows bitmap file holding the image with its transparency: 32 bits per
// pixel in blue, green, red and alpha bytes, declared by bit-field masks in a BITMAPV5HEADER
// (BI_BITFIELDS, the alpha mask 0xFF000000, sRGB), rows bottom-up. The colours are stored
// unpremultiplied, as every reader of such files expects.
QByteArray encodeBmp32(const QImage& image);

// The file for a picture as the game keeps it: 32 bits with alpha where the picture has an
// alpha channel (the tiles laid over the lawn), 24 bits otherwise.
QByteArray encodeBmp(const QImage& image);

}  // namespace art
