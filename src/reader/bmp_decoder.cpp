#include "reader/bmp_decoder.h"

#include <QRgb>
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "reader/bmp_rows.h"

// Sizes and offsets are held in 64 bits. Every product below multiplies
// factors that have already been bounded (a side of at most kMaxPictureSide,
// at most 32 bits a pixel, a 32-bit offset, at most 256 palette entries), so
// none comes near 2^63.

namespace {

using std::int64_t;
using std::uint32_t;
using std::uint8_t;

constexpr int64_t kFileHeaderBytes = 14;
constexpr int64_t kCoreHeaderBytes = 12;  // the OS/2 header, 16-bit sizes
constexpr int64_t kInfoHeaderBytes = 40;  // BITMAPINFOHEADER
constexpr int64_t kV2HeaderBytes = 52;    // with the red, green and blue masks
constexpr int64_t kV3HeaderBytes = 56;    // and the alpha mask
constexpr int64_t kV4HeaderBytes = 108;
constexpr int64_t kV5HeaderBytes = 124;

enum Compression : uint32_t {
    kRgb = 0,
    kRle8 = 1,
    kRle4 = 2,
    kBitFields = 3,
    kJpeg = 4,
    kPng = 5,
    kAlphaBitFields = 6,
};

std::string str(int64_t value) {
    return std::to_string(value);
}

std::string hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

uint32_t u16At(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8;
}
uint32_t u32At(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// One colour channel of a bit-field pixel.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    int bits = 0;
    std::array<uint8_t, 256> stretched{};  // for channels of one to eight bits

    explicit Channel(uint32_t m = 0) : mask(m) {
        if (mask == 0) {
            return;
        }
        shift = std::countr_zero(mask);
        bits = std::popcount(mask);
        if (bits <= 8) {
            const uint32_t max = (uint32_t{1} << bits) - 1;
            for (uint32_t v = 0; v <= max; ++v) {
                stretched[v] = static_cast<uint8_t>((v * 255 + max / 2) / max);
            }
        }
    }

    uint32_t operator()(uint32_t pixel) const {
        const uint32_t v = (pixel & mask) >> shift;
        if (bits <= 8) {
            return stretched[v];  // 0 for an empty mask
        }
        return v >> (bits - 8);
    }
};

const char* const kChannelNames[4] = {"red", "green", "blue", "alpha"};

// Everything the headers say about where the pixels are and what they mean.
struct Layout {
    int64_t width = 0;
    int64_t rows = 0;
    bool topDown = false;
    int bitsPerPixel = 0;
    bool bitFields = false;
    std::array<uint32_t, 4> masks{};  // red, green, blue, alpha
    std::array<QRgb, 256> palette{};
    int64_t paletteSize = 0;
    int64_t pixelOffset = 0;
    int64_t stride = 0;
};

class BmpParser {
  public:
    explicit BmpParser(PictureBytes bytes) : m_bytes(bytes), m_size(std::ssize(bytes)) {}

    // Reads and checks the headers, the masks and the palette; the reason on
    // a refusal.
    std::optional<std::string> parse(Layout& layout);

  private:
    const uint8_t* at(int64_t offset) const { return m_bytes.data() + offset; }
    std::optional<std::string> parseHeader(Layout& layout, int64_t& headerSize,
                                           uint32_t& compression, int64_t& colorsUsed);
    std::optional<std::string> parseMasks(Layout& layout, int64_t headerSize, uint32_t compression,
                                          int64_t& headersEnd);
    std::optional<std::string> parsePalette(Layout& layout, int64_t headerSize, int64_t colorsUsed,
                                            int64_t headersEnd, int64_t& paletteEnd);

