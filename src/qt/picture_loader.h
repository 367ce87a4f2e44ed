#pragma once

#include <QString>
#include <QtGlobal>
#include <string>

#include "game/form_services.h"

// Finds the game's picture files and reads them, afresh at every load.
class PictureLoader {
  public:
    // `folder` holds the picture files, without a trailing separator.
    explicit PictureLoader(QString folder);

    // Reads the named picture ("\title 01.bmp"). Throws PictureLoadError
    // naming the file and the reason when it cannot be read. On a screen with
    // more than one device pixel per pixel, a partner drawn at twice the size
    // is read instead where there is one (see doubleResolutionPartner).
    Picture load(const std::string& fileName, qreal devicePixelRatio = 1.0) const;

    const QString& folder() const { return m_folder; }

    // Given the path of the picture file found and the screen's device pixel
    // ratio, the file to read for the screen: the found file's partner drawn
    // at twice the size ("C@2x.png" beside "C.bmp") when the ratio is above 1
    // and the partner is there, unless the found file is newer (a picture the
    // player replaced and left without a partner); otherwise `found` itself.
    static QString doubleResolutionPartner(const QString& found, qreal devicePixelRatio);

  private:
    QString m_folder;
};
