#pragma once

#include <QStringList>
#include <QtGlobal>
#include <string>

#include "game/form_services.h"

// Finds the game's picture files and reads them, afresh at every load.
class PictureLoader {
  public:
    // `folders` are searched in order for each picture (qt/picture_folders.h),
    // each without a trailing separator.
    explicit PictureLoader(QStringList folders);

    // Reads the named picture ("\title 01.bmp") from the first folder that
    // holds it. Throws PictureLoadError naming the file and the reason when it
    // cannot be read or is in no folder. On a screen with more than one device
    // pixel per pixel, a partner drawn at twice the size is read instead where
    // there is one beside the file found (see doubleResolutionPartner).
    Picture load(const std::string& fileName, qreal devicePixelRatio = 1.0) const;

    const QStringList& folders() const { return m_folders; }

    // Given the path of the picture file found and the screen's device pixel
    // ratio, the file to read for the screen: the found file's partner drawn
    // at twice the size ("C@2x.png" beside "C.bmp") when the ratio is above 1
    // and the partner is there, unless the found file is newer (a picture the
    // player replaced and left without a partner); otherwise `found` itself.
    static QString doubleResolutionPartner(const QString& found, qreal devicePixelRatio);

  private:
    QStringList m_folders;
};
