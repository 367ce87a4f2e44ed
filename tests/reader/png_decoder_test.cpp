// PNG files: their size is judged from the header before anything is
// decoded, a cut or damaged file is refused before Qt sees it, and a sound one
// shows its own pixels, cropped like a bitmap.

#include "reader/png_decoder.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QtEndian>
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "reader/picture_decoding.h"
#include "reader/reader_support.h"
#include "support/crc32.h"

namespace reader {
namespace {

// Makes PNG files with Qt and checks what decodePng, readPngHeader and decodePicture make of them,
// whole and damaged. Sound files are compared pixel by pixel with the image they were saved from.
// For damage, a file is either patched in place, which leaves its checksums stale, or split by
// chunksOf, changed and joined again by pngFrom, which computes fresh ones. That choice decides
// whether the checksum test or some other check has to catch the damage.
QByteArray pngOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "PNG"));
    return bytes;
}

// A picture with a different colour at every pixel.
QImage distinctPixels(int width, int height, QImage::Format format = QImage::Format_RGB32) {
    // Red rises by 40 with x and green by 50 with y, which stay within a byte for up to 7 columns
    // and 6 rows. The last pixel of a 7 x 5 picture is (240, 200, 191). qRgb sets full alpha, so
    // an ARGB32 picture starts out opaque.
    QImage image(width, height, format);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, qRgb(40 * x, 50 * y, 255 - 10 * x - y));
        }
    }
    return image;
}

// A PNG file taken apart into its chunks and put together again, so that a
// test can damage one of them.
struct Chunk {
    QByteArray type;
    QByteArray data;
};

