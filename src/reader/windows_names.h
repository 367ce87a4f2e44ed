#pragma once

// Names as Windows takes them, for the Windows halves of the game: Windows names files in
// UTF-16, and the game keeps every name, as it keeps its own picture names, in UTF-8 (the
// folders of qt/picture_folders.h, the error messages). Built on Windows alone.

#include <string>
#include <string_view>

// The UTF-16 form of `path`, a UTF-8 path, for the file functions of Windows' (CreateFileW):
// a path that is longer than MAX_PATH is given the \\?\ prefix (\\?\UNC\ for a share), so
// that Windows takes it whole; such a path must be complete, with backslashes alone, as the
// folders of the game are. False where `path` is not UTF-8.
bool windowsPath(std::string_view path, std::wstring& wide);

// The UTF-8 form of a UTF-16 name, as Windows gives it. False where the name holds a lone
// surrogate, which no UTF-8 text can hold.
bool utf8FromWindowsName(std::wstring_view name, std::string& utf8);

// Windows' own message for an error code (GetLastError, or an HRESULT), in UTF-8, without
// the full stop and line break Windows ends it with, and the code after it:
// "Access is denied (error 5)".
std::string windowsErrorMessage(unsigned long code);
