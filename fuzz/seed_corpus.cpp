// Writes the fuzzer's seed corpus into the folder named on the command line:
// small bitmaps of every header kind, depth, compression and orientation,
// PNG files of every colour type Qt writes, and damaged copies of them.

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/bmp_builder.h"
#include "support/little_endian.h"

namespace {

using bmpfile::Bitmap;
using bmpfile::Header;

int written = 0;

void save(const QDir& folder, const std::string& name, const QByteArray& bytes) {
    QFile file(folder.filePath(QString::fromStdString(name)));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", name.c_str());
        std::exit(1);
    }
    ++written;
}

// The file itself and a few damaged copies: cut in the pixels and in the
// headers, the pixel offset at 0, a side too long, too many colours.
void saveWithDamage(const QDir& folder, const std::string& name, const QByteArray& bytes) {
    save(folder, name, bytes);
    save(folder, name + "-cut", bytes.left(bytes.size() * 3 / 4));
    save(folder, name + "-headers-cut", bytes.left(30));
    QByteArray patched = bytes;
    littleEndian::put32(patched, 10, 0);
    save(folder, name + "-offset-0", patched);
    patched = bytes;
    littleEndian::put32(patched, 18, 4097);
    save(folder, name + "-too-wide", patched);
    if (littleEndian::get32(bytes, 14) >= 40) {
        patched = bytes;
        littleEndian::put32(patched, 46, 300);
        save(folder, name + "-colours", patched);
    }
}

Bitmap sample(Header header, int bitsPerPixel, std::uint32_t compression, bool topDown) {
    Bitmap bitmap;
    bitmap.header = header;
    bitmap.width = 5;
    bitmap.height = 3;
    bitmap.bitsPerPixel = bitsPerPixel;
    bitmap.compression = compression;
    bitmap.topDown = topDown;
    if (bitsPerPixel <= 8) {
        const int colours = 1 << bitsPerPixel;
        for (int i = 0; i < colours; ++i) {
            bitmap.palette.push_back(qRgb(i * 255 / colours, 255 - i, 128));
        }
    }
    if (bitsPerPixel == 16 && compression == bmpfile::kAlphaBitFields) {
        bitmap.masks = {0x0F00, 0x00F0, 0x000F, 0xF000};
    } else if (bitsPerPixel == 16) {
        bitmap.masks = {0xF800, 0x07E0, 0x001F, 0};
    } else if (bitsPerPixel == 32) {
        bitmap.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
    }
    const std::uint32_t limit = bitsPerPixel >= 32 ? 0xFFFFFFFFu : (1u << bitsPerPixel) - 1;
    for (std::uint32_t i = 0; i < 15; ++i) {
        bitmap.pixels.push_back((i * 2654435761u) & limit);
    }
    return bitmap;
}

void writeBitmaps(const QDir& folder) {
    const struct {
        Header header;
        const char* name;
    } headers[] = {{Header::Core, "core"}, {Header::Info, "info"}, {Header::V2, "v2"},
                   {Header::V3, "v3"},     {Header::V4, "v4"},     {Header::V5, "v5"}};
    const struct {
        std::uint32_t compression;
        const char* name;
    } compressions[] = {{bmpfile::kRgb, "rgb"},
                        {bmpfile::kBitFields, "bitfields"},
                        {bmpfile::kAlphaBitFields, "alphabitfields"},
                        {bmpfile::kRle8, "rle8"},
                        {bmpfile::kRle4, "rle4"},
                        {bmpfile::kJpeg, "jpeg"},
                        {bmpfile::kPng, "png"}};
    for (const auto& header : headers) {
        for (int bpp : {1, 4, 8, 16, 24, 32}) {
            for (const auto& compression : compressions) {
                const bool core = header.header == Header::Core;
                const std::uint32_t c = compression.compression;
                const bool sensible =
                    c == bmpfile::kRgb ||
                    (!core &&
                     (((c == bmpfile::kBitFields || c == bmpfile::kAlphaBitFields) &&
                       (bpp == 16 || bpp == 32)) ||
                      (c == bmpfile::kRle8 && bpp == 8) || (c == bmpfile::kRle4 && bpp == 4) ||
                      ((c == bmpfile::kJpeg || c == bmpfile::kPng) && bpp == 24)));
                if (!sensible || (core && (bpp == 16 || bpp == 32))) {
                    continue;
                }
                for (bool topDown : {false, true}) {
                    if (core && topDown) {
                        continue;
                    }
                    const std::string name = std::string("bmp-") + header.name + "-" +
                                             std::to_string(bpp) + "-" + compression.name +
                                             (topDown ? "-top-down" : "");
                    saveWithDamage(folder, name,
                                   bmpfile::build(sample(header.header, bpp, c, topDown)));
                }
            }
        }
    }

    // A short palette, and an index beyond it.
    Bitmap shortPalette = sample(Header::Info, 8, bmpfile::kRgb, false);
    shortPalette.palette.resize(3);
    shortPalette.colorsUsed = 3;
    for (auto& index : shortPalette.pixels) {
        index %= 3;
    }
    save(folder, "bmp-short-palette", bmpfile::build(shortPalette));
    shortPalette.pixels.back() = 200;
    save(folder, "bmp-index-beyond-palette", bmpfile::build(shortPalette));

    // Run-length data with every kind of escape: runs, a literal, a delta,
    // end of line and end of bitmap.
    Bitmap rle = sample(Header::Info, 8, bmpfile::kRle8, false);
    QByteArray bytes = bmpfile::build(rle);
    const qsizetype offset = bmpfile::pixelOffset(rle);
    bytes.truncate(offset);
    bytes += QByteArray::fromHex("0301 0002 0000 0003 010203 00 0002 0101 0001");
    save(folder, "bmp-rle8-stream", bytes);
}

QByteArray pngOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void writePngFiles(const QDir& folder) {
    QImage picture(5, 3, QImage::Format_ARGB32);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            picture.setPixel(x, y, qRgba(50 * x, 80 * y, 200, 60 * x + 15));
        }
    }
    const struct {
        QImage::Format format;
        const char* name;
    } formats[] = {{QImage::Format_RGB32, "rgb"},        {QImage::Format_ARGB32, "argb"},
                   {QImage::Format_Indexed8, "indexed"}, {QImage::Format_Grayscale8, "grey"},
                   {QImage::Format_Mono, "mono"},        {QImage::Format_RGBA64, "rgba64"}};
    for (const auto& format : formats) {
        const QByteArray png = pngOf(picture.convertToFormat(format.format));
        const std::string name = std::string("png-") + format.name;
        save(folder, name, png);
        save(folder, name + "-cut", png.left(png.size() * 3 / 4));
        QByteArray huge = png;
        huge[16] = 0x7F;  // the width, big-endian
        save(folder, name + "-huge", huge);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    writeBitmaps(folder);
    writePngFiles(folder);
    std::printf("%d seed files in %s\n", written, argv[1]);
    return 0;
}
