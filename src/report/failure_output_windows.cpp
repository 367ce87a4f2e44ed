// Where error messages go on Windows (failure_report.h): the standard error where the program
// has one, a console or a redirection (2>err.txt, a pipe); otherwise the debugger's output. A
// GUI program started from Explorer has none, nor one started from a console with nothing
// redirected, and Windows gives it no console of its own.
#include <windows.h>

#include <cstddef>
#include <new>
#include <string>
#include <string_view>

#include "report/failure_report.h"

namespace {

// The UTF-16 form of a UTF-8 line, which Windows' text functions take; empty where there is no
// memory for it.
std::wstring wideLine(std::string_view line) noexcept {
    try {
        const int length =
            MultiByteToWideChar(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), nullptr, 0);
        std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), wide.data(),
                            length);
        return wide;
    } catch (const std::bad_alloc&) {
        return {};
    }
}

}  // namespace

void writeFailureLine(std::string_view line) noexcept {
    const HANDLE errors = GetStdHandle(STD_ERROR_HANDLE);
    const DWORD type = errors != nullptr && errors != INVALID_HANDLE_VALUE
                           ? GetFileType(errors) & ~FILE_TYPE_REMOTE
                           : FILE_TYPE_UNKNOWN;
    DWORD mode = 0;
    if (type == FILE_TYPE_CHAR && GetConsoleMode(errors, &mode)) {
        // A console shows UTF-16, whatever its code page.
        const std::wstring wide = wideLine(line);
        if (!wide.empty()) {
            DWORD written = 0;
            WriteConsoleW(errors, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
            return;
        }
    }
    if (type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE || type == FILE_TYPE_CHAR) {
        // A file or a pipe takes the UTF-8 bytes, as a program reading them on Linux would. A
        // write that fails (ERROR_NO_DATA: the pipe's reader has gone) leaves nothing to do.
        DWORD written = 0;
        WriteFile(errors, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
        return;
    }
    const std::wstring wide = wideLine(line);
    if (!wide.empty()) {
        OutputDebugStringW(wide.c_str());
        return;
    }
    // No memory left: the line in pieces of a buffer on the stack, as its bytes.
    char piece[256];
    for (std::size_t at = 0; at < line.size(); at += sizeof piece - 1) {
        const std::string_view part = line.substr(at, sizeof piece - 1);
        part.copy(piece, part.size());
        piece[part.size()] = '\0';
        OutputDebugStringA(piece);
    }
}
