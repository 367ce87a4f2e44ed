// The bitmap decoder: every kind of file it takes gives back exactly the
// pixels the file holds, cropped to what is kept; every damaged file is
// refused with the reason the player reads.

#include "reader/bmp_decoder.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <limits>
#include <string>

#include "reader/reader_support.h"
#include "support/bmp_builder.h"
#include "support/little_endian.h"

namespace reader {
namespace {

using bmpfile::Bitmap;
using bmpfile::Header;

std::vector<QRgb> palette(int count) {
    std::vector<QRgb> colours;
    for (int i = 0; i < count; ++i) {
        colours.push_back(qRgb(i, (i * 37 + 11) & 0xFF, 255 - i));
    }
    return colours;
}

Bitmap paletted(Header header, int bitsPerPixel, int colours, std::uint32_t colorsUsed,
                std::vector<std::uint32_t> indices, bool topDown = false) {
    Bitmap bitmap;
    bitmap.header = header;
    bitmap.width = 9;  // crosses a byte at 1 bit a pixel, ends on half a byte at 4
    bitmap.height = 2;
    bitmap.bitsPerPixel = bitsPerPixel;
    bitmap.palette = palette(colours);
    bitmap.colorsUsed = colorsUsed;
    bitmap.pixels = std::move(indices);
    bitmap.topDown = topDown;
    return bitmap;
}

Bitmap direct(Header header, int bitsPerPixel, std::uint32_t compression,
              std::array<std::uint32_t, 4> masks, std::vector<std::uint32_t> pixels,
              bool topDown = false) {
    Bitmap bitmap;
    bitmap.header = header;
    bitmap.width = 3;
    bitmap.height = 2;
    bitmap.bitsPerPixel = bitsPerPixel;
    bitmap.compression = compression;
    bitmap.masks = masks;
    bitmap.pixels = std::move(pixels);
    bitmap.topDown = topDown;
    return bitmap;
}

// What a paletted file shows: the palette's colour for each index.
std::vector<QRgb> looked(const Bitmap& bitmap) {
    std::vector<QRgb> colours;
    for (std::uint32_t index : bitmap.pixels) {
        colours.push_back(bitmap.palette[index]);
    }
    return colours;
}

QRgb premultiplied(int r, int g, int b, int a) {
    return qPremultiply(qRgba(r, g, b, a));
}

struct Accepted {
    const char* what;
    Bitmap bitmap;
    std::vector<QRgb> shown;  // empty: the palette's colours
    QImage::Format format = QImage::Format_RGB32;
};

std::vector<Accepted> acceptedFiles() {
    const std::vector<std::uint32_t> oneBit = {1, 0, 0, 1, 1, 0, 1, 0, 1,
                                               0, 1, 1, 0, 0, 1, 0, 1, 1};
    const std::vector<std::uint32_t> fourBits = {15, 0, 1,  2,  3,  4,  5,  6,  7,
                                                 8,  9, 10, 11, 12, 13, 14, 15, 0};
    const std::vector<std::uint32_t> threeColours = {0, 1, 2, 2, 1, 0, 0, 1, 2,
                                                     2, 2, 2, 0, 0, 0, 1, 1, 1};
    const std::vector<std::uint32_t> eightBits = {255, 0,   1,  127, 128, 254, 3, 4, 5,
                                                  200, 100, 50, 25,  12,  6,   3, 1, 0};
    const std::vector<std::uint32_t> fiveColours = {4, 3, 2, 1, 0, 0, 1, 2, 3,
                                                    4, 4, 4, 0, 0, 0, 2, 2, 2};
    const std::vector<std::uint32_t> rgb24 = {0xFF0000, 0x00FF00, 0x0000FF,
                                              0x123456, 0xFFFFFF, 0x000000};
    const std::vector<QRgb> shown24 = {qRgb(255, 0, 0),  qRgb(0, 255, 0),     qRgb(0, 0, 255),
                                       qRgb(18, 52, 86), qRgb(255, 255, 255), qRgb(0, 0, 0)};
    const std::array<std::uint32_t, 4> rgb565 = {0xF800, 0x07E0, 0x001F, 0};
    const std::vector<std::uint32_t> pixels565 = {0xF800, 0x07E0, 0x001F, 0x0400, 0x8410, 0xFFFF};
    const std::vector<QRgb> shown565 = {qRgb(255, 0, 0), qRgb(0, 255, 0),     qRgb(0, 0, 255),
                                        qRgb(0, 130, 0), qRgb(132, 130, 132), qRgb(255, 255, 255)};
    const std::array<std::uint32_t, 4> argb8888 = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
    const std::vector<std::uint32_t> pixels8888 = {0xFFFF0000, 0x00FF0000, 0x80FF0000,
                                                   0xFF00FF00, 0x400000FF, 0xFFFFFFFF};
    const std::vector<QRgb> shown8888 = {
        premultiplied(255, 0, 0, 255), 0u,
        premultiplied(255, 0, 0, 128), premultiplied(0, 255, 0, 255),
        premultiplied(0, 0, 255, 64),  0xFFFFFFFFu};

    using enum Header;
    return {
        {"1 bit", paletted(Info, 1, 2, 0, oneBit), {}},
        {"1 bit, OS/2 header", paletted(Core, 1, 2, 0, oneBit), {}},
        {"4 bits", paletted(Info, 4, 16, 0, fourBits), {}},
        {"4 bits, OS/2 header", paletted(Core, 4, 16, 0, fourBits), {}},
        {"4 bits, three colours used", paletted(Info, 4, 3, 3, threeColours), {}},
        {"8 bits", paletted(Info, 8, 256, 0, eightBits), {}},
        {"8 bits, OS/2 header", paletted(Core, 8, 256, 0, eightBits), {}},
        {"8 bits, five colours used, V5 header, top-down",
         paletted(V5, 8, 5, 5, fiveColours, true),
         {}},
        {"8 bits, V3 header, top-down", paletted(V3, 8, 256, 0, eightBits, true), {}},
        {"16 bits, five bits a channel",
         direct(Info, 16, bmpfile::kRgb, {}, {0x7C00, 0x03E0, 0x001F, 0xC210, 0x7FFF, 0x0000}),
         {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(132, 132, 132),
          qRgb(255, 255, 255), qRgb(0, 0, 0)}},
        {"16 bits, 5-6-5 masks after the header",
         direct(Info, 16, bmpfile::kBitFields, rgb565, pixels565), shown565},
        {"16 bits, 5-6-5 masks in a V4 header, top-down",
         direct(V4, 16, bmpfile::kBitFields, rgb565, pixels565, true), shown565},
        {"16 bits, 4-4-4-4 masks with alpha after the header",
         direct(Info, 16, bmpfile::kAlphaBitFields, {0x0F00, 0x00F0, 0x000F, 0xF000},
                {0xFF00, 0x0F00, 0x80F0, 0xF00F, 0xFFFF, 0x7777}),
         {premultiplied(255, 0, 0, 255), 0u, premultiplied(0, 255, 0, 136),
          premultiplied(0, 0, 255, 255), 0xFFFFFFFFu, premultiplied(119, 119, 119, 119)},
         QImage::Format_ARGB32_Premultiplied},
        {"24 bits", direct(Info, 24, bmpfile::kRgb, {}, rgb24), shown24},
        {"24 bits, top-down", direct(Info, 24, bmpfile::kRgb, {}, rgb24, true), shown24},
        {"24 bits, OS/2 header", direct(Core, 24, bmpfile::kRgb, {}, rgb24), shown24},
        {"24 bits, V5 header", direct(V5, 24, bmpfile::kRgb, {}, rgb24), shown24},
        {"32 bits, the fourth byte unused",
         direct(Info, 32, bmpfile::kRgb, {},
                {0xAB123456, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFFFFFFFF, 0x80000000}),
         {qRgb(18, 52, 86), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255),
          qRgb(0, 0, 0)}},
        {"32 bits, no alpha without bit fields, V5 header",
         direct(V5, 32, bmpfile::kRgb, argb8888, {0x80123456, 0, 0, 0, 0, 0x00FFFFFF}),
         {qRgb(18, 52, 86), qRgb(0, 0, 0), qRgb(0, 0, 0), qRgb(0, 0, 0), qRgb(0, 0, 0),
          qRgb(255, 255, 255)}},
        {"32 bits, 10-10-10 masks in a V2 header",
         direct(V2, 32, bmpfile::kBitFields, {0x3FF00000, 0x000FFC00, 0x000003FF, 0},
                {0x3FF00000, 0x000FFC00, 0x000003FF, 0x20080200, 0xC0000000, 0x3FFFFFFF}),
         {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(128, 128, 128), qRgb(0, 0, 0),
          qRgb(255, 255, 255)}},
        {"32 bits, masks with alpha in a V5 header",
         direct(V5, 32, bmpfile::kBitFields, argb8888, pixels8888), shown8888,
         QImage::Format_ARGB32_Premultiplied},
        {"32 bits, four masks after the header",
         direct(Info, 32, bmpfile::kAlphaBitFields, argb8888, pixels8888), shown8888,
         QImage::Format_ARGB32_Premultiplied},
        {"32 bits, red in the low byte",
         direct(Info, 32, bmpfile::kBitFields, {0x000000FF, 0x0000FF00, 0x00FF0000, 0},
                {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF563412, 0, 0x00FFFFFF}),
         {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(18, 52, 86), qRgb(0, 0, 0),
          qRgb(255, 255, 255)}},
    };
}

TEST(BmpDecoderTest, EveryKindOfFileShowsThePixelsItHolds) {
    for (const Accepted& c : acceptedFiles()) {
        SCOPED_TRACE(c.what);
        const QByteArray file = bmpfile::build(c.bitmap);
        const DecodedPicture decoded = decodeBmp(bytesOf(file), kWholePicture);
        ASSERT_TRUE(decoded.ok()) << decoded.refusal;
        EXPECT_EQ(decoded.image.size(), QSize(c.bitmap.width, c.bitmap.height));
        EXPECT_EQ(decoded.image.format(), c.format);
        EXPECT_EQ(pixelsOf(decoded.image), c.shown.empty() ? looked(c.bitmap) : c.shown);
    }
}

// However a file is cut, the decoder never fills in what is missing: it
// refuses the file, or (when only the padding after the last pixel is gone)
// shows every pixel of the whole file.
TEST(BmpDecoderTest, NoCutOfAFileIsShownWithPixelsItLacks) {
    for (const Accepted& c : acceptedFiles()) {
        SCOPED_TRACE(c.what);
        const QByteArray file = bmpfile::build(c.bitmap);
        const std::vector<QRgb> whole = pixelsOf(decodeBmp(bytesOf(file), kWholePicture).image);
        for (qsizetype size = 0; size < file.size(); ++size) {
            const DecodedPicture decoded = decodeBmp(bytesOf(file.left(size)), kWholePicture);
            if (decoded.ok()) {
                EXPECT_EQ(pixelsOf(decoded.image), whole) << "cut to " << size << " bytes";
            } else {
                EXPECT_FALSE(decoded.refusal.empty());
            }
        }
    }
}

TEST(BmpDecoderTest, LastRowMayGoWithoutItsPadding) {
    const QByteArray file = bmpfile::build(bmpfile::solid24(1, 2, 0x00C0FFEE));  // 3 + 1 padding
    const DecodedPicture decoded = decodeBmp(bytesOf(file.left(file.size() - 1)), kWholePicture);
    ASSERT_TRUE(decoded.ok()) << decoded.refusal;
    EXPECT_EQ(pixelsOf(decoded.image), std::vector<QRgb>(2, 0xFFC0FFEE));
}

// The uncompressed 24 and 32-bit rows, and 32-bit rows of blue, green, red
// and alpha bytes, are turned into pixels several at a time: every width,
// around and between those steps, shows each pixel as the file holds it (the
// unused fourth byte at 32 bits left out, alpha premultiplied), bottom-up and
// top-down, kept whole or cut short on the right, and with the last row cut
// to its pixels. Each file is given in a buffer of exactly its size.
TEST(BmpDecoderTest, DirectDepthsShowEveryPixelAtEveryWidth) {
    for (int kind = 0; kind < 3; ++kind) {
        const int bitsPerPixel = kind == 0 ? 24 : 32;
        const bool alpha = kind == 2;
        for (int width = 1; width <= 37; ++width) {
            for (bool topDown : {false, true}) {
                Bitmap bitmap;
                bitmap.width = width;
                bitmap.height = 3;
                bitmap.bitsPerPixel = bitsPerPixel;
                bitmap.topDown = topDown;
                if (alpha) {
                    bitmap.header = Header::V5;
                    bitmap.compression = bmpfile::kBitFields;
                    bitmap.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
                }
                std::vector<QRgb> shown;
                for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(3 * width); ++i) {
                    const std::uint32_t colour = (i * 0x9E3779B1u) >> 8;
                    // Alpha from clear to opaque, with both ends among them.
                    const std::uint32_t opacity = i % 4 == 0 ? 0 : i % 4 == 1 ? 255 : i * 37 % 256;
                    bitmap.pixels.push_back(alpha                ? opacity << 24 | colour
                                            : bitsPerPixel == 32 ? 0x5A000000u | colour
                                                                 : colour);
                    shown.push_back(alpha ? qPremultiply(opacity << 24 | colour)
                                          : 0xFF000000u | colour);
                }
                const QByteArray whole = bmpfile::build(bitmap);
                const qsizetype lastRowBytes = qsizetype{width} * bitsPerPixel / 8;
                const qsizetype padding = bmpfile::rowStride(width, bitsPerPixel) - lastRowBytes;
                for (const QByteArray& file : {whole, whole.left(whole.size() - padding)}) {
                    for (int kept : {width, std::max(1, width - 5)}) {
                        SCOPED_TRACE(testing::Message()
                                     << bitsPerPixel << " bits" << (alpha ? " with alpha, " : ", ")
                                     << width << " wide, " << (topDown ? "top-down" : "bottom-up")
                                     << ", " << file.size() << " bytes, " << kept << " kept");
                        const std::vector<std::uint8_t> exact(file.begin(), file.end());
                        const DecodedPicture decoded = decodeBmp(exact, QSize(kept, 3));
                        ASSERT_TRUE(decoded.ok()) << decoded.refusal;
                        ASSERT_EQ(decoded.image.size(), QSize(kept, 3));
                        std::vector<QRgb> expected;
                        for (int y = 0; y < 3; ++y) {
                            for (int x = 0; x < kept; ++x) {
                                expected.push_back(shown[static_cast<std::size_t>(y * width + x)]);
                            }
                        }
                        EXPECT_EQ(pixelsOf(decoded.image), expected);
                    }
                }
            }
        }
    }
}

