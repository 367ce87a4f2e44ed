#pragma once

#include <string>

// The folder of the running executable, as bytes, where the pictures beside it are looked for
// first (qt/picture_folders.h). On Linux /proc/self/exe names it; empty, after an error
// message, where the system does not tell.
std::string executableFolder();
