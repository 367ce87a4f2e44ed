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
// be UTF-8, whatever the locale): nothing decodes them between the system and open(). On
// Windows they are UTF-8, made from the UTF-16 the system gives and turned back into it to
// open a file (reader/windows_names.h).

// The folders to search, each without a trailing separator.
using PictureFolders = std::vector<std::string>;

// The folders to search, in the order of each system's (picture_folders_xdg.h for Linux,
// picture_folders_windows.h), each worked out in a file of its own chosen by the build: on
// Linux the executable's folder, the XDG data folders and the install's; on Windows the
// player's own pictures folder, then the executable's, where the install puts them. On
// both, a picture a player puts into their own folder takes the place of the installed one.
// An empty `executableFolder` leaves out the folders found from it.
PictureFolders pictureFolders(const std::string& executableFolder);

// `candidates` in their order, a folder that comes twice kept at its first place alone: for
// the systems' halves.
PictureFolders keepFirstOfEach(const std::vector<std::string>& candidates);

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
