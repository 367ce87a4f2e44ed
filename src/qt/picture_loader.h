#pragma once

#include <QImage>
#include <QSize>
#include <QtGlobal>
#include <string>

#include "game/client_area.h"
#include "game/form_services.h"
#include "qt/picture_folders.h"
#include "reader/recent_pictures.h"

// The most of a picture any control shows: the window's client area. A picture is read for
// no more than that (twice as much of a partner drawn at twice the size).
inline constexpr QSize kWindowPictureSize{kClientAreaWidth, kClientAreaHeight};

// Finds the game's picture files and reads them, afresh at every load. A file whose bytes are
// those it held at an earlier load is not decoded again (reader/recent_pictures.h).
class PictureLoader {
  public:
    // `folders` are searched in order for each picture (qt/picture_folders.h),
    // each without a trailing separator.
    explicit PictureLoader(PictureFolders folders);

    // Reads the named picture ("\title 01.bmp") from the first folder that
    // holds it. Throws PictureLoadError when it cannot be read, naming the path
    // tried and the reason, or when it is in no folder, naming the file and the
    // folders searched (qt/picture_folders.h). On a screen with more than one device
    // pixel per pixel, a partner drawn at twice the size is read instead where
    // there is one beside the file found ("title 01@2x.png"
    // beside "title 01.bmp"), unless the file found is newer: a picture the
    // player replaced and left without a partner.
    Picture load(const std::string& fileName, qreal devicePixelRatio = 1.0) const;

    const PictureFolders& folders() const { return m_search.folders(); }

  private:
    PictureSearch m_search;
    mutable RecentPictures m_recent;
};

// What a Picture holds on this platform: the decoded image.
struct PictureData : Picture::Data {
    explicit PictureData(QImage picture) : image(std::move(picture)) {}
    QImage image;
};

Picture makePicture(QImage image, std::string name);

// The image a picture holds; a null image for an empty picture.
QImage pictureImage(const Picture& picture);
