/*
 * Encodes an image as the bytes of an uncompressed BMP file. encodeBmp picks 24 bits a pixel, or
 * 32 bits with alpha, and both encoders convert to a known pixel layout, have putHeaders write the
 * common fields and then append the rows from the bottom up. Everything is appended strictly in
 * file order, so the sequence of calls is itself the file layout. Numbers go out low byte first
 * whatever the machine's own byte order.
 */
#include "art/bmp.h"

#include <cstdint>

namespace art {

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
// 96 / 0.0254 is 3779.5, rounded up.
constexpr std::uint32_t kPixelsPerMetre = 3780;  // 96 dots per inch

void putU16(QByteArray& out, std::uint16_t value) {
    out.append(static_cast<char>(value & 0xff));
    out.append(static_cast<char>((value >> 8) & 0xff));
}

void putU32(QByteArray& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.append(static_cast<char>((value >> shift) & 0xff));
    }
}

// The file header and the fields that BITMAPINFOHEADER and its successors share.
void putHeaders(QByteArray& out, std::uint32_t headerSize, const QImage& image,
                std::uint16_t bitsPerPixel, std::uint32_t compression, std::uint32_t pixelBytes) {
    // The pixels follow the headers directly: at byte 14 + 40 = 54 for 24 bits and at 14 + 124 =
    // 138 for 32.
    const std::uint32_t pixelOffset = kFileHeaderSize + headerSize;
    out.reserve(static_cast<qsizetype>(pixelOffset + pixelBytes));
    out.append("BM", 2);
    // The size of the whole file, so pixelBytes must include the row padding.
    putU32(out, pixelOffset + pixelBytes);
    putU32(out, 0);  // reserved
    putU32(out, pixelOffset);
    putU32(out, headerSize);
    putU32(out, static_cast<std::uint32_t>(image.width()));
    putU32(out, static_cast<std::uint32_t>(image.height()));  // positive: bottom-up rows
    putU16(out, 1);                                           // planes
    putU16(out, bitsPerPixel);
    putU32(out, compression);
    putU32(out, pixelBytes);
    putU32(out, kPixelsPerMetre);
    putU32(out, kPixelsPerMetre);
    putU32(out, 0);  // colours used
    putU32(out, 0);  // important colours
}

}  // namespace

QByteArray encodeBmp24(const QImage& image) {
    // This format stores red, green and blue as single bytes in that order, so the loop below can
    // reverse them into the file's blue, green, red.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const auto width = static_cast<std::uint32_t>(rgb.width());
    // Rows are rounded up to a multiple of 4 bytes. A width of 83 takes 249 bytes, which become
    // 252, so the padding loop adds 3 zeros.
    const std::uint32_t rowBytes = (width * 3 + 3) / 4 * 4;
    const std::uint32_t pixelBytes = rowBytes * static_cast<std::uint32_t>(rgb.height());
    constexpr std::uint32_t kInfoHeaderSize = 40;
    constexpr std::uint32_t kRgb = 0;

    QByteArray out;
    putHeaders(out, kInfoHeaderSize, rgb, 24, kRgb, pixelBytes);
    for (int y = rgb.height() - 1; y >= 0; --y) {
        const uchar* line = rgb.constScanLine(y);
        for (std::uint32_t x = 0; x < width; ++x) {
            out.append(static_cast<char>(line[x * 3 + 2]));
            out.append(static_cast<char>(line[x * 3 + 1]));
            out.append(static_cast<char>(line[x * 3]));
        }
        for (std::uint32_t pad = width * 3; pad < rowBytes; ++pad) {
            out.append('\0');
        }
    }
    return out;
}

QByteArray encodeBmp32(const QImage& image) {
    // Alpha is kept straight here: premultiplied colours are divided back by their alpha in the
    // conversion.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const auto width = static_cast<std::uint32_t>(argb.width());
    // Four bytes a pixel always end on a 4-byte boundary, so these rows need no padding.
    const std::uint32_t pixelBytes = width * 4 * static_cast<std::uint32_t>(argb.height());
    constexpr std::uint32_t kV5HeaderSize = 124;
    constexpr std::uint32_t kBitFields = 3;
    constexpr std::uint32_t kSrgb = 0x73524742;  // 'sRGB'
    constexpr std::uint32_t kPerceptual = 4;     // LCS_GM_IMAGES

    QByteArray out;
    putHeaders(out, kV5HeaderSize, argb, 32, kBitFields, pixelBytes);
    // The fields from here on fill the header from its shared 40 bytes to the declared 124: 16 for
    // the masks, 4 for the colour space, 48 of zeros, 4 for the intent and 12 for the rest.
    putU32(out, 0x00FF0000);  // red
    putU32(out, 0x0000FF00);  // green
    putU32(out, 0x000000FF);  // blue
    putU32(out, 0xFF000000);  // alpha
    putU32(out, kSrgb);
    // Three end points of three coordinates each, then one gamma value for each colour.
    for (int i = 0; i < 9 + 3; ++i) {
        putU32(out, 0);  // the end points and gamma, unused with sRGB
    }
    putU32(out, kPerceptual);
    putU32(out, 0);  // no profile
    putU32(out, 0);
    putU32(out, 0);  // reserved
    for (int y = argb.height() - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (std::uint32_t x = 0; x < width; ++x) {
            putU32(out, line[x]);  // 0xAARRGGBB: blue, green, red, alpha in the file
        }
    }
    return out;
}

QByteArray encodeBmp(const QImage& image) {
    // The image's format decides, not its pixels: a fully opaque picture in a format with alpha
    // still gets 32 bits.
    return image.hasAlphaChannel() ? encodeBmp32(image) : encodeBmp24(image);
}

}  // namespace art