    PictureBytes m_bytes;
    int64_t m_size;
};

std::optional<std::string> BmpParser::parse(Layout& layout) {
    if (m_size < 2 || m_bytes[0] != 'B' || m_bytes[1] != 'M') {
        return "not a BMP file (no 'BM' signature)";
    }
    int64_t headerSize = 0;
    uint32_t compression = kRgb;
    int64_t colorsUsed = 0;
    if (auto refusal = parseHeader(layout, headerSize, compression, colorsUsed)) {
        return refusal;
    }
    int64_t headersEnd = 0;
    if (auto refusal = parseMasks(layout, headerSize, compression, headersEnd)) {
        return refusal;
    }
    int64_t paletteEnd = headersEnd;
    if (auto refusal = parsePalette(layout, headerSize, colorsUsed, headersEnd, paletteEnd)) {
        return refusal;
    }

    const int64_t offset = layout.pixelOffset;
    if (offset < headersEnd) {
        return "pixel data offset " + str(offset) + " lies inside the headers";
    }
    if (offset < paletteEnd) {
        return "pixel data offset " + str(offset) + " lies inside the palette";
    }
    if (offset > m_size) {
        return "pixel data offset " + str(offset) + " lies beyond the end of the file (" +
               str(m_size) + " bytes)";
    }
    // The last row may go without its padding: no pixel lies there.
    layout.stride = (layout.width * layout.bitsPerPixel + 31) / 32 * 4;
    const int64_t lastRowBytes = (layout.width * layout.bitsPerPixel + 7) / 8;
    const int64_t needed = layout.stride * (layout.rows - 1) + lastRowBytes;
    if (m_size - offset < needed) {
        return "pixel data cut short: " + str(m_size - offset) + " of " + str(needed) + " bytes";
    }
    return std::nullopt;
}

std::optional<std::string> BmpParser::parseHeader(Layout& layout, int64_t& headerSize,
                                                  uint32_t& compression, int64_t& colorsUsed) {
    constexpr int64_t kSizeFieldEnd = kFileHeaderBytes + 4;
    if (m_size < kSizeFieldEnd) {
        return "bitmap header cut short: " + str(m_size) + " of " + str(kSizeFieldEnd) + " bytes";
    }
    layout.pixelOffset = u32At(at(10));
    headerSize = u32At(at(kFileHeaderBytes));
    const bool known = headerSize == kCoreHeaderBytes || headerSize == kInfoHeaderBytes ||
                       headerSize == kV2HeaderBytes || headerSize == kV3HeaderBytes ||
                       headerSize == kV4HeaderBytes || headerSize == kV5HeaderBytes;
    if (!known) {
        return "unknown bitmap header size " + str(headerSize);
    }
    if (m_size < kFileHeaderBytes + headerSize) {
        return "bitmap header cut short: " + str(m_size) + " of " +
               str(kFileHeaderBytes + headerSize) + " bytes";
    }

    int64_t height = 0;
    int64_t planes = 0;
    if (headerSize == kCoreHeaderBytes) {
        layout.width = u16At(at(18));
        height = u16At(at(20));
        planes = u16At(at(22));
        layout.bitsPerPixel = static_cast<int>(u16At(at(24)));
    } else {
        layout.width = static_cast<std::int32_t>(u32At(at(18)));
        height = static_cast<std::int32_t>(u32At(at(22)));  // negative: rows top to bottom
        planes = u16At(at(26));
        layout.bitsPerPixel = static_cast<int>(u16At(at(28)));
        compression = u32At(at(30));
        colorsUsed = u32At(at(46));
    }
    layout.topDown = height < 0;
    layout.rows = height < 0 ? -height : height;
    if (layout.width < 1 || layout.width > kMaxPictureSide || layout.rows < 1 ||
        layout.rows > kMaxPictureSide) {
        return "picture dimensions " + str(layout.width) + " x " + str(height) +
               " are out of range (1 to " + str(kMaxPictureSide) + " pixels a side)";
    }
    if (planes != 1) {
        return "plane count " + str(planes) + " (a bitmap has one plane)";
    }

    const int bpp = layout.bitsPerPixel;
    const bool depthKnown =
        headerSize == kCoreHeaderBytes
            ? bpp == 1 || bpp == 4 || bpp == 8 || bpp == 24
            : bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32;
    if (!depthKnown) {
        return "unsupported depth: " + str(bpp) + " bits a pixel";
    }
    switch (compression) {
        case kRgb:
            return std::nullopt;
        case kBitFields:
        case kAlphaBitFields:
            if (bpp != 16 && bpp != 32) {
                return "bit-field masks need 16 or 32 bits a pixel, not " + str(bpp);
            }
            layout.bitFields = true;
            return std::nullopt;
        case kRle8:
            return "RLE8-compressed bitmaps are not supported; save the picture uncompressed";
        case kRle4:
            return "RLE4-compressed bitmaps are not supported; save the picture uncompressed";
        case kJpeg:
            return "JPEG-compressed bitmaps are not supported";
        case kPng:
            return "PNG-compressed bitmaps are not supported";
        default:
            return "unknown compression method " + str(compression);
    }
}

std::optional<std::string> BmpParser::parseMasks(Layout& layout, int64_t headerSize,
                                                 uint32_t compression, int64_t& headersEnd) {
    headersEnd = kFileHeaderBytes + headerSize;
    if (!layout.bitFields) {
        if (layout.bitsPerPixel == 16) {
            layout.masks = {0x7C00, 0x03E0, 0x001F, 0};  // five bits each, top bit unused
        }
        return std::nullopt;
    }
    // A 40-byte header is followed by the masks; larger headers hold red,
    // green and blue at the same place, and from 56 bytes on the alpha mask,
    // which counts with either method.
    const int64_t masksStart = kFileHeaderBytes + kInfoHeaderBytes;
    int64_t maskCount = compression == kAlphaBitFields ? 4 : 3;
    if (headerSize == kInfoHeaderBytes) {
        headersEnd += 4 * maskCount;
        if (m_size < headersEnd) {
            return "colour masks cut short: " + str(std::max<int64_t>(m_size - masksStart, 0)) +
                   " of " + str(4 * maskCount) + " bytes";
        }
    } else if (headerSize < kV3HeaderBytes) {
        if (maskCount == 4) {
            return "a " + str(headerSize) + "-byte header has no room for an alpha mask";
        }
    } else {
        maskCount = 4;
    }
    for (int64_t i = 0; i < maskCount; ++i) {
        layout.masks[static_cast<std::size_t>(i)] = u32At(at(masksStart + 4 * i));
    }

    const uint32_t pixelBits =
        layout.bitsPerPixel == 32 ? 0xFFFFFFFFu : (uint32_t{1} << layout.bitsPerPixel) - 1;
    uint32_t seen = 0;
    for (std::size_t i = 0; i < layout.masks.size(); ++i) {
        const uint32_t mask = layout.masks[i];
        if (mask == 0) {
            continue;
        }
        const uint32_t run = mask >> std::countr_zero(mask);
        if ((run & (run + 1)) != 0) {
            return std::string(kChannelNames[i]) + " mask " + hex(mask) + " is not one run of bits";
        }
        if ((mask & ~pixelBits) != 0) {
            return std::string(kChannelNames[i]) + " mask " + hex(mask) + " does not fit in " +
                   str(layout.bitsPerPixel) + " bits";
        }
        if ((mask & seen) != 0) {
            return std::string(kChannelNames[i]) + " mask " + hex(mask) +
                   " overlaps another colour mask";
        }
        seen |= mask;
    }
    return std::nullopt;
}

std::optional<std::string> BmpParser::parsePalette(Layout& layout, int64_t headerSize,
                                                   int64_t colorsUsed, int64_t headersEnd,
                                                   int64_t& paletteEnd) {
    paletteEnd = headersEnd;
    if (layout.bitsPerPixel > 8) {
        return std::nullopt;  // any palette there is only a hint for old screens
    }
    const int64_t full = int64_t{1} << layout.bitsPerPixel;
    if (colorsUsed > full) {
        return "palette of " + str(colorsUsed) + " colours is too large for " +
               str(layout.bitsPerPixel) + " bits a pixel";
    }
    layout.paletteSize = colorsUsed == 0 ? full : colorsUsed;
    const int64_t entryBytes = headerSize == kCoreHeaderBytes ? 3 : 4;
    paletteEnd = headersEnd + layout.paletteSize * entryBytes;
    if (m_size < paletteEnd) {
        return "palette cut short: " + str(m_size - headersEnd) + " of " +
               str(layout.paletteSize * entryBytes) + " bytes";
    }
    for (int64_t i = 0; i < layout.paletteSize; ++i) {
        const uint8_t* entry = at(headersEnd + i * entryBytes);  // blue, green, red
        layout.palette[static_cast<std::size_t>(i)] = qRgb(entry[2], entry[1], entry[0]);
    }
    return std::nullopt;
}

// The rows of the picture being written. Its sizes are read once: QImage's
// accessors are calls into Qt that would keep the loops from being optimised.
class Target {
  public:
    explicit Target(QImage& image)
        : width(image.width()),
          height(image.height()),
          m_bits(image.bits()),
          m_stride(image.bytesPerLine()) {}
    QRgb* operator[](int y) const { return reinterpret_cast<QRgb*>(m_bits + y * m_stride); }

