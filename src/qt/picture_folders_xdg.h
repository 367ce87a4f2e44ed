#pragma once

#include <string>

#include "qt/picture_folders.h"

// The picture folders on Linux, in this order:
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
// first place. pictureFolders(executableFolder) gives these with the installed folder where
// this build installs the pictures.
PictureFolders pictureFolders(const std::string& executableFolder,
                              const std::string& installedFolder);