// Pictures are shown from their top-left corner: that is the region kept,
// whichever way the rows are stored.
TEST(BmpDecoderTest, KeepsTheTopLeftRegionAsShown) {
    Bitmap bitmap;
    bitmap.width = 7;
    bitmap.height = 5;
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            bitmap.pixels.push_back(static_cast<std::uint32_t>(0x100000 * y + 0x10 * x));
        }
    }
    const auto shownAt = [](int x, int y) { return 0xFF000000u | (0x100000 * y + 0x10 * x); };

    const struct {
        QSize keep;
        QSize kept;
    } keeps[] = {
        {{3, 2}, {3, 2}},   {{7, 5}, {7, 5}}, {{100, 100}, {7, 5}},
        {{100, 1}, {7, 1}}, {{0, 0}, {1, 1}}, {{-1, -1}, {1, 1}},
    };
    for (bool topDown : {false, true}) {
        bitmap.topDown = topDown;
        const QByteArray file = bmpfile::build(bitmap);
        for (const auto& k : keeps) {
            SCOPED_TRACE(testing::Message() << (topDown ? "top-down " : "bottom-up ")
                                            << k.keep.width() << " x " << k.keep.height());
            const DecodedPicture decoded = decodeBmp(bytesOf(file), k.keep);
            ASSERT_TRUE(decoded.ok()) << decoded.refusal;
            ASSERT_EQ(decoded.image.size(), k.kept);
            for (int y = 0; y < k.kept.height(); ++y) {
                for (int x = 0; x < k.kept.width(); ++x) {
                    EXPECT_EQ(decoded.image.pixel(x, y), shownAt(x, y)) << x << ", " << y;
                }
            }
        }
    }
}