    const int width;
    const int height;

  private:
    uchar* m_bits;
    qsizetype m_stride;
};

// The rows of the file, numbered as shown: row 0 at the top.
class Rows {
  public:
    Rows(PictureBytes bytes, const Layout& layout)
        : m_first(bytes.data() + layout.pixelOffset), m_layout(layout) {}
    const uint8_t* operator[](int64_t shownRow) const {
        const int64_t fileRow = m_layout.topDown ? shownRow : m_layout.rows - 1 - shownRow;
        return m_first + fileRow * m_layout.stride;
    }

  private:
    const uint8_t* m_first;
    const Layout& m_layout;
};

uint32_t indexAt(const uint8_t* row, int64_t x, int bpp) {
    const int64_t bit = x * bpp;
    const int shift = 8 - bpp - static_cast<int>(bit % 8);
    return (row[bit / 8] >> shift) & ((1u << bpp) - 1);
}

// The largest colour index in the whole picture, not only in the part kept:
// whether a file is sound does not depend on how much of it is shown.
uint32_t largestIndex(const Rows& rows, const Layout& layout) {
    uint32_t largest = 0;
    for (int64_t y = 0; y < layout.rows; ++y) {
        const uint8_t* row = rows[y];
        if (layout.bitsPerPixel == 8) {
            largest = std::max<uint32_t>(largest, *std::max_element(row, row + layout.width));
        } else {
            for (int64_t x = 0; x < layout.width; ++x) {
                largest = std::max(largest, indexAt(row, x, layout.bitsPerPixel));
            }
        }
    }
    return largest;
}

void decodeIndexed(const Rows& rows, const Layout& layout, QImage& image) {
    const Target target(image);
    for (int y = 0; y < target.height; ++y) {
        const uint8_t* src = rows[y];
        QRgb* dst = target[y];
        for (int x = 0; x < target.width; ++x) {
            dst[x] = layout.palette[indexAt(src, x, layout.bitsPerPixel)];
        }
    }
}

// The uncompressed 24 and 32-bit rows, the game's own pictures among them,
// are turned into the screen's pixels in one pass over the file's bytes, with
// the processor's vector instructions where it has them (24 bits a pixel:
// reader/bmp_rows.h). No load reaches past the pixels of its row: a file's
// last row may end without its padding.

// Blue, green, red and an unused byte: the unused byte becomes opaque alpha.
void convertRow32(const uint8_t* src, QRgb* dst, int width) {
    int x = 0;
#ifdef __SSE2__
    const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; x + 4 <= width; x += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4 * x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x),
                         _mm_or_si128(_mm_and_si128(pixels, colour), opaque));
    }
