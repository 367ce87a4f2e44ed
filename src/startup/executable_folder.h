#pragma once

#include <string>

// The folder of the running executable, as bytes, where the pictures beside it are looked for
// (qt/picture_folders.h), without a trailing separator. Each system's half is a file of its
// own: on Linux /proc/self/exe names it, links resolved (executable_folder_linux.cpp); on
// Windows GetModuleFileNameW, of any length, in UTF-8 (executable_folder_windows.cpp). Empty,
// after an error message, where the system does not tell.
std::string executableFolder();
