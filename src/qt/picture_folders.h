#pragma once

#include <string>
#include <utility>
#include <vector>

#include "reader/picture_file.h"

// Where the game finds its picture files. Each picture is looked for at every load, file by
// file, in a list of folders worked out once at start; the first folder that holds the file
// wins, so a single replaced picture shows while the others keep coming from the install.
//
// Folder names are bytes, as the system gives them and takes them back (Linux names need not
// be UTF-8, whatever the locale): nothing decodes them between the system and open().

// The folders to search, each without a trailing separator.
using PictureFolders = std::vector<std::string>;

// The folders to search, in this order:
//  1. `executableFolder`, the folder of the executable (startup/executable_folder.h): the build
//     tree, or a copy of the game with its pictures beside it;
//  2. turfwrath/pictures in each XDG data folder, from the environment as the XDG base
//     directory rules have it: XDG_DATA_HOME, or ~/.local/share where it is unset, empty or
//     not absolute; then each absolute folder of XDG_DATA_DIRS, or /usr/local/share and
//     /usr/share where it is unset or empty; so that a player can replace any picture
//     without root;
//  3. `installedFolder`, relative to `executableFolder`: the pictures of an install, found
//     wherever its prefix has been moved.
// An empty `executableFolder` leaves out the first and the last. Each folder is cleaned of "."
// and ".." and of repeated and trailing separators; a folder that comes twice is kept at its
// first place.
PictureFolders pictureFolders(const std::string& executableFolder,
                              const std::string& installedFolder);

// The same, with the installed folder where this build installs the pictures.
PictureFolders pictureFolders(const std::string& executableFolder);

// Opens the named pictures ("\title 01.bmp") in the first folder that holds each: one open in
// each folder until it is found, nothing else.
class PictureSearch {
  public:
    explicit PictureSearch(PictureFolders folders) : m_folders(std::move(folders)) {}

    const PictureFolders& folders() const { return m_folders; }

    // Throws PictureLoadError: for a file that is there but cannot be opened, naming its path
    // and the reason; for a file found in no folder, naming the file and the first few folders
    // searched, then how many more.
    PictureFile open(const std::string& fileName) const;

  private:
    PictureFolders m_folders;
};
