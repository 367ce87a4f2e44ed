// The reader's files on Windows: read in binary, whatever bytes a picture holds; what lies at a
// path besides a file (a device, a named pipe, a folder) refused at once; a file rewritten
// while it is read; names that are not ASCII, paths longer than MAX_PATH; the share modes that
// let other programs at the file; and the handles counted.

#include <windows.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdint>
#include <string>

#include "picture_file_fixture.h"
#include "reader/reader_support.h"
#include "support/read_picture_file.h"

namespace reader {

// Counted one by one, as GetHandleInformation takes them: wine's GetProcessHandleCount
// always says 0. Handles are multiples of 4, and a test process has a few hundred.
int openHandles() {
    constexpr std::uintptr_t kHandlesLookedAt = 1 << 16;
    int count = 0;
    for (std::uintptr_t value = 4; value < kHandlesLookedAt; value += 4) {
        DWORD flags = 0;
        count += GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags) ? 1 : 0;
    }
    return count;
}

namespace {

// A 24-bit bitmap whose pixels are all CR LF and Ctrl-Z bytes (0D 0A 1A): a reader in text mode
// would take each CR LF for one byte and stop at the first 1A, and refuse the file as cut short.
TEST_F(PictureFileTest, FileIsReadInBinaryWhateverItsBytes) {
    const QRgb crLfEnd = qRgb(0x1A, 0x0A, 0x0D);  // stored blue, green, red: 0D 0A 1A
    const QByteArray bytes = bmpfile::build(bmpfile::solid24(64, 32, crLfEnd));
    ASSERT_GT(bytes.count("\r\n"), 500);
    const QString path = write("title 01.bmp", bytes);

    std::optional<PictureFile> file = PictureFile::open(this->bytes(path));
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->size(), bytes.size());
    const PictureFileBytes read = file->readBytes();
    ASSERT_EQ(read.bytes().size(), static_cast<std::size_t>(bytes.size()));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(read.bytes().data()), bytes.size()), bytes);

    const QImage image = readPictureFile(path, kWholePicture);
    EXPECT_EQ(image.size(), QSize(64, 32));
    EXPECT_EQ(image.pixel(63, 31), crLfEnd);
}

// A named pipe whose server waits for a client, a device and a folder are each opened at once
// and refused before a byte is read: none is a picture, and reading a pipe or a device would
// wait for its other end (a hang shows as this test's timeout).
TEST_F(PictureFileTest, WhatIsNoPictureFileIsRefusedAtOnceWithoutBlocking) {
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder.bmp")));
    const std::wstring pipeName =
        L"\\\\.\\pipe\\turfwrath-reader-" + std::to_wstring(GetCurrentProcessId());
    const HANDLE server = CreateNamedPipeW(pipeName.c_str(), PIPE_ACCESS_OUTBOUND,
                                           PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
    ASSERT_NE(server, INVALID_HANDLE_VALUE);
    const QString huge = write("huge.bmp", picture);
    ASSERT_TRUE(QFile::resize(huge, kMaxPictureFileBytes + 1));  // sparse: nothing is written

    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {bytes(pathOf("folder.bmp")), "not a regular file"},
        {QString::fromStdWString(pipeName).toStdString(), "not a regular file"},
        {"NUL", "not a regular file"},
        {"\\\\.\\NUL", "not a regular file"},
        {bytes(huge), "file too large: 33554433 bytes, the limit is 33554432"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            PictureFile::open(c.path);
            ADD_FAILURE() << "nothing was refused";
        } catch (const PictureLoadError& error) {
            EXPECT_EQ(error.path(), c.path);
            EXPECT_EQ(error.reason(), c.reason);
        }
    }
    CloseHandle(server);
}

