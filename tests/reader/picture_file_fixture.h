#pragma once

// The fixture of the tests of the reader's files (picture_file_test.cpp, and each system's
// own: picture_file_linux_test.cpp, picture_file_windows_test.cpp).

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <string>

#include "reader/picture_file.h"
#include "support/bmp_builder.h"
#include "support/system_path.h"

namespace reader {

class PictureFileTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    QString pathOf(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }
    // A path as the file system takes it.
    static std::string bytes(const QString& path) { return systemPath(path); }

    QString write(const char* name, const QByteArray& bytes) {
        const QString path = pathOf(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return path;
    }

    // The reason of the PictureLoadError that `action` throws, checked to
    // name `path`.
    template <typename Action>
    std::string refusal(const QString& path, Action action) {
        try {
            action();
        } catch (const PictureLoadError& error) {
            EXPECT_EQ(error.path(), bytes(path));
            return error.reason();
        }
        ADD_FAILURE() << "nothing was refused";
        return {};
    }

    QTemporaryDir folder;
    const QByteArray picture = bmpfile::build(bmpfile::solid24(4, 2, 0x336699));  // 78 bytes
};

// How many files, descriptors or handles this process has open: on Linux its entries in
// /proc/self/fd, on Windows its handles (GetProcessHandleCount).
int openHandles();

}  // namespace reader
