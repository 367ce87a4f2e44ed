#pragma once

#include <QString>
#include <string>

#include "game/form_services.h"

// Finds the game's picture files and reads them, afresh at every load.
class PictureLoader {
  public:
    // `folder` holds the picture files, without a trailing separator.
    explicit PictureLoader(QString folder);

    // Reads the named picture ("\title 01.bmp"). Throws PictureLoadError
    // naming the file and the reason when it cannot be read.
    Picture load(const std::string& fileName) const;

    const QString& folder() const { return m_folder; }

  private:
    QString m_folder;
};
