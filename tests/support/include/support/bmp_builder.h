#pragma once

// Bitmap files made to order, byte by byte, for the reader's tests, its
// benchmark and the fuzzer's seed corpus. Written from the file format alone,
// never with the decoder's help: a header of any kind, any depth, palette,
// masks, orientation and compression field, and raw pixel values.

#include <QByteArray>
#include <QRgb>
#include <QtGlobal>
#include <array>
#include <cstdint>
#include <vector>

#include "support/little_endian.h"

namespace bmpfile {

enum class Header : int { Core = 12, Info = 40, V2 = 52, V3 = 56, V4 = 108, V5 = 124 };

enum Compression : std::uint32_t {
    kRgb = 0,
    kRle8 = 1,
    kRle4 = 2,
    kBitFields = 3,
    kJpeg = 4,
    kPng = 5,
    kAlphaBitFields = 6,
};

struct Bitmap {
    Header header = Header::Info;
    int width = 1;
    int height = 1;  // as shown; topDown writes it negative
    int bitsPerPixel = 24;
    std::uint32_t compression = kRgb;
    bool topDown = false;
    std::vector<QRgb> palette;     // written in full, whatever colorsUsed says
    std::uint32_t colorsUsed = 0;  // the header's field
    // Red, green, blue, alpha: written after a 40-byte header when the
    // compression is a bit-field one, and inside every larger header.
    std::array<std::uint32_t, 4> masks{};
    // One raw value per pixel, the top row as shown first: a palette index,
    // a 16 or 32-bit pixel, or 0xRRGGBB at 24 bits.
    std::vector<std::uint32_t> pixels;
};

inline qsizetype rowStride(int width, int bitsPerPixel) {
    return (qsizetype{width} * bitsPerPixel + 31) / 32 * 4;
}

// Where the pixel rows begin in a file built from `bitmap`.
inline qsizetype pixelOffset(const Bitmap& bitmap) {
    const qsizetype header = static_cast<int>(bitmap.header);
    qsizetype masks = 0;
    if (bitmap.header == Header::Info && bitmap.compression == kBitFields) {
        masks = 12;
    } else if (bitmap.header == Header::Info && bitmap.compression == kAlphaBitFields) {
        masks = 16;
    }
    const qsizetype entry = bitmap.header == Header::Core ? 3 : 4;
    return 14 + header + masks + entry * static_cast<qsizetype>(bitmap.palette.size());
}

inline QByteArray build(const Bitmap& bitmap) {
    const qsizetype offset = pixelOffset(bitmap);
    const qsizetype stride = rowStride(bitmap.width, bitmap.bitsPerPixel);
    QByteArray bytes(offset + stride * bitmap.height, '\0');

    bytes[0] = 'B';
    bytes[1] = 'M';
    littleEndian::put32(bytes, 2, static_cast<std::uint32_t>(bytes.size()));
    littleEndian::put32(bytes, 10, static_cast<std::uint32_t>(offset));

    const int header = static_cast<int>(bitmap.header);
    littleEndian::put32(bytes, 14, static_cast<std::uint32_t>(header));
    qsizetype at = 14 + header;
    if (bitmap.header == Header::Core) {
        littleEndian::put16(bytes, 18, static_cast<std::uint32_t>(bitmap.width));
        littleEndian::put16(bytes, 20, static_cast<std::uint32_t>(bitmap.height));
        littleEndian::put16(bytes, 22, 1);
        littleEndian::put16(bytes, 24, static_cast<std::uint32_t>(bitmap.bitsPerPixel));
    } else {
        littleEndian::put32(bytes, 18, static_cast<std::uint32_t>(bitmap.width));
        littleEndian::put32(
            bytes, 22, static_cast<std::uint32_t>(bitmap.topDown ? -bitmap.height : bitmap.height));
        littleEndian::put16(bytes, 26, 1);
        littleEndian::put16(bytes, 28, static_cast<std::uint32_t>(bitmap.bitsPerPixel));
        littleEndian::put32(bytes, 30, bitmap.compression);
        littleEndian::put32(bytes, 34, static_cast<std::uint32_t>(stride * bitmap.height));
        littleEndian::put32(bytes, 38, 2835);  // 72 dots per inch
        littleEndian::put32(bytes, 42, 2835);
        littleEndian::put32(bytes, 46, bitmap.colorsUsed);
        const bool masksAfter =
            bitmap.header == Header::Info &&
            (bitmap.compression == kBitFields || bitmap.compression == kAlphaBitFields);
        const int maskCount = bitmap.header == Header::Info
                                  ? (bitmap.compression == kAlphaBitFields ? 4 : 3)
                                  : (bitmap.header == Header::V2 ? 3 : 4);
        if (masksAfter || bitmap.header != Header::Info) {
            for (int i = 0; i < maskCount; ++i) {
                littleEndian::put32(bytes, 54 + 4 * i, bitmap.masks[static_cast<std::size_t>(i)]);
            }
        }
        if (masksAfter) {
            at += 4 * maskCount;
        }
        if (bitmap.header == Header::V4 || bitmap.header == Header::V5) {
            littleEndian::put32(bytes, 14 + 56, 0x73524742);  // 'sRGB'
        }
    }
    for (QRgb colour : bitmap.palette) {
        bytes[at++] = static_cast<char>(qBlue(colour));
        bytes[at++] = static_cast<char>(qGreen(colour));
        bytes[at++] = static_cast<char>(qRed(colour));
        if (bitmap.header != Header::Core) {
            bytes[at++] = 0;
        }
    }

    for (int y = 0; y < bitmap.height; ++y) {
        const int fileRow = bitmap.topDown ? y : bitmap.height - 1 - y;
        const qsizetype row = offset + stride * fileRow;
        for (int x = 0; x < bitmap.width; ++x) {
            const std::uint32_t value =
                bitmap.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.width) +
                              static_cast<std::size_t>(x)];
            switch (bitmap.bitsPerPixel) {
                case 1:
                case 2:
                case 4:
                case 8: {
                    const qsizetype bit = qsizetype{x} * bitmap.bitsPerPixel;
                    const int shift = 8 - bitmap.bitsPerPixel - static_cast<int>(bit % 8);
                    const auto old = static_cast<std::uint8_t>(bytes[row + bit / 8]);
                    bytes[row + bit / 8] = static_cast<char>(old | (value << shift));
                    break;
                }
                case 16:
                    littleEndian::put16(bytes, row + 2 * x, value);
                    break;
                case 24:
                    bytes[row + 3 * x] = static_cast<char>(value & 0xFF);
                    bytes[row + 3 * x + 1] = static_cast<char>((value >> 8) & 0xFF);
                    bytes[row + 3 * x + 2] = static_cast<char>((value >> 16) & 0xFF);
                    break;
                case 32:
                    littleEndian::put32(bytes, row + 4 * x, value);
                    break;
                default:
                    break;  // a depth no reader knows: the rows stay zero
            }
        }
    }
    return bytes;
}

// A solid picture at 24 bits a pixel.
inline Bitmap solid24(int width, int height, QRgb colour) {
    Bitmap bitmap;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                         colour & 0xFFFFFFu);
    return bitmap;
}

// A large picture at 8 bits a pixel, a few colours in bands, cheap to build.
inline Bitmap banded8(int width, int height) {
    Bitmap bitmap;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.bitsPerPixel = 8;
    for (int i = 0; i < 256; ++i) {
        bitmap.palette.push_back(qRgb(i, 255 - i, (i * 7) & 0xFF));
    }
    bitmap.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::size_t i = 0; i < bitmap.pixels.size(); ++i) {
        bitmap.pixels[i] = static_cast<std::uint32_t>((i / 64) % 256);
    }
    return bitmap;
}

}  // namespace bmpfile
