#pragma once

#include <QStringList>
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
    // cannot be read or is in no folder.
    Picture load(const std::string& fileName) const;

    const QStringList& folders() const { return m_folders; }

  private:
    QStringList m_folders;
};
