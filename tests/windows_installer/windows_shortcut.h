#pragma once

#include <filesystem>
#include <string>

// What a Windows shortcut (a .lnk file) says, as Explorer and the Start menu read it: the
// program it starts, in which folder, with which icon, and its comment (the tooltip).
struct WindowsShortcut {
    std::string target;         // C:\Program Files\Turfwrath\turfwrath.exe
    std::string workingFolder;  // "" when it names none
    std::string arguments;
    std::string iconFile;  // "" when the icon is the target's own
    int iconIndex = 0;     // which icon of iconFile's resources
    std::string comment;
};

// Reads the shortcut file (the Shell Link format: its header, the target's local path and the
// strings after it), or throws std::runtime_error saying what is wrong with it.
WindowsShortcut ReadWindowsShortcut(const std::filesystem::path& file);
