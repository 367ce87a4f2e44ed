#pragma once

#include <string>

#include "qt/picture_folders.h"

// The picture folders on Windows, in this order:
//  1. `playerFolder`, the player's own: Turfwrath\pictures in the local application data
//     folder (%LOCALAPPDATA%, playerPicturesFolder), so that a player can replace any
//     picture without writing into the installed game's folder;
//  2. `executableFolder`, the folder of the executable (startup/executable_folder.h), where
//     the build and an install put the pictures.
// An empty folder is left out; a folder that comes twice is kept at its first place.
// pictureFolders(executableFolder) gives these with playerPicturesFolder().
PictureFolders pictureFolders(const std::string& executableFolder, const std::string& playerFolder);

// Turfwrath\pictures in the folder Windows names FOLDERID_LocalAppData for the player
// (C:\Users\NAME\AppData\Local), in UTF-8; empty, after an error message, where Windows does
// not tell it.
std::string playerPicturesFolder();