QByteArray bigEndian(std::uint32_t value) {
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// Expects a sound file: lengths are taken as they stand, and checksums are dropped unchecked.
std::vector<Chunk> chunksOf(const QByteArray& png) {
    std::vector<Chunk> chunks;
    // After the 8-byte signature, each chunk takes 12 bytes besides its data: length, type and
    // checksum, four each. IHDR with its 13 data bytes starts at 8, so the next chunk starts at
    // 33. The <= lets in an empty IEND, whose 12 bytes end the file.
    for (qsizetype at = 8; at + 12 <= png.size();) {
        const auto length = qFromBigEndian<std::uint32_t>(png.constData() + at);
        chunks.push_back({png.mid(at + 4, 4), png.mid(at + 8, length)});
        at += 12 + length;
    }
    return chunks;
}

QByteArray pngFrom(const std::vector<Chunk>& chunks) {
    QByteArray png("\x89PNG\r\n\x1A\n", 8);
    for (const Chunk& chunk : chunks) {
        png += bigEndian(static_cast<std::uint32_t>(chunk.data.size())) + chunk.type + chunk.data +
               bigEndian(checksum::crc32(chunk.type + chunk.data));
    }
    return png;
}

TEST(PngDecoderTest, SoundFilesShowTheirPixels) {
    QImage translucent = distinctPixels(6, 4, QImage::Format_ARGB32);
    // Stored premultiplied, this pixel becomes about (100, 50, 25) with alpha 128. It lies inside
    // the two columns that the cropped case keeps; the fully transparent one at x = 2 lies
    // outside.
    translucent.setPixel(1, 1, qRgba(200, 100, 50, 128));
    translucent.setPixel(2, 3, qRgba(200, 100, 50, 0));
    const QImage opaque = distinctPixels(7, 5);
    // The expected pixels are taken from this converted image, not from `opaque`, so any colour
    // change in the conversion does not matter.
    const QImage paletted = opaque.convertToFormat(QImage::Format_Indexed8);

    const struct {
        const char* what;
        QImage picture;
        QSize keep;
        QImage::Format format;
    } cases[] = {
        {"opaque", opaque, kWholePicture, QImage::Format_RGB32},
        {"opaque, cropped", opaque, QSize(3, 2), QImage::Format_RGB32},
        {"paletted", paletted, kWholePicture, QImage::Format_RGB32},
        {"with alpha", translucent, kWholePicture, QImage::Format_ARGB32_Premultiplied},
        {"with alpha, cropped", translucent, QSize(2, 100), QImage::Format_ARGB32_Premultiplied},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DecodedPicture decoded = decodePng(bytesOf(pngOf(c.picture)), c.keep);
        ASSERT_TRUE(decoded.ok()) << decoded.refusal;
        EXPECT_EQ(decoded.image.format(), c.format);
        const QImage expected = c.picture.convertToFormat(c.format).copy(
            QRect(QPoint(0, 0), keptSize(c.picture.size(), c.keep)));
        EXPECT_EQ(pixelsOf(decoded.image), pixelsOf(expected));
    }
}

TEST(PngDecoderTest, HeaderGivesTheSizeBeforeAnyDecoding) {
    const QByteArray png = pngOf(distinctPixels(7, 5));
    const PngHeader header = readPngHeader(bytesOf(png));
    EXPECT_TRUE(header.refusal.empty()) << header.refusal;
    EXPECT_EQ(header.size, QSize(7, 5));
}

TEST(PngDecoderTest, DamagedFilesAreRefusedSayingWhatIsWrong) {
    const QByteArray sound = pngOf(distinctPixels(7, 5));
    const std::vector<Chunk> chunks = chunksOf(sound);
    ASSERT_EQ(chunks.front().type, "IHDR");
    ASSERT_EQ(chunks.back().type, "IEND");
    const auto idat =
        std::find_if(chunks.begin(), chunks.end(), [](const Chunk& c) { return c.type == "IDAT"; });
    // Without an IDAT chunk, indexOf() below would give -1 and the patches would land on the wrong
    // bytes.
    ASSERT_NE(idat, chunks.end());

    // The data of IHDR starts at byte 16, after the signature (8), length (4) and type (4): the
    // width comes first, the height at 20.
    const auto withSize = [&sound](std::uint32_t width, std::uint32_t height) {
        QByteArray bytes = sound;  // the checksum is left stale: the size is judged first
        qToBigEndian(width, bytes.data() + 16);
        qToBigEndian(height, bytes.data() + 20);
        return bytes;
    };
    const auto replaced = [&chunks](const char* type, QByteArray data) {
        std::vector<Chunk> changed = chunks;
        for (Chunk& chunk : changed) {
            if (chunk.type == type) {
                chunk.data = data;
            }
        }
        return pngFrom(changed);
    };
    // Leaves out every chunk of the type, since a PNG may spread its pixel data over several IDAT
    // chunks.
    const auto without = [&chunks](const char* type) {
        std::vector<Chunk> kept;
        std::copy_if(chunks.begin(), chunks.end(), std::back_inserter(kept),
                     [type](const Chunk& c) { return c.type != type; });
        return pngFrom(kept);
    };
    std::vector<Chunk> textFirst = chunks;
    // The explicit length keeps the zero byte between keyword and text: 5 + 1 + 4 = 10.
    textFirst.insert(textFirst.begin(), Chunk{"tEXt", QByteArray("Title\0Lawn", 10)});
    QByteArray flipped = sound;
    // The type name takes four bytes, so + 6 is the third byte of the data. One bit changes there
    // and the stored checksum no longer fits.
    flipped[sound.indexOf("IDAT") + 6] = static_cast<char>(flipped[sound.indexOf("IDAT") + 6] ^ 1);
    QByteArray overlong = sound;
    // The length field is the four bytes just before the type; it now claims far more data than
    // the file has.
    qToBigEndian<std::uint32_t>(0x7FFFFFFF, overlong.data() + sound.indexOf("IDAT") - 4);
    // Sound zlib data for two rows of seven pixels where five are needed.
    const QByteArray twoRows = qCompress(QByteArray(2 * (1 + 7 * 3), '\0')).mid(4);

    // The 33 bytes of a whole header are the signature (8) and the IHDR chunk (12 + 13). For the
    // last case, five rows of 1 + 7 * 3 = 22 bytes need 110 bytes, and twoRows unpacks to 44.
    const struct {
        const char* what;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"header cut", sound.left(20), "PNG header cut short: 20 of 33 bytes"},
        {"zero width", withSize(0, 5), "PNG picture dimensions 0 x 5 are out of range"},
        {"width too large", withSize(4097, 5), "PNG picture dimensions 4097 x 5 are out of range"},
        {"height too large", withSize(7, 0xFFFFFFFFu),
         "PNG picture dimensions 7 x 4294967295 are out of range"},
        {"header not first", pngFrom(textFirst), "PNG file does not begin with its IHDR header"},
        {"pixel data damaged", flipped, "PNG chunk IDAT is damaged (its checksum does not match)"},
        {"chunk longer than the file", overlong, "PNG chunk IDAT cut short"},
        {"no end chunk", without("IEND"), "PNG data cut short: the file ends before its IEND"},
        {"no pixel data", without("IDAT"), "PNG file has no pixel data (no IDAT chunk)"},
        {"pixel data not compressed", replaced("IDAT", "not zlib at all"),
         "not a readable PNG file"},
        {"too few rows", replaced("IDAT", twoRows), "not a readable PNG file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DecodedPicture decoded = decodePng(bytesOf(c.bytes), kWholePicture);
        EXPECT_TRUE(decoded.image.isNull());
        // rfind() from position 0 matches only at the start, so a refusal may say more after the
        // reason given here.
        EXPECT_EQ(decoded.refusal.rfind(c.reason, 0), 0u) << decoded.refusal;
    }

    // Tries every shorter length, from the empty file to one that lacks just the last byte of
    // IEND's checksum.
    for (qsizetype size = 0; size < sound.size(); ++size) {
        EXPECT_FALSE(decodePng(bytesOf(sound.left(size)), kWholePicture).ok())
            << "cut to " << size << " bytes";
    }
}

TEST(PictureDecodingTest, SignatureChoosesTheDecoder) {
    // The two cut files show which decoder was chosen, as each is refused in that decoder's own
    // words.
    const struct {
        const char* what;
        QByteArray bytes;
        const char* reason;  // empty: accepted
    } cases[] = {
        {"empty", QByteArray(), "file is empty"},
        {"one byte", "B", "neither a BMP nor a PNG file"},
        {"GIF", "GIF89a\x01\x00\x01\x00", "neither a BMP nor a PNG file"},
        {"text", "Lawn, mown", "neither a BMP nor a PNG file"},
        {"bitmap, cut", "BM\x10", "bitmap header cut short"},
        {"PNG, cut", QByteArray("\x89PNG\r\n\x1A\n", 8), "PNG header cut short"},
        {"PNG", pngOf(distinctPixels(2, 2)), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DecodedPicture decoded = decodePicture(bytesOf(c.bytes), kWholePicture);
        EXPECT_EQ(decoded.refusal.rfind(c.reason, 0), 0u) << decoded.refusal;
        // An empty reason matches the start of any refusal, so acceptance has to be checked
        // separately here.
        EXPECT_EQ(decoded.ok(), std::string(c.reason).empty());
    }
}

}  // namespace
}  // namespace reader
