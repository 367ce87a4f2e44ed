#pragma once

// Small pieces shared by the reader's tests.

#include <QByteArray>
#include <QImage>
#include <QRgb>
#include <cstdint>
#include <vector>

#include "reader/picture_decoding.h"

namespace reader {

inline PictureBytes bytesOf(const QByteArray& bytes) {
    return PictureBytes(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                        static_cast<std::size_t>(bytes.size()));
}

// Every pixel of an image, the top row first, as stored: premultiplied where
// the format is.
inline std::vector<QRgb> pixelsOf(const QImage& image) {
    std::vector<QRgb> pixels;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            pixels.push_back(image.format() == QImage::Format_RGB32 ? 0xFF000000u | row[x]
                                                                    : row[x]);
        }
    }
    return pixels;
}

}  // namespace reader
