// Window pictures written over the memory of those no longer shown: a picture that anyone
// still holds never changes, each load shows its file as it is now, and the memory held for
// the next load stays within its bound.

#include "reader/spare_picture_memory.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <optional>
#include <string>
#include <vector>

#include "reader/picture_file.h"
#include "reader/recent_pictures.h"
#include "support/bmp_builder.h"

namespace reader {
namespace {

constexpr int kWidth = 425;  // a window picture, as the game's are
constexpr int kHeight = 435;

// A window picture in one colour but for its top-left pixel, at 24 bits a pixel.
QByteArray windowBytes(QRgb colour, QRgb corner) {
    bmpfile::Bitmap bitmap = bmpfile::solid24(kWidth, kHeight, colour);
    bitmap.pixels[0] = corner & 0xFFFFFFu;
    return bmpfile::build(bitmap);
}

QRgb colourOf(int n) {
    return qRgb(n * 40 % 256, 255 - n * 20 % 256, n * 7 % 256);
}

class SparePictureMemoryTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    std::string pathOf(const std::string& name) const {
        return QFile::encodeName(folder.filePath(QString::fromStdString(name))).toStdString();
    }

    // Every version of a file gets the same modification time: only its bytes tell them apart.
    void write(const std::string& name, const QByteArray& bytes) {
        QFile file(QFile::decodeName(pathOf(name).c_str()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
        ASSERT_TRUE(file.flush());
        ASSERT_TRUE(file.setFileTime(kSameTime, QFileDevice::FileModificationTime));
    }

    QImage read(const std::string& name, QSize keep = kWholePicture) {
        std::optional<PictureFile> file = PictureFile::open(pathOf(name));
        if (!file) {
            throw PictureLoadError(pathOf(name), "file not found");
        }
        return recent.read(*file, keep);
    }

    // The picture the file holds now, read by a reader that keeps nothing.
    QImage fresh(const std::string& name) {
        return PictureFile::open(pathOf(name))->read(kWholePicture);
    }

    const QDateTime kSameTime = QDateTime::fromSecsSinceEpoch(1'700'000'000);
    QTemporaryDir folder;
    RecentPictures recent;
};

// The title's frames one after another, as the window shows them: one picture held all along,
// as a second view of it or a screenshot would hold it, and each frame let go once the next is
// on view. The held picture keeps its pixels; every frame shows its own file's.
TEST_F(SparePictureMemoryTest, APictureStillHeldIsNeverWrittenOver) {
    constexpr int kFrames = 8;
    for (int n = 0; n < kFrames; ++n) {
        write("title " + std::to_string(n) + ".bmp", windowBytes(colourOf(n), colourOf(n + 100)));
    }
    const QImage held = read("title 0.bmp");
    const QImage heldPixels = held.copy();
    QImage onView = held;
    for (int round = 0; round < 3; ++round) {
        for (int n = 1; n < kFrames; ++n) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", frame " << n);
            const std::string name = "title " + std::to_string(n) + ".bmp";
            onView = read(name);  // the frame before is let go here
            EXPECT_EQ(onView, fresh(name));
            EXPECT_EQ(onView.pixel(0, 0), colourOf(n + 100));
            EXPECT_EQ(held, heldPixels);
            EXPECT_EQ(held.pixel(0, 0), colourOf(100));
        }
    }
}

// Once nothing holds a window picture, the next one is written into its memory instead of
// memory asked for anew; while something does, it is not.
TEST_F(SparePictureMemoryTest, APictureLetGoLendsItsMemoryToTheNext) {
    write("title 1.bmp", windowBytes(colourOf(1), colourOf(101)));
    write("title 2.bmp", windowBytes(colourOf(2), colourOf(102)));
    write("title 3.bmp", windowBytes(colourOf(3), colourOf(103)));
    QImage first = read("title 1.bmp");
    const uchar* firstMemory = first.constBits();
    QImage second = read("title 2.bmp");
    EXPECT_NE(second.constBits(), firstMemory) << "written over a picture still held";
    first = QImage();
    const QImage third = read("title 3.bmp");
    EXPECT_EQ(third.constBits(), firstMemory);
    EXPECT_EQ(third, fresh("title 3.bmp"));
    EXPECT_EQ(second, fresh("title 2.bmp"));
}

// Between two loads of a window picture whose memory is written over, whatever happened to the
// file shows at the second load exactly as a reader that keeps nothing shows it, the same size
// and time included; a file cut or grown after it was opened is refused, whatever the memory
// held from the load before. After a refusal, the next load shows its file whole.
TEST_F(SparePictureMemoryTest, EachLoadShowsTheFileAsItIsNow) {
    const QByteArray before = windowBytes(colourOf(1), colourOf(101));
    const QByteArray onePixel = windowBytes(colourOf(1), colourOf(102));  // the same size
    const struct {
        const char* what;
        QByteArray between;                   // written before the file is opened
        std::optional<QByteArray> whileOpen;  // written once it is open, before it is read
        const char* refusal;                  // or why it is refused
    } cases[] = {
        {"unchanged", before, std::nullopt, nullptr},
        {"one pixel changed", onePixel, std::nullopt, nullptr},
        {"another picture", windowBytes(colourOf(2), colourOf(100)), std::nullopt, nullptr},
        {"cut short", before.left(before.size() - 2), std::nullopt,
         "pixel data cut short: 555058 of 555059 bytes"},
        {"cut once opened", before, before.left(1000),
         "the file changed while it was read: 1000 of 555114 bytes"},
        {"grown once opened", before, before + before,
         "the file grew while it was read: it had 555114 bytes when opened"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (int n = 0; n < 3; ++n) {  // memory to write over, bytes and pictures alike
            write("title.bmp", windowBytes(colourOf(n), colourOf(n + 100)));
            read("title.bmp");
        }
        write("title.bmp", c.between);
        std::optional<PictureFile> file = PictureFile::open(pathOf("title.bmp"));
        ASSERT_TRUE(file.has_value());
        if (c.whileOpen) {
            write("title.bmp", *c.whileOpen);
        }
        if (c.refusal == nullptr) {
            EXPECT_EQ(recent.read(*file, kWholePicture), fresh("title.bmp"));
        } else {
            try {
                recent.read(*file, kWholePicture);
                ADD_FAILURE() << "the file was accepted";
            } catch (const PictureLoadError& error) {
                EXPECT_EQ(error.reason(), c.refusal);
            }
        }
        write("title.bmp", before);
        EXPECT_EQ(read("title.bmp"), fresh("title.bmp")) << "the file put back";
    }
}

// The memory held for the next load: nothing more than its picture after the first window
// picture (the start-up's), then at most one file's bytes and two pictures, however many
// are read and of whatever size; pictures and files too large for it are not held at all.
TEST_F(SparePictureMemoryTest, WhatIsHeldStaysWithinItsBound) {
    const SparePictureMemory& spare = recent.spareMemory();
    write("title 0.bmp", windowBytes(colourOf(0), colourOf(100)));
    const QImage first = read("title 0.bmp");
    EXPECT_EQ(spare.bytesHeld(), static_cast<std::size_t>(first.sizeInBytes()));

    write("large.bmp", bmpfile::build(bmpfile::solid24(1000, 1000, colourOf(9))));  // 3 MB
    const std::vector<std::string> names = {"title 1.bmp", "large.bmp", "title 2.bmp",
                                            "title 3.bmp", "large.bmp", "title 4.bmp"};
    for (int n = 1; n <= 4; ++n) {
        write("title " + std::to_string(n) + ".bmp", windowBytes(colourOf(n), colourOf(n + 100)));
    }
    std::vector<QImage> kept;
    for (int round = 0; round < 3; ++round) {
        for (const std::string& name : names) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", " << name);
            const QImage picture = read(name);
            EXPECT_EQ(picture, fresh(name));
            if (round == 0) {
                kept.push_back(picture);  // nothing let go: nothing to write over
            }
            EXPECT_LE(spare.bytesHeld(), 3 * SparePictureMemory::kMaxBytes);
        }
    }
    kept.clear();
    read("title 1.bmp");
    const std::size_t window = static_cast<std::size_t>(first.sizeInBytes());
    EXPECT_LE(spare.bytesHeld(), 2 * window + SparePictureMemory::kMaxBytes);
    read("large.bmp");
    read("large.bmp");
    EXPECT_LE(spare.bytesHeld(), 2 * window + SparePictureMemory::kMaxBytes)
        << "a picture too large was held";
}

}  // namespace
}  // namespace reader