#endif
    for (; x < width; ++x) {
        dst[x] = 0xFF000000u | (u32At(src + 4 * x) & 0x00FFFFFFu);
    }
}

// Asks for the next row's bytes to be brought into the cache while this row
// is converted. A bitmap's rows are stored bottom-up, so going down the
// picture goes down in memory, a row of about a kilobyte at a time; the
// processor's own prefetcher follows bytes upward, and without this the pass
// waits at the start of every row for bytes in none of the caches. The pass
// over a window picture takes 23 microseconds instead of 27.
void prefetchRow(const uint8_t* row, int64_t bytes) {
    constexpr int64_t kCacheLine = 64;
    for (int64_t offset = 0; offset < bytes; offset += kCacheLine) {
        __builtin_prefetch(row + offset);
    }
}

void decode24(const Rows& rows, QImage& image) {
    const Target target(image);
    const auto convert = row24Conversion(target.width).convert;
    for (int y = 0; y < target.height; ++y) {
        if (y + 1 < target.height) {
            prefetchRow(rows[y + 1], int64_t{target.width} * 3);
        }
        convert(rows[y], target[y], target.width);
    }
}

void decode32(const Rows& rows, QImage& image) {
    const Target target(image);
    for (int y = 0; y < target.height; ++y) {
        convertRow32(rows[y], target[y], target.width);
    }
}