QByteArray patched32(QByteArray bytes, qsizetype at, std::uint32_t value) {
    littleEndian::put32(bytes, at, value);
    return bytes;
}

QByteArray patched16(QByteArray bytes, qsizetype at, std::uint32_t value) {
    littleEndian::put16(bytes, at, value);
    return bytes;
}

TEST(BmpDecoderTest, DamagedFilesAreRefusedSayingWhatIsWrong) {
    const QByteArray plain = bmpfile::build(bmpfile::solid24(4, 2, 0x336699));  // 54 + 24 bytes

    Bitmap eight = bmpfile::banded8(4, 2);
    eight.palette.resize(4);
    eight.colorsUsed = 4;
    eight.pixels.assign(8, 3);
    const QByteArray fourColours = bmpfile::build(eight);  // palette from 54 to 70

    Bitmap shortPalette = eight;
    shortPalette.palette.resize(2);
    shortPalette.colorsUsed = 2;
    shortPalette.pixels = {0, 1, 0, 1, 0, 1, 0, 7};  // bottom right, far from the kept corner

    Bitmap oneColour = paletted(Header::Info, 1, 1, 1, std::vector<std::uint32_t>(18, 0));
    oneColour.pixels[17] = 1;
    Bitmap fourBits = paletted(Header::Info, 4, 3, 3, std::vector<std::uint32_t>(18, 2));
    fourBits.pixels[8] = 15;

    const QByteArray masks565 = bmpfile::build(direct(
        Header::Info, 16, bmpfile::kBitFields, {0xF800, 0x07E0, 0x001F, 0}, {0, 0, 0, 0, 0, 0}));
    const QByteArray core =
        bmpfile::build(direct(Header::Core, 24, bmpfile::kRgb, {}, {0, 0, 0, 0, 0, 0}));

    const std::string range = " are out of range (1 to 4096 pixels a side)";
    const struct {
        const char* what;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"no signature", "BA" + plain.mid(2), "not a BMP file (no 'BM' signature)"},
        {"file header cut", plain.left(17), "bitmap header cut short: 17 of 18 bytes"},
        {"unknown header", patched32(plain, 14, 64), "unknown bitmap header size 64"},
        {"bitmap header cut", plain.left(40), "bitmap header cut short: 40 of 54 bytes"},
        {"zero width", patched32(plain, 18, 0), "picture dimensions 0 x 2"},
        {"negative width", patched32(plain, 18, static_cast<std::uint32_t>(-4)),
         "picture dimensions -4 x 2"},
        {"width too large", patched32(plain, 18, 4097), "picture dimensions 4097 x 2"},
        {"zero height", patched32(plain, 22, 0), "picture dimensions 4 x 0"},
        {"height too large, top-down", patched32(plain, 22, static_cast<std::uint32_t>(-4097)),
         "picture dimensions 4 x -4097"},
        {"most negative height", patched32(plain, 22, 0x80000000u),
         "picture dimensions 4 x -2147483648"},
        {"OS/2 width zero", patched16(core, 18, 0), "picture dimensions 0 x 2"},
        {"two planes", patched16(plain, 26, 2), "plane count 2 (a bitmap has one plane)"},
        {"2 bits a pixel", patched16(plain, 28, 2), "unsupported depth: 2 bits a pixel"},
        {"64 bits a pixel", patched16(plain, 28, 64), "unsupported depth: 64 bits a pixel"},
        {"OS/2 header at 32 bits", patched16(core, 24, 32), "unsupported depth: 32 bits a pixel"},
        {"RLE8", patched32(fourColours, 30, bmpfile::kRle8),
         "RLE8-compressed bitmaps are not supported; save the picture uncompressed"},
        {"RLE4", patched16(patched32(fourColours, 30, bmpfile::kRle4), 28, 4),
         "RLE4-compressed bitmaps are not supported; save the picture uncompressed"},
        {"JPEG inside", patched32(plain, 30, bmpfile::kJpeg),
         "JPEG-compressed bitmaps are not supported"},
        {"PNG inside", patched32(plain, 30, bmpfile::kPng),
         "PNG-compressed bitmaps are not supported"},
        {"unknown compression", patched32(plain, 30, 11), "unknown compression method 11"},
        {"bit fields at 24 bits", patched32(plain, 30, bmpfile::kBitFields),
         "bit-field masks need 16 or 32 bits a pixel, not 24"},
        {"masks cut", masks565.left(62), "colour masks cut short: 8 of 12 bytes"},
        {"mask with a gap", patched32(masks565, 54, 0xF0F0),
         "red mask 0x0000F0F0 is not one run of bits"},
        {"mask wider than the pixel", patched32(masks565, 58, 0x30000),
         "green mask 0x00030000 does not fit in 16 bits"},
        {"masks overlapping", patched32(masks565, 58, 0x0FE0),
         "green mask 0x00000FE0 overlaps another colour mask"},
        {"alpha mask in a V2 header",
         bmpfile::build(direct(Header::V2, 32, bmpfile::kAlphaBitFields,
                               {0xFF, 0xFF00, 0xFF0000, 0}, {0, 0, 0, 0, 0, 0})),
         "a 52-byte header has no room for an alpha mask"},
        {"too many colours", patched32(fourColours, 46, 300),
         "palette of 300 colours is too large for 8 bits a pixel"},
        {"palette cut", bmpfile::build(bmpfile::banded8(4, 2)).left(154),
         "palette cut short: 100 of 1024 bytes"},
        {"pixel offset 0", patched32(plain, 10, 0), "pixel data offset 0 lies inside the headers"},
        {"pixel offset inside the header", patched32(plain, 10, 53),
         "pixel data offset 53 lies inside the headers"},
        {"pixel offset inside the palette", patched32(fourColours, 10, 60),
         "pixel data offset 60 lies inside the palette"},
        {"pixel offset past the end", patched32(plain, 10, 1000),
         "pixel data offset 1000 lies beyond the end of the file (78 bytes)"},
        {"pixels cut", plain.left(70), "pixel data cut short: 16 of 24 bytes"},
        {"pixels cut, top-down", patched32(plain, 22, static_cast<std::uint32_t>(-2)).left(77),
         "pixel data cut short: 23 of 24 bytes"},
        {"index beyond the palette", bmpfile::build(shortPalette),
         "colour index 7 lies beyond the 2-colour palette"},
        {"index beyond a one-colour palette", bmpfile::build(oneColour),
         "colour index 1 lies beyond the 1-colour palette"},
        {"index beyond the palette at 4 bits", bmpfile::build(fourBits),
         "colour index 15 lies beyond the 3-colour palette"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The verdict does not depend on how much of the picture is kept.
        for (QSize keep : {kWholePicture, QSize(1, 1)}) {
            const DecodedPicture decoded = decodeBmp(bytesOf(c.bytes), keep);
            EXPECT_FALSE(decoded.ok());
            EXPECT_TRUE(decoded.image.isNull());
            EXPECT_EQ(decoded.refusal.rfind(c.reason, 0), 0u) << decoded.refusal;
        }
    }
    EXPECT_EQ(decodeBmp(bytesOf(patched32(plain, 18, 0)), kWholePicture).refusal,
              "picture dimensions 0 x 2" + range);
}

}  // namespace
}  // namespace reader

namespace reader {
namespace {

// Bitmaps as another program writes them: Qt's own BMP writer, at each depth
// it chooses.
TEST(BmpDecoderTest, BitmapsWrittenByQtShowWhatWasWritten) {
    QImage picture(11, 7, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            picture.setPixel(x, y, qRgba(23 * x, 36 * y, 255 - 20 * x, 30 * y + 40));
        }
    }
    for (QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_Indexed8, QImage::Format_Mono,
          QImage::Format_RGB16, QImage::Format_RGB888}) {
        SCOPED_TRACE(format);
        const QImage written = picture.convertToFormat(format);
        QByteArray file;
        QBuffer buffer(&file);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(written.save(&buffer, "BMP"));
        const QImage readByQt = QImage::fromData(file, "BMP");

        const DecodedPicture decoded = decodeBmp(bytesOf(file), kWholePicture);
        ASSERT_TRUE(decoded.ok()) << decoded.refusal;
        EXPECT_EQ(pixelsOf(decoded.image),
                  pixelsOf(readByQt.convertToFormat(decoded.image.format())));
    }
}

}  // namespace
}  // namespace reader
