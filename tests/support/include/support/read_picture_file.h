#pragma once

// Reading one picture file at a path, for the tests and the benchmarks: the game itself always
// looks for a picture through its folders (qt/picture_folders.h).

#include <QFile>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

#include "reader/picture_file.h"
#include "support/system_path.h"

// Opens, reads and decodes the top-left `keep` region of the picture file at `path`
// (PictureFile::decode), from the disk at every call: kWholePicture for all of it,
// kWindowPictureSize (qt/picture_loader.h) for what the window shows of it. Throws
// PictureLoadError naming the path and the reason when the file is missing, unreadable, too
// large, or not a picture the game can show.
inline QImage readPictureFile(const QString& path, QSize keep) {
    const std::string encoded = systemPath(path);
    std::optional<PictureFile> file = PictureFile::open(encoded);
    if (!file) {
        throw PictureLoadError(encoded, "file not found");
    }
    return file->read(keep);
}