void decodeMasked(const Rows& rows, const Layout& layout, QImage& image) {
    const Channel red(layout.masks[0]);
    const Channel green(layout.masks[1]);
    const Channel blue(layout.masks[2]);
    const Channel alpha(layout.masks[3]);
    const bool hasAlpha = layout.masks[3] != 0;
    const int bytesPerPixel = layout.bitsPerPixel / 8;
    const Target target(image);
    for (int y = 0; y < target.height; ++y) {
        const uint8_t* src = rows[y];
        QRgb* dst = target[y];
        for (int x = 0; x < target.width; ++x, src += bytesPerPixel) {
            const uint32_t pixel = bytesPerPixel == 2 ? u16At(src) : u32At(src);
            const QRgb colour = qRgb(red(pixel), green(pixel), blue(pixel));
            dst[x] = hasAlpha ? qPremultiply((colour & 0x00FFFFFFu) | alpha(pixel) << 24) : colour;
        }
    }
}

// Blue, green, red and alpha bytes, the usual layout of a bitmap with alpha: whole rows
// copied as they are, already Qt's unpremultiplied pixels on this byte order, and the picture
// premultiplied by Qt in one pass with its widest vector instructions. Five times quicker
// than a pixel at a time through the masks, and quicker than four at a time of our own.
void decodeArgb32(const Rows& rows, QImage& image) {
    image.reinterpretAsFormat(QImage::Format_ARGB32);
    const Target target(image);
    for (int y = 0; y < target.height; ++y) {
        std::memcpy(target[y], rows[y], static_cast<std::size_t>(target.width) * 4);
    }
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
}

// The masks of pixels that are blue, green, red and alpha (or an unused byte) in that order.
bool isBlueGreenRedByteOrder(const Layout& layout) {
    return std::endian::native == std::endian::little && layout.bitsPerPixel == 32 &&
           layout.masks[0] == 0x00FF0000u && layout.masks[1] == 0x0000FF00u &&
           layout.masks[2] == 0x000000FFu &&
           (layout.masks[3] == 0xFF000000u || layout.masks[3] == 0);
}

}  // namespace

DecodedPicture decodeBmp(PictureBytes bytes, QSize keep, QImage* unshown) {
    Layout layout;
    if (auto refusal = BmpParser(bytes).parse(layout)) {
        return DecodedPicture::refused(std::move(*refusal));
    }
    const Rows rows(bytes, layout);
    if (layout.bitsPerPixel <= 8 && layout.paletteSize < (int64_t{1} << layout.bitsPerPixel)) {
        const uint32_t largest = largestIndex(rows, layout);
        if (largest >= layout.paletteSize) {
            return DecodedPicture::refused("colour index " + str(largest) + " lies beyond the " +
                                           str(layout.paletteSize) + "-colour palette");
        }
    }

    const QSize size =
        keptSize(QSize(static_cast<int>(layout.width), static_cast<int>(layout.rows)), keep);
    const bool alpha = layout.bitFields && layout.masks[3] != 0;
    QImage image = pictureMemory(
        size, alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32, unshown);
    if (image.isNull()) {
        return DecodedPicture::refused("not enough memory for a " + str(size.width()) + " x " +
                                       str(size.height()) + " picture");
    }
    if (layout.bitsPerPixel <= 8) {
        decodeIndexed(rows, layout, image);
    } else if (layout.bitsPerPixel == 24) {
        decode24(rows, image);
    } else if (layout.bitsPerPixel == 32 &&
               (!layout.bitFields || isBlueGreenRedByteOrder(layout))) {
        if (alpha) {
            decodeArgb32(rows, image);
        } else {
            decode32(rows, image);
        }
    } else {
        decodeMasked(rows, layout, image);
    }
    return {std::move(image), {}};
}
