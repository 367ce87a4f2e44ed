#pragma once

#include <string>
#include <vector>

// The game's picture files, from the list the build, the generator and the tests share
// (data/picture_files.def), with the names as the game writes them: "\title 01.bmp".
enum class PictureKind {
    Window,  // shown in the window's client area
    Tile,    // shown on a lawn tile
};

struct PictureFile {
    std::string name;
    PictureKind kind;
};

inline const std::vector<PictureFile>& PictureList() {
    static const std::vector<PictureFile> files = {
#define TURFWRATH_PICTURE(name, kind) {"\\" name, PictureKind::kind},
#include "picture_files.def"
    };
    return files;
}

// The 48 names alone, in the list's order.
inline const std::vector<std::string>& AllPictureFiles() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> result;
        for (const PictureFile& file : PictureList()) {
            result.push_back(file.name);
        }
        return result;
    }();
    return names;
}
