#include "art/bmp.h"

#include <cstdint>

namespace art {

namespace {

void putU16(QByteArray& out, std::uint16_t value) {
    out.append(static_cast<char>(value & 0xff));
    out.append(static_cast<char>((value >> 8) & 0xff));
}

void putU32(QByteArray& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.append(static_cast<char>((value >> shift) & 0xff));
    }
}

}  // namespace

QByteArray encodeBmp24(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const auto width = static_cast<std::uint32_t>(rgb.width());
    const auto height = static_cast<std::uint32_t>(rgb.height());
    const std::uint32_t rowBytes = (width * 3 + 3) / 4 * 4;
    const std::uint32_t pixelBytes = rowBytes * height;
    constexpr std::uint32_t kFileHeaderSize = 14;
    constexpr std::uint32_t kInfoHeaderSize = 40;
    constexpr std::uint32_t kPixelsPerMetre = 3780;  // 96 dots per inch

    QByteArray out;
    out.reserve(static_cast<qsizetype>(kFileHeaderSize + kInfoHeaderSize + pixelBytes));
    out.append("BM", 2);
    putU32(out, kFileHeaderSize + kInfoHeaderSize + pixelBytes);
    putU32(out, 0);  // reserved
    putU32(out, kFileHeaderSize + kInfoHeaderSize);
    putU32(out, kInfoHeaderSize);
    putU32(out, width);
    putU32(out, height);  // positive: bottom-up rows
    putU16(out, 1);       // planes
    putU16(out, 24);      // bits per pixel
    putU32(out, 0);       // BI_RGB
    putU32(out, pixelBytes);
    putU32(out, kPixelsPerMetre);
    putU32(out, kPixelsPerMetre);
    putU32(out, 0);  // colours used
    putU32(out, 0);  // important colours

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

}  // namespace art
