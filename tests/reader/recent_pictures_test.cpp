// The pictures kept with the bytes they were decoded from: a file read again with the same
// bytes gives the picture kept, and anything else about the file shows as it is now.

#include "reader/recent_pictures.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <optional>
#include <string>

#include "reader/picture_file.h"
#include "support/bmp_builder.h"
#include "support/system_path.h"

namespace reader {
namespace {

// A tile as the game's are: 83 x 81 at 32 bits a pixel with alpha, in one colour but for
// one pixel in the middle.
QByteArray tileBytes(QRgb colour, QRgb middle) {
    bmpfile::Bitmap bitmap;
    bitmap.header = bmpfile::Header::V5;
    bitmap.width = 83;
    bitmap.height = 81;
    bitmap.bitsPerPixel = 32;
    bitmap.compression = bmpfile::kBitFields;
    bitmap.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
    bitmap.pixels.assign(83 * 81, colour);
    bitmap.pixels[40 * 83 + 41] = middle;
    return bmpfile::build(bitmap);
}

class RecentPicturesTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    std::string pathOf(const char* name) const {
        return systemPath(folder.filePath(QString::fromUtf8(name)));
    }

    // Writes the file and gives it the same modification time at every write, so that only
    // its bytes tell one version from another.
    void write(const char* name, const QByteArray& bytes) {
        QFile file(QFile::decodeName(pathOf(name).c_str()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
        ASSERT_TRUE(file.flush());
        ASSERT_TRUE(file.setFileTime(kSameTime, QFileDevice::FileModificationTime));
    }

    QImage read(const char* name, QSize keep = kWholePicture, qreal ratio = 1.0) {
        std::optional<PictureFile> file = PictureFile::open(pathOf(name));
        if (!file) {
            throw PictureLoadError(pathOf(name), "file not found");
        }
        return recent.read(*file, keep, ratio);
    }

    const QDateTime kSameTime = QDateTime::fromSecsSinceEpoch(1'700'000'000);
    QTemporaryDir folder;
    RecentPictures recent;
};

constexpr QRgb kGreen = 0xFF00C000;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kBlue = 0xFF0000FF;

TEST_F(RecentPicturesTest, TheSameBytesGiveThePictureKeptWithoutDecodingIt) {
    write("lawnmower.bmp", tileBytes(kGreen, kRed));
    const QImage first = read("lawnmower.bmp");
    const QImage second = read("lawnmower.bmp");
    EXPECT_EQ(second.pixel(41, 40), kRed);
    EXPECT_EQ(second.cacheKey(), first.cacheKey()) << "decoded again";
    EXPECT_EQ(second, PictureFile::open(pathOf("lawnmower.bmp"))->read(kWholePicture));
}

// Between two loads of one name, whatever happened to the file shows at the second, exactly
// as a reader that keeps nothing shows it; the same bytes back again give their picture again.
TEST_F(RecentPicturesTest, AFileChangedBetweenTwoLoadsShowsAsItIsNow) {
    const QByteArray before = tileBytes(kGreen, kRed);
    const QByteArray oneByte = tileBytes(kGreen, kBlue);  // the same size, one pixel apart
    const QByteArray broken = QByteArray(before).replace(28, 1, "\x07");  // 7 bits a pixel
    const QByteArray cut = before.left(before.size() - 1);
    const struct {
        const char* what;
        std::optional<QByteArray> between;  // none: removed
        QRgb middle;                        // shown at the second load
        const char* refusal;                // or why it is refused
    } cases[] = {
        {"unchanged", before, kRed, nullptr},
        {"one pixel changed", oneByte, kBlue, nullptr},
        {"another picture", bmpfile::build(bmpfile::solid24(83, 81, kBlue)), kBlue, nullptr},
        {"broken", broken, 0, "unsupported depth: 7 bits a pixel"},
        {"cut short", cut, 0, "pixel data cut short: 26891 of 26892 bytes"},
        {"removed", std::nullopt, 0, "file not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write("lawnmower.bmp", before);
        ASSERT_EQ(read("lawnmower.bmp").pixel(41, 40), kRed);
        if (c.between) {
            write("lawnmower.bmp", *c.between);
        } else {
            ASSERT_TRUE(QFile::remove(QFile::decodeName(pathOf("lawnmower.bmp").c_str())));
        }
        if (c.refusal == nullptr) {
            EXPECT_EQ(read("lawnmower.bmp").pixel(41, 40), c.middle);
        } else {
            try {
                read("lawnmower.bmp");
                ADD_FAILURE() << "the file was accepted";
            } catch (const PictureLoadError& error) {
                EXPECT_EQ(error.path(), pathOf("lawnmower.bmp"));
                EXPECT_EQ(error.reason(), c.refusal);
            }
        }
        write("lawnmower.bmp", before);
        EXPECT_EQ(read("lawnmower.bmp").pixel(41, 40), kRed) << "the file put back";
    }
}

// A picture is kept for its path, its region and its device pixel ratio: the same bytes
// under another name, or read for another place, are decoded for it.
TEST_F(RecentPicturesTest, APictureIsKeptForItsPathRegionAndRatio) {
    write("lawnmower.bmp", tileBytes(kGreen, kRed));
    write("copy.bmp", tileBytes(kGreen, kRed));
    const QImage first = read("lawnmower.bmp");
    EXPECT_NE(read("copy.bmp").cacheKey(), first.cacheKey());
    const QImage corner = read("lawnmower.bmp", QSize(10, 10));
    EXPECT_EQ(corner.size(), QSize(10, 10));
    const QImage detailed = read("lawnmower.bmp", kWholePicture, 2);
    EXPECT_EQ(detailed.devicePixelRatio(), 2.0);
    EXPECT_NE(detailed.cacheKey(), first.cacheKey());
    EXPECT_EQ(read("lawnmower.bmp").devicePixelRatio(), 1.0);
}

// The bound: a window picture is never kept, and the tiles kept stay within the budget
// however many are read, the longest unused going first.
TEST_F(RecentPicturesTest, WhatIsKeptStaysWithinItsBound) {
    write("background.bmp", bmpfile::build(bmpfile::solid24(425, 435, kGreen)));
    read("background.bmp");
    EXPECT_EQ(recent.size(), 0u);

    constexpr int kTiles = 100;  // 5.4 MB of tiles and their bytes
    QImage firstTile;
    QImage lastTile;
    for (int n = 0; n < kTiles; ++n) {
        const std::string name = "tile " + std::to_string(n) + ".bmp";
        write(name.c_str(), tileBytes(kGreen, qRgb(n, 0, 0)));
        (n == 0 ? firstTile : lastTile) = read(name.c_str());
        EXPECT_LE(recent.bytesKept(), RecentPictures::kMaxBytes);
    }
    EXPECT_LT(recent.size(), static_cast<std::size_t>(kTiles));
    EXPECT_EQ(read("tile 99.bmp").cacheKey(), lastTile.cacheKey());
    EXPECT_NE(read("tile 0.bmp").cacheKey(), firstTile.cacheKey()) << "the oldest was kept";
}

}  // namespace
}  // namespace reader
