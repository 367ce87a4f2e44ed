// The reader's files on Linux: what lies at a path besides a file (a FIFO, a device, a loop of
// links), the kernel's own files, links followed, and the descriptors counted in /proc.

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <filesystem>

#include "picture_file_fixture.h"
#include "support/read_picture_file.h"

namespace reader {

int openHandles() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count;
}

namespace {

// Whatever lies at the path, opening returns at once: a FIFO without a writer
// would block a plain open() for ever (a hang shows as this test's timeout).
TEST_F(PictureFileTest, WhatIsNoPictureFileIsRefusedAtOnceWithoutBlocking) {
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder.bmp")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pathOf("fifo.bmp")).constData(), 0600), 0);
    ASSERT_EQ(::symlink("loop.bmp", QFile::encodeName(pathOf("loop.bmp")).constData()), 0);
    const QString huge = write("huge.bmp", picture);
    ASSERT_TRUE(QFile::resize(huge, kMaxPictureFileBytes + 1));  // sparse: nothing is written

    const struct {
        QString path;
        const char* reason;
    } cases[] = {
        {pathOf("folder.bmp"), "not a regular file"},
        {pathOf("fifo.bmp"), "not a regular file"},
        {QStringLiteral("/dev/null"), "not a regular file"},
        {pathOf("loop.bmp"), "cannot open the file: Too many levels of symbolic links"},
        {huge, "file too large: 33554433 bytes, the limit is 33554432"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(refusal(c.path, [&c] { PictureFile::open(bytes(c.path)); }), c.reason);
    }
}

// The kernel's own files say they are empty and then hold text.
TEST_F(PictureFileTest, KernelFileThatGrowsWhileReadIsRefused) {
    const QString status = QStringLiteral("/proc/self/status");
    EXPECT_EQ(refusal(status, [&status] { readPictureFile(status, kWholePicture); }),
              "the file grew while it was read: it had 0 bytes when opened");
}

TEST_F(PictureFileTest, SymbolicLinkIsFollowed) {
    const QString large = write("large.bmp", bmpfile::build(bmpfile::solid24(500, 450, 0x123456)));
    const QString link = pathOf("link.bmp");
    ASSERT_TRUE(QFile::link(large, link));
    EXPECT_EQ(readPictureFile(link, QSize(83, 81)), readPictureFile(large, QSize(83, 81)));
}

}  // namespace
}  // namespace reader
