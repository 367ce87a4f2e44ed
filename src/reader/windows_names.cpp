#include "reader/windows_names.h"

#include <windows.h>

#include <cstdio>

namespace {

// The longest path Windows takes without the \\?\ prefix, its final NUL left out.
constexpr std::size_t kLongestPlainPath = MAX_PATH - 1;

}  // namespace

bool windowsPath(std::string_view path, std::wstring& wide) {
    wide.clear();
    if (path.empty()) {
        return true;
    }
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(),
                                           static_cast<int>(path.size()), nullptr, 0);
    if (length <= 0) {
        return false;
    }
    wide.resize(static_cast<std::size_t>(length));
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), static_cast<int>(path.size()),
                        wide.data(), length);
    if (wide.size() <= kLongestPlainPath || wide.starts_with(L"\\\\?\\")) {
        return true;
    }
    if (wide.size() > 2 && wide[1] == L':' && wide[2] == L'\\') {
        wide.insert(0, L"\\\\?\\");
    } else if (wide.starts_with(L"\\\\") && !wide.starts_with(L"\\\\.\\")) {
        wide.replace(0, 2, L"\\\\?\\UNC\\");
    }
    return true;
}

bool utf8FromWindowsName(std::wstring_view name, std::string& utf8) {
    utf8.clear();
    if (name.empty()) {
        return true;
    }
    const int length =
        WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, name.data(),
                            static_cast<int>(name.size()), nullptr, 0, nullptr, nullptr);
    if (length <= 0) {
        return false;
    }
    utf8.resize(static_cast<std::size_t>(length));
    WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, name.data(), static_cast<int>(name.size()),
                        utf8.data(), length, nullptr, nullptr);
    return true;
}

std::string windowsErrorMessage(unsigned long code) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring_view message(text, text != nullptr ? length : 0);
    while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' ||
                                message.back() == L' ' || message.back() == L'.')) {
        message.remove_suffix(1);
    }
    std::string utf8;
    const bool named = !message.empty() && utf8FromWindowsName(message, utf8);
    LocalFree(text);
    char number[32];
    std::snprintf(number, sizeof number, code > 0xFFFF ? "0x%08lX" : "%lu", code);
    return named ? utf8 + " (error " + number + ")" : std::string("error ") + number;
}
