/*
 * Reads a BMP or PNG file into a QImage in one of two painting formats, and throws
 * PictureLoadError with the path and a reason when a check or the decoder fails. Both readers go
 * the same way: check the file's kind and size, read it whole into memory, check its structure by
 * hand, and only then give the bytes to Qt's decoder. The order matters, because the checks bound
 * the dimensions before the decoder allocates pixels. makePicture and pictureImage then carry the
 * decoded image into and out of a Picture.
 */
#include "qt/picture_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>
#include <array>
#include <cstdlib>

namespace {

// Bitmap file layout: a 14-byte file header, then the info header whose first
// four bytes give its own size.
constexpr qint64 kFileHeaderBytes = 14;
constexpr qint64 kCoreHeaderBytes = 12;  // the old OS/2 header, 16-bit sizes
constexpr qint64 kInfoHeaderBytes = 40;  // BITMAPINFOHEADER and its successors
constexpr quint32 kCompressionNone = 0;
constexpr quint32 kCompressionBitFields = 3;
constexpr quint32 kCompressionAlphaBitFields = 6;

// Does not return, so the checks below can go straight on to code that relies on the condition
// they tested.
[[noreturn]] void fail(const QString& path, const std::string& reason) {
    throw PictureLoadError(path.toStdString(), reason);
}

// The three readers do no bounds check: the caller must first have made sure, through
// requireBytes, that the field lies within the bytes. The offset need not be aligned.
quint16 u16(const QByteArray& bytes, qint64 offset) {
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}
quint32 u32(const QByteArray& bytes, qint64 offset) {
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}
qint32 i32(const QByteArray& bytes, qint64 offset) {
    return qFromLittleEndian<qint32>(bytes.constData() + offset);
}

// Throws unless at least `needed` bytes are present; `what` names the part for the message. The
// count is 64-bit, so sums of 32-bit header fields can be passed without wrapping.
void requireBytes(const QString& path, const QByteArray& bytes, qint64 needed, const char* what) {
    if (bytes.size() < needed) {
        fail(path, "file is truncated: " + std::to_string(bytes.size()) + " bytes, " + what +
                       " needs " + std::to_string(needed));
    }
}

// Checks what Qt's reader does not: sane dimensions before anything is
// allocated, and, for uncompressed bitmaps, that all rows are in the file (Qt
// fills missing rows silently).
void checkBitmapHeader(const QString& path, const QByteArray& bytes) {
    if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M') {
        fail(path, "not a BMP file (no 'BM' signature)");
    }
    // 18 bytes cover the file header and the info header's own size field, which is all that is
    // read before the header's kind is known.
    requireBytes(path, bytes, kFileHeaderBytes + 4, "the file header");
    const qint64 pixelOffset = u32(bytes, 10);
    const qint64 headerSize = u32(bytes, kFileHeaderBytes);

    qint64 width = 0;
    qint64 height = 0;
    int bitCount = 0;
    quint32 compression = kCompressionNone;
    // The old header has 16-bit sides, so its bit count sits at offset 24; in the longer headers
    // the 32-bit sides push it to 28.
    if (headerSize == kCoreHeaderBytes) {
        requireBytes(path, bytes, kFileHeaderBytes + headerSize, "the bitmap header");
        width = u16(bytes, 18);
        height = u16(bytes, 20);
        bitCount = u16(bytes, 24);
    } else if (headerSize >= kInfoHeaderBytes) {
        // Longer headers begin with the same 40 bytes, and the fields read here all lie within
        // them, so no more is asked for.
        requireBytes(path, bytes, kFileHeaderBytes + kInfoHeaderBytes, "the bitmap header");
        width = i32(bytes, 18);
        height = i32(bytes, 22);  // negative for rows stored top to bottom
        bitCount = u16(bytes, 28);
        compression = u32(bytes, 30);
    } else {
        fail(path, "not a BMP file (unknown header size " + std::to_string(headerSize) + ")");
    }

    // The sign gives only the row order, so the count is its magnitude. Taken in 64 bits, even the
    // lowest 32-bit value has one.
    const qint64 rows = std::llabs(height);
    if (width < 1 || width > kMaxPictureSide || rows < 1 || rows > kMaxPictureSide) {
        fail(path, "picture dimensions " + std::to_string(width) + " x " + std::to_string(height) +
                       " are out of range (1 to " + std::to_string(kMaxPictureSide) +
                       " pixels a side)");
    }
    // Applies to compressed bitmaps too, whose pixel data is not measured below.
    requireBytes(path, bytes, pixelOffset, "the pixel data offset");

