#pragma once

#include <QImage>
#include <QString>
#include <string>

#include "game/form_services.h"

// Reading the game's picture files. The game names them Windows-style, with a
// leading backslash ("\title 01.bmp"); here every backslash is taken for the
// path separator it is on Windows.

// Files larger than this are refused before they are read.
inline constexpr qint64 kMaxPictureFileBytes = 32 * 1024 * 1024;
// Pictures wider or taller than this are refused before they are decoded.
inline constexpr int kMaxPictureSide = 4096;

// The path of a picture file: the folder followed directly by the file name,
// with each backslash of the name turned into '/'.
QString picturePath(const QString& folder, const std::string& fileName);

// Reads and decodes the Windows bitmap at `path`, from the disk at every call.
// Throws PictureLoadError naming the path and the reason when the file is
// missing, unreadable, too large, not a bitmap, of absurd dimensions or cut
// short.
QImage readPictureFile(const QString& path);

// Double-resolution partners ("title 01@2x.png" beside "title 01.bmp") are PNG files.
// Reads and decodes the PNG at `path`, with the limits of the bitmaps on the file's size and
// the picture's dimensions. Throws PictureLoadError naming the path and the reason.
QImage readPngPictureFile(const QString& path);

// What a Picture holds on this platform: the decoded image.
struct PictureData : Picture::Data {
    explicit PictureData(QImage picture) : image(std::move(picture)) {}
    QImage image;
};

Picture makePicture(QImage image, std::string name);

// The image a picture holds; a null image for an empty picture.
QImage pictureImage(const Picture& picture);