// A file rewritten at the same size while it is open shows in its last-write time: refused
// rather than shown half old, half new. Changes of size are the portable test's.
TEST_F(PictureFileTest, FileRewrittenAtItsSizeWhileOpenIsRefused) {
    const QString path = write("lawnmower.bmp", picture);
    std::optional<PictureFile> file = PictureFile::open(bytes(path));
    ASSERT_TRUE(file.has_value());

    QFile writer(path);
    ASSERT_TRUE(writer.open(QIODevice::ReadWrite));
    ASSERT_EQ(writer.write(bmpfile::build(bmpfile::solid24(4, 2, 0x996633))), picture.size());
    writer.close();
    ASSERT_TRUE(writer.open(QIODevice::ReadWrite));  // the time as another program would set it
    ASSERT_TRUE(writer.setFileTime(QDateTime::currentDateTimeUtc().addSecs(60),
                                   QFileDevice::FileModificationTime));
    writer.close();
    EXPECT_EQ(refusal(path, [&file] { file->read(kWholePicture); }),
              "the file changed while it was read: it was written to");
}

// While the game has a picture open, another program may read it, write it, rename it and
// delete it: a player's editor saving the picture never fails because of the game.
TEST_F(PictureFileTest, OtherProgramsMayReadWriteRenameAndDeleteAnOpenFile) {
    const QString path = write("blank.bmp", picture);
    std::optional<PictureFile> file = PictureFile::open(bytes(path));
    ASSERT_TRUE(file.has_value());

    QFile reader(path);
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly)) << reader.errorString().toStdString();
    EXPECT_EQ(reader.readAll(), picture);
    reader.close();
    QFile writer(path);
    ASSERT_TRUE(writer.open(QIODevice::ReadWrite)) << writer.errorString().toStdString();
    writer.close();
    ASSERT_TRUE(QFile::rename(path, pathOf("renamed.bmp")));
    EXPECT_TRUE(QFile::remove(pathOf("renamed.bmp")));
    EXPECT_FALSE(file->read(kWholePicture).isNull()) << "the open file is read all the same";
}

// Names are UTF-8 on the game's side and UTF-16 on Windows': a folder named in any script is
// read, and named in an error message as it is.
TEST_F(PictureFileTest, FolderNamedInAnyScriptIsReadAndNamedInUtf8) {
    const QString name =
        QString::fromUtf8("Pelouse \xc3\xa9t\xc3\xa9 \xe8\x8a\x9d\xe7\x94\x9f \xf0\x9f\x8c\xb1");
    ASSERT_TRUE(QDir(folder.path()).mkdir(name));
    const QString good = folder.filePath(name + QStringLiteral("/title 01.bmp"));
    const QString cut = folder.filePath(name + QStringLiteral("/cut.bmp"));
    {
        QFile file(good);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(picture);
    }
    {
        QFile file(cut);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(picture.left(70));
    }
    EXPECT_EQ(readPictureFile(good, kWholePicture).size(), QSize(4, 2));
    EXPECT_NE(bytes(good).find("\xc3\xa9t\xc3\xa9 \xe8\x8a\x9d\xe7\x94\x9f \xf0\x9f\x8c\xb1\\"),
              std::string::npos);
    EXPECT_EQ(refusal(cut, [&cut] { readPictureFile(cut, kWholePicture); }),
              "pixel data cut short: 16 of 24 bytes");

    // A name that is not UTF-8 can name no file on Windows: there is none of that name.
    EXPECT_FALSE(PictureFile::open(bytes(folder.path()) + "\\caf\xe9.bmp").has_value());
}

// A folder deeper than MAX_PATH (260 characters) is reached through the \\?\ prefix.
TEST_F(PictureFileTest, PathLongerThanMaxPathIsRead) {
    QString deep = folder.path();
    while (deep.size() < 2 * MAX_PATH) {
        deep += QStringLiteral("/a folder of forty characters, near enough");
    }
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString path = deep + QStringLiteral("/title 01.bmp");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << file.errorString().toStdString();
        file.write(picture);
    }
    ASSERT_GT(bytes(path).size(), static_cast<std::size_t>(MAX_PATH));
    std::optional<PictureFile> file = PictureFile::open(bytes(path));
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->path(), bytes(path)) << "named as the game gave it, without the prefix";
    EXPECT_EQ(file->read(kWholePicture).size(), QSize(4, 2));
    EXPECT_FALSE(PictureFile::open(bytes(deep + QStringLiteral("/missing.bmp"))).has_value());
}

}  // namespace
}  // namespace reader
