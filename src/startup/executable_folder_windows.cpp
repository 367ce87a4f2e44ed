// The executable's folder on Windows (executable_folder.h), from GetModuleFileNameW.
#include <windows.h>

#include <string>
#include <string_view>

#include "reader/windows_names.h"
#include "report/failure_report.h"
#include "startup/executable_folder.h"

std::string executableFolder() {
    // A path may be far longer than MAX_PATH (a long path, or one with the \\?\ prefix): the
    // buffer grows until the whole name fits, up to the longest path Windows has.
    constexpr DWORD kLongestPath = 32768;
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD got = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        const DWORD error = GetLastError();
        if (got == 0) {
            reportFailure(
                "cannot tell the folder of the game's executable: " + windowsErrorMessage(error) +
                "; the pictures are looked for in the player's folder alone");
            return {};
        }
        if (got < path.size()) {
            path.resize(got);
            break;
        }
        if (path.size() >= kLongestPath) {
            reportFailure(
                "cannot tell the folder of the game's executable: its name is longer than "
                "Windows allows; the pictures are looked for in the player's folder alone");
            return {};
        }
        path.resize(path.size() * 2);  // the name was cut: read it again
    }
    const std::size_t separator = path.rfind(L'\\');
    if (separator == std::wstring::npos) {
        return {};
    }
    // Without its last separator, as every picture folder is: "C:" for the root of a drive,
    // which the pictures' names complete ("C:\title 01.bmp").
    std::string name;
    if (!utf8FromWindowsName(std::wstring_view(path.data(), separator), name)) {
        reportFailure(
            "cannot tell the folder of the game's executable: its name is not Unicode text (a "
            "lone UTF-16 surrogate); the pictures are looked for in the player's folder alone");
        return {};
    }
    return name;
}
