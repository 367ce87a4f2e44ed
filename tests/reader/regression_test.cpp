// Every damaged file that ever got the better of the picture reader, with the
// verdict it must get: accepted with these pixels, or refused with this
// reason. Add each new one here.

#include <gtest/gtest.h>
#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "reader/picture_file.h"
#include "reader/reader_support.h"
#include "support/bmp_builder.h"
#include "support/little_endian.h"
#include "support/read_picture_file.h"

namespace reader {
namespace {

// A 16 x 8 picture whose pixel data offset says 0, cut short by the size of
// its headers. Qt's reader took the headers for pixels and showed the last
// rows of the picture from memory the file never held.
QByteArray offsetZeroAndCut() {
    QByteArray bytes = bmpfile::build(bmpfile::solid24(16, 8, 0x2E8B57));
    littleEndian::put32(bytes, 10, 0);
    return bytes.left(bytes.size() - 54);
}

// 64 bytes that claim a 4096 x 4096 picture in RLE8. Qt's reader gave back a
// 4096 x 4096 picture of whatever the heap held.
QByteArray tinyRle8() {
    bmpfile::Bitmap bitmap;
    bitmap.width = 1;
    bitmap.height = 1;
    bitmap.bitsPerPixel = 8;
    bitmap.palette = {qRgb(0, 0, 0)};
    bitmap.colorsUsed = 1;
    bitmap.pixels = {0};
    QByteArray bytes = bmpfile::build(bitmap);  // 54 + 4 + 4 bytes
    littleEndian::put32(bytes, 18, 4096);
    littleEndian::put32(bytes, 22, 4096);
    littleEndian::put32(bytes, 30, bmpfile::kRle8);
    bytes.resize(64);
    littleEndian::put16(bytes, 58, 0x0100);  // end of bitmap, at once
    littleEndian::put32(bytes, 60, 0);
    return bytes;
}

enum class Kind { Bytes, Fifo };

struct Regression {
    const char* what;
    Kind kind;
    QByteArray bytes;
    const char* reason;             // refused with this reason; empty: accepted
    QSize size = {};                // accepted: at this size,
    std::vector<QRgb> pixels = {};  // and these pixels, the top row first
};

std::vector<Regression> regressions() {
    return {
        {"pixel data offset 0, cut short", Kind::Bytes, offsetZeroAndCut(),
         "pixel data offset 0 lies inside the headers"},
        {"64-byte RLE8 file of 4096 x 4096", Kind::Bytes, tinyRle8(),
         "RLE8-compressed bitmaps are not supported; save the picture uncompressed"},
        {"a FIFO put in place of a picture", Kind::Fifo, {}, "not a regular file"},
    };
}

TEST(ReaderRegressionTest, EveryFileThatOnceBrokeTheReaderGetsItsVerdict) {
    for (const Regression& r : regressions()) {
        SCOPED_TRACE(r.what);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("title 01.bmp"));
        if (r.kind == Kind::Fifo) {
#if defined(_WIN32)
            continue;  // no FIFO lies in a folder: Windows' pipes are picture_file_windows_test's
#else
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#endif
        } else {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(r.bytes), r.bytes.size());
        }

        try {
            const QImage image = readPictureFile(path, kWholePicture);
            EXPECT_EQ(std::string(r.reason), "") << "accepted";
            EXPECT_EQ(image.size(), r.size);
            EXPECT_EQ(pixelsOf(image), r.pixels);
        } catch (const PictureLoadError& error) {
            EXPECT_EQ(error.reason(), r.reason);
        }
    }
}

}  // namespace
}  // namespace reader