    // The size of run-length data does not follow from the dimensions, so other compressions, like
    // unknown depths, are left to the decoder to judge.
    const bool uncompressed = compression == kCompressionNone ||
                              compression == kCompressionBitFields ||
                              compression == kCompressionAlphaBitFields;
    const bool knownDepth = bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 ||
                            bitCount == 24 || bitCount == 32;
    if (uncompressed && knownDepth) {
        // Rows are padded to a multiple of four bytes. At 3 pixels of 24 bits, 72 + 31 = 103 bits,
        // divided by 32 gives 3 words, so 12 bytes for 9 bytes of colour.
        const qint64 stride = (width * bitCount + 31) / 32 * 4;
        requireBytes(path, bytes, pixelOffset + stride * rows, "the pixel data");
    }
}

}  // namespace

// The folder and name are joined with nothing between them, so the separator has to come from the
// name: "/pics" and "\a.bmp" give "/pics/a.bmp".
QString picturePath(const QString& folder, const std::string& fileName) {
    QString name = QString::fromStdString(fileName);
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return folder + name;
}

QImage readPictureFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        fail(path, "file not found");
    }
    // A folder, or something like a pipe that might block when opened, is turned away before the
    // open.
    if (!info.isFile()) {
        fail(path, "not a regular file");
    }
    const std::string limit = std::to_string(kMaxPictureFileBytes);
    // Refuses an oversized file by its reported size, before any of it is read into memory.
    if (info.size() > kMaxPictureFileBytes) {
        fail(path,
             "file too large: " + std::to_string(info.size()) + " bytes, the limit is " + limit);
    }

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(path, "cannot open the file: " + file.errorString().toStdString());
    }
    // The file may have grown since it was measured: read no more than the
    // limit allows, plus one byte to notice.
    QByteArray bytes = file.read(kMaxPictureFileBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        fail(path, "cannot read the file: " + file.errorString().toStdString());
    }
    if (bytes.size() > kMaxPictureFileBytes) {
        fail(path, "file too large: more than " + limit + " bytes");
    }
    file.close();

    // Must precede the decoder, which would accept a bitmap with rows missing.
    checkBitmapHeader(path, bytes);

    // The buffer refers to `bytes` without copying them, so they must stay alive and unchanged
    // until the reader is done.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "BMP");
    // Keeps the reader to the format named above instead of one guessed from the content.
    reader.setDecideFormatFromContent(false);
    QImage image = reader.read();
    if (image.isNull()) {
        fail(path, "not a readable BMP file: " + reader.errorString().toStdString());
    }
    // One format for painting, whatever the file's colour depth.
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

// ---------------------------------------------------------------------------
// PNG files: the double-resolution partners of the game's bitmaps.

