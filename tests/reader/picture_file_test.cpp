// The file side of the reader: what opening tells the caller, what is refused
// before a byte is read, files that change under the reader, and descriptors
// that never leak. What each system has of its own (FIFOs, devices, links) is
// in picture_file_linux_test.cpp and picture_file_windows_test.cpp.

#include "reader/picture_file.h"

#include <QDir>
#include <QFile>
#include <string>

#include "failing_allocations.h"
#include "picture_file_fixture.h"
#include "reader/reader_support.h"
#include "support/read_picture_file.h"

namespace reader {
namespace {

TEST_F(PictureFileTest, NoFileOfThatNameGivesNothingSoTheCallerMayLookElsewhere) {
    const QString regular = write("lawnmower.bmp", picture);
    // No such name, no such folder, a regular file where a folder should be, and an empty path:
    // none of these may throw.
    for (const QString& path : {pathOf("missing.bmp"), pathOf("no folder/lawnmower.bmp"),
                                regular + QStringLiteral("/lawnmower.bmp"), QString()}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(PictureFile::open(bytes(path)).has_value());
    }
}

// The limit is inclusive: 33554432 bytes pass here, while the test above has one byte more
// refused.
TEST_F(PictureFileTest, FileAtTheSizeLimitIsOpened) {
    const QString path = write("large.bmp", picture);
    ASSERT_TRUE(QFile::resize(path, kMaxPictureFileBytes));
    const std::optional<PictureFile> file = PictureFile::open(bytes(path));
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->size(), kMaxPictureFileBytes);
    EXPECT_EQ(file->path(), bytes(path));
}

// The size measured on the descriptor is the size read: a file that has
// shrunk or grown since is refused rather than shown half old, half new.
TEST_F(PictureFileTest, FileThatChangedSizeSinceItWasOpenedIsRefused) {
    const QString path = write("title 01.bmp", picture);
    {
        std::optional<PictureFile> file = PictureFile::open(bytes(path));
        ASSERT_TRUE(file.has_value());
        ASSERT_TRUE(QFile::resize(path, 10));
        EXPECT_EQ(refusal(path, [&file] { file->read(kWholePicture); }),
                  "the file changed while it was read: 10 of 78 bytes");
    }
    write("title 01.bmp", picture);
    {
        std::optional<PictureFile> file = PictureFile::open(bytes(path));
        ASSERT_TRUE(file.has_value());
        write("title 01.bmp", picture + picture);
        EXPECT_EQ(refusal(path, [&file] { file->read(kWholePicture); }),
                  "the file grew while it was read: it had 78 bytes when opened");
    }
}

// Memory that runs out while a file is read is a refusal like any other, naming the path.
TEST_F(PictureFileTest, MemoryRunningOutIsARefusalThatNamesThePath) {
    const QString path = write("title 01.bmp", picture);
    ASSERT_TRUE(QFile::resize(path, kMaxPictureFileBytes));
    std::optional<PictureFile> file = PictureFile::open(bytes(path));
    ASSERT_TRUE(file.has_value());
    const int before = openHandles();
    {
        const LargeAllocationsFail outOfMemory(kMaxPictureFileBytes / 2);
        EXPECT_EQ(refusal(path, [&file] { file->read(kWholePicture); }),
                  "not enough memory for the file's 33554432 bytes");
    }
    EXPECT_EQ(openHandles(), before - 1) << "the file is closed";
}

TEST_F(PictureFileTest, EveryDescriptorIsClosedWhateverHappens) {
    const QString good = write("good.bmp", picture);
    const QString bad = write("bad.bmp", picture.left(60));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder.bmp")));
    const QString huge = write("huge.bmp", picture);
    ASSERT_TRUE(QFile::resize(huge, kMaxPictureFileBytes + 1));

    const int before = openHandles();
    EXPECT_FALSE(readPictureFile(good, kWholePicture).isNull());
    for (const QString& path : {bad, pathOf("folder.bmp"), huge, pathOf("missing.bmp")}) {
        EXPECT_THROW(readPictureFile(path, kWholePicture), PictureLoadError) << path.toStdString();
    }
    {
        std::optional<PictureFile> file = PictureFile::open(bytes(good));  // opened, never read
        std::optional<PictureFile> moved = std::move(file);
        PictureFile assigned = *PictureFile::open(bytes(bad));
        assigned = std::move(*moved);
        EXPECT_FALSE(assigned.read(kWholePicture).isNull());
        EXPECT_EQ(refusal(good, [&assigned] { assigned.read(kWholePicture); }),
                  "the file was read already");
    }
    EXPECT_EQ(openHandles(), before);
}

TEST_F(PictureFileTest, ReadingKeepsTheShareAskedForAndNamesThePath) {
    const QString large = write("large.bmp", bmpfile::build(bmpfile::solid24(500, 450, 0x123456)));
    constexpr QSize kShare{425, 435};  // as much as the game's window shows
    const QImage image = readPictureFile(large, kShare);
    EXPECT_EQ(image.size(), kShare);
    EXPECT_EQ(image.pixel(424, 434), qRgb(0x12, 0x34, 0x56));
    EXPECT_EQ(readPictureFile(large, QSize(83, 81)).size(), QSize(83, 81));

    const QString missing = pathOf("missing.bmp");
    EXPECT_EQ(refusal(missing, [&missing] { readPictureFile(missing, kWholePicture); }),
              "file not found");
    const QString cut = write("cut.bmp", picture.left(70));
    EXPECT_EQ(refusal(cut, [&cut] { readPictureFile(cut, kWholePicture); }),
              "pixel data cut short: 16 of 24 bytes");
}

TEST(KeepShownRegionTest, CopiesOnlyAPictureLargerThanItsPlace) {
    QImage large(100, 90, QImage::Format_RGB32);
    large.fill(Qt::red);
    // The last pixel of an 83 x 81 region that starts at (0, 0): finding it at the same place
    // shows that the top left part is kept, to its last row and column.
    large.setPixel(82, 80, qRgb(1, 2, 3));
    const QImage kept = keepShownRegion(large, QSize(83, 81));
    EXPECT_EQ(kept.size(), QSize(83, 81));
    EXPECT_EQ(kept.pixel(82, 80), qRgb(1, 2, 3));

    // Each side is cut on its own: the width 40 is below 83 and stays, the height 200 comes down
    // to 81.
    const QImage narrow(40, 200, QImage::Format_RGB32);
    EXPECT_EQ(keepShownRegion(narrow, QSize(83, 81)).size(), QSize(40, 81));

    const QImage small(83, 81, QImage::Format_RGB32);
    EXPECT_EQ(keepShownRegion(small, QSize(83, 81)).constBits(), small.constBits())
        << "a picture that fits is shared, not copied";
}

}  // namespace
}  // namespace reader
