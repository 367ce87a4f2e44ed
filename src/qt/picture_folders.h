#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "reader/picture_file.h"

// Where the game finds its picture files. Each picture is looked for at every load, file by
// file, in a list of folders worked out once at start; the first folder that holds the file
// wins, so a single replaced picture shows while the others keep coming from the install.

// The folders to search, in this order:
//  1. `executableFolder`, the folder of the executable: the build tree, or a copy of the game
//     with its pictures beside it;
//  2. turfwrath/pictures in each XDG data folder (XDG_DATA_HOME, by default ~/.local/share,
//     then XDG_DATA_DIRS, by default /usr/local/share and /usr/share), so that a player can
//     replace any picture without root;
//  3. `installedFolder`, relative to `executableFolder`: the pictures of an install, found
//     wherever its prefix has been moved.
// Each folder is cleaned of "." and ".." and has no trailing separator; a folder that comes
// twice is kept at its first place.
QStringList pictureFolders(const QString& executableFolder, const QString& installedFolder);

// The same, with the installed folder where this build installs the pictures.
QStringList pictureFolders(const QString& executableFolder);

// Opens the named picture ("\title 01.bmp") in the first of `folders` that holds the file: one
// open in each folder until it is found, nothing else. Throws PictureLoadError: for a file that
// is there but cannot be opened, naming its path and the reason; for a file found in no folder,
// naming the file and every folder searched.
PictureFile openPicture(const QStringList& folders, const std::string& fileName);

// The folders to search, each worked out once as the file system takes it, so that a load
// only joins a folder and a name.
class PictureSearch {
  public:
    explicit PictureSearch(QStringList folders);

    const QStringList& folders() const { return m_folders; }
    // As openPicture.
    PictureFile open(const std::string& fileName) const;

  private:
    QStringList m_folders;
    std::vector<std::string> m_encoded;  // QFile::encodeName of each folder
};
