// Prints the folder of its own executable as the game finds it (startup/executable_folder.h),
// as UTF-8 bytes and a line feed, for the tests that copy it into folders of odd names.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>

#include "startup/executable_folder.h"

int main() {
    _setmode(_fileno(stdout), _O_BINARY);  // a line feed, not CR LF
    const std::string folder = executableFolder();
    std::fwrite(folder.data(), 1, folder.size(), stdout);
    std::fputs("\n", stdout);
    return folder.empty() ? 1 : 0;
}