namespace {

// The string literal adds a terminating zero, so the length is given separately as 8 and not taken
// from the array's size.
constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";
constexpr qint64 kPngSignatureBytes = 8;

// PNG stores its numbers with the high byte first, unlike BMP. As with the little-endian readers,
// the caller checks the bounds.
quint32 u32be(const QByteArray& bytes, qint64 offset) {
    return qFromBigEndian<quint32>(bytes.constData() + offset);
}

// The CRC-32 that guards every PNG chunk (ISO 3309, as zlib computes it),
// a byte at a time from a table.
constexpr std::array<quint32, 256> kCrcTable = [] {
    std::array<quint32, 256> table{};
    for (quint32 n = 0; n < 256; ++n) {
        quint32 c = n;
        for (int bit = 0; bit < 8; ++bit) {
            // One step of the bitwise CRC, lowest bit first. For n = 128, seven plain shifts leave
            // 1, and the eighth gives 0xedb88320, which becomes the entry.
            c = (c & 1u) != 0 ? 0xedb88320u ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}();

// Starts with all bits set and inverts the result, as the PNG checksum requires; a size of 0 gives
// 0.
quint32 pngCrc(const char* data, qint64 size) {
    quint32 crc = 0xffffffffu;
    for (qint64 i = 0; i < size; ++i) {
        crc = kCrcTable[(crc ^ static_cast<quint8>(data[i])) & 0xffu] ^ (crc >> 8);
    }
    return ~crc;
}

// Checks the file's structure before the decoder sees it: the signature,
// every chunk whole and intact up to the end chunk, and a header of sane
// dimensions. The decoder would otherwise print its own complaints on stderr.
void checkPngStructure(const QString& path, const QByteArray& bytes) {
    if (bytes.size() < kPngSignatureBytes ||
        !bytes.startsWith(QByteArray(kPngSignature, kPngSignatureBytes))) {
        fail(path, "not a PNG file (no PNG signature)");
    }
    qint64 at = kPngSignatureBytes;
    bool first = true;
    bool data = false;
    for (;;) {
        // A chunk takes at least 12 bytes: four each for length, type and checksum, with the data
        // between the last two. This check also makes the reads of length and type below stay in
        // bounds.
        if (bytes.size() - at < 12) {
            fail(path, "not a readable PNG file: cut short after " + std::to_string(at) +
                           " bytes, before its end chunk");
        }
        const qint64 length = u32be(bytes, at);
        const QByteArray type = bytes.mid(at + 4, 4);
        // Compares the length with what remains after those 12 bytes. The check above keeps the
        // right side from going negative, and the 64-bit length holds any 32-bit value.
        if (length > bytes.size() - at - 12) {
            fail(path, "not a readable PNG file: chunk " + type.toStdString() +
                           " runs past the end of the file");
        }
        // The checksum covers the type and the data but not the length field, hence the start at
        // `at + 4` and the size `length + 4`. The stored value follows the data.
        if (pngCrc(bytes.constData() + at + 4, length + 4) != u32be(bytes, at + 8 + length)) {
            fail(path, "not a readable PNG file: chunk " + type.toStdString() + " is damaged");
        }
        if (first) {
            // The length is tested before the sides are read, so both fields are known to lie
            // inside this chunk.
            if (type != "IHDR" || length != 13) {
                fail(path, "not a readable PNG file: no header chunk");
            }
            const qint64 width = u32be(bytes, at + 8);
            const qint64 height = u32be(bytes, at + 12);
            if (width < 1 || width > kMaxPictureSide || height < 1 || height > kMaxPictureSide) {
                fail(path, "picture dimensions " + std::to_string(width) + " x " +
                               std::to_string(height) + " are out of range (1 to " +
                               std::to_string(kMaxPictureSide) + " pixels a side)");
            }
            first = false;
        }
        // Stays true once a data chunk has been seen, however many others follow.
        data = data || type == "IDAT";
        // Moves to the next chunk: the 13-byte header chunk at 8 is followed by one at 8 + 12 + 13
        // = 33.
        at += 12 + length;
        // The loop ends here or by a throw, and bytes after the end chunk are not examined.
        if (type == "IEND") {
            break;
        }
    }
    if (!data) {
        fail(path, "not a readable PNG file: no picture data");
    }
}

}  // namespace

QImage readPngPictureFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        fail(path, "file not found");
    }
    if (!info.isFile()) {
        fail(path, "not a regular file");
    }
    const std::string limit = std::to_string(kMaxPictureFileBytes);
    if (info.size() > kMaxPictureFileBytes) {
        fail(path,
             "file too large: " + std::to_string(info.size()) + " bytes, the limit is " + limit);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(path, "cannot open the file: " + file.errorString().toStdString());
    }
    // One byte beyond the limit is asked for, so that a file that grew after the size check shows
    // up as too large instead of being cut off unnoticed.
    QByteArray bytes = file.read(kMaxPictureFileBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        fail(path, "cannot read the file: " + file.errorString().toStdString());
    }
    if (bytes.size() > kMaxPictureFileBytes) {
        fail(path, "file too large: more than " + limit + " bytes");
    }
    file.close();

    // Run on the whole file in memory, so a damaged chunk is reported through the exception with
    // its type.
    checkPngStructure(path, bytes);

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "PNG");
    reader.setDecideFormatFromContent(false);
    QImage image = reader.read();
    if (image.isNull()) {
        fail(path, "not a readable PNG file: " + reader.errorString().toStdString());
    }
    // Pictures with alpha keep it in premultiplied form; the others get an opaque 32-bit format.
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

// The image is moved into shared, constant data, so whoever holds the picture cannot alter its
// pixels through it.
Picture makePicture(QImage image, std::string name) {
    return Picture{std::move(name), std::make_shared<const PictureData>(std::move(image))};
}

// Gives a null image when the picture has no data or data of another type, so callers must be
// ready for one.
QImage pictureImage(const Picture& picture) {
    const auto* data = dynamic_cast<const PictureData*>(picture.data.get());
    return data != nullptr ? data->image : QImage();
}
