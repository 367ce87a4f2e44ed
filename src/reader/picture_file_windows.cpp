// The picture files' Windows half (picture_file.h): HANDLEs of CreateFileW, read in binary
// with ReadFile. Nothing goes through the C library's descriptors, whose text mode would turn
// each CR LF of a bitmap into LF and take a byte 1A for the end of the file.
#include <windows.h>

#include <string>
#include <utility>

#include "reader/picture_file.h"
#include "reader/windows_names.h"

namespace {

// Between 1601, where FILETIME counts from, and 1970, in its 100-nanosecond ticks.
constexpr qint64 kTicksFrom1601To1970 = 116'444'736'000'000'000;

qint64 nanosecondsSinceTheEpoch(const FILETIME& time) {
    const auto ticks =
        static_cast<qint64>((static_cast<quint64>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
    return (ticks - kTicksFrom1601To1970) * 100;
}

qint64 sizeOf(const BY_HANDLE_FILE_INFORMATION& information) {
    return static_cast<qint64>((static_cast<quint64>(information.nFileSizeHigh) << 32) |
                               information.nFileSizeLow);
}

HANDLE handleOf(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

}  // namespace

std::string encodedPicturePath(const std::string& folder, const std::string& fileName) {
    return folder + fileName;  // the name's backslash is Windows' separator
}

void PictureFile::close() {
    if (m_handle != kNoHandle) {
        CloseHandle(handleOf(std::exchange(m_handle, kNoHandle)));
    }
}

std::optional<PictureFile> PictureFile::open(std::string path) {
    // Windows names files in UTF-16, which every UTF-8 name is: a name that is not UTF-8
    // names no file there.
    std::wstring wide;
    if (!windowsPath(path, wide)) {
        return std::nullopt;
    }
    // Every share mode, so that a player's editor can save the picture while the game reads
    // it (a change is then refused below). FILE_FLAG_BACKUP_SEMANTICS opens a folder too,
    // to be told from a file below, where Windows would only deny access to it.
    const HANDLE handle = CreateFileW(
        wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING,
        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // ERROR_INVALID_NAME: a name holding what Windows allows in none (a control
        // character, a colon), which no file can have.
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
            error == ERROR_INVALID_NAME) {
            return std::nullopt;
        }
        PictureFile(std::move(path), kNoHandle, 0)
            .fail("cannot open the file: " + windowsErrorMessage(error));
    }
    PictureFile file(std::move(path), reinterpret_cast<Handle>(handle), 0);  // closed if we throw

    // A pipe, the console or another device (NUL, COM1) is opened at once, and never read.
    SetLastError(NO_ERROR);
    const DWORD type = GetFileType(handle);
    if (type == FILE_TYPE_UNKNOWN && GetLastError() != NO_ERROR) {
        file.fail("cannot examine the file: " + windowsErrorMessage(GetLastError()));
    }
    BY_HANDLE_FILE_INFORMATION information = {};
    if (type == FILE_TYPE_DISK && !GetFileInformationByHandle(handle, &information)) {
        file.fail("cannot examine the file: " + windowsErrorMessage(GetLastError()));
    }
    if (type != FILE_TYPE_DISK || (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        file.fail("not a regular file");
    }
    file.takeStatus(sizeOf(information), nanosecondsSinceTheEpoch(information.ftLastWriteTime));
    return file;
}

std::optional<std::size_t> PictureFile::readInto(std::uint8_t* into, std::size_t capacity,
                                                 std::string& failure) {
    // One ReadFile reads a whole disk file of up to kMaxPictureFileBytes.
    const HANDLE handle = handleOf(m_handle);
    DWORD got = 0;
    if (!ReadFile(handle, into, static_cast<DWORD>(capacity), &got, nullptr)) {
        failure = "cannot read the file: " + windowsErrorMessage(GetLastError());
        return std::nullopt;
    }
    // A file rewritten in place at its size shows in its last-write time. (Its volume and
    // file ID are those of the handle, which cannot change while it is open.)
    BY_HANDLE_FILE_INFORMATION after = {};
    if (!GetFileInformationByHandle(handle, &after)) {
        failure = "cannot examine the file: " + windowsErrorMessage(GetLastError());
        return std::nullopt;
    }
    if (got == m_size && sizeOf(after) == m_size &&
        nanosecondsSinceTheEpoch(after.ftLastWriteTime) != m_modified) {
        failure = "the file changed while it was read: it was written to";
        return std::nullopt;
    }
    return got;
}
