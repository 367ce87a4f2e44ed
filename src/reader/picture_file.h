#pragma once

#include <QImage>
#include <QSize>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "reader/picture_decoding.h"
#include "reader/picture_file_bytes.h"
#include "reader/picture_load_error.h"

// Reading the game's picture files. The game names them Windows-style, with a
// leading backslash ("\title 01.bmp"); here every backslash is taken for the
// path separator it is on Windows. What differs by system, the path's form and
// the file's opening and reading, is in a file of each system's
// (picture_file_posix.cpp, picture_file_windows.cpp), chosen by the build.

// Files larger than this are refused before they are read.
inline constexpr qint64 kMaxPictureFileBytes = 32 * 1024 * 1024;

// The path of a picture file as the file system takes it: the folder, as the
// bytes the system gave for it, followed directly by the file name in UTF-8 as
// the game writes it, with each backslash of the name turned into '/' on Linux
// and kept on Windows, where it is the separator. On Windows a path is UTF-8,
// made UTF-16 to open the file (reader/windows_names.h).
std::string encodedPicturePath(const std::string& folder, const std::string& fileName);

// The name of a picture file as it lies in its folder: "\title 01.bmp" is
// "title 01.bmp". Failures that tried no one file name the picture so.
std::string plainPictureName(const std::string& fileName);

// One picture file, open for reading, in binary. Opening never blocks, whatever
// the path names (a FIFO or a named pipe, a device such as NUL or COM1, a
// folder), and everything is judged on the descriptor or handle opened, never
// on the path again. On Windows others may go on reading, writing, renaming
// and deleting the file while it is open (every share mode).
class PictureFile {
  public:
    // Opens `path`, bytes as the file system takes them. Gives nothing when no
    // file of that name exists (ENOENT, ENOTDIR; on Windows ERROR_FILE_NOT_FOUND,
    // ERROR_PATH_NOT_FOUND, or a name that is not UTF-8), so that the caller may
    // look elsewhere; throws PictureLoadError naming
    // the path for anything else: not a regular file, no permission, too large.
    static std::optional<PictureFile> open(std::string path);

    PictureFile(PictureFile&& other) noexcept;
    PictureFile& operator=(PictureFile&& other) noexcept;
    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;
    ~PictureFile();

    // The path opened, as the file system took it.
    const std::string& path() const { return m_path; }
    // The size the file had when it was opened.
    qint64 size() const { return m_size; }
    // When the file was last changed, in nanoseconds since the epoch, as it
    // stood when it was opened.
    qint64 modified() const { return m_modified; }

    // Reads the file, exactly as many bytes as it had when it was opened, and
    // closes it: into `memory` where it has room for them, into new memory
    // otherwise. Throws PictureLoadError naming the path and the reason when the
    // file changed size (on Windows, or its last-write time), cannot be read or
    // there is not enough memory to hold it. A file is read once.
    PictureFileBytes readBytes(PictureFileBytes memory = {});

    // The top-left `keep` region of the picture that `bytes`, read from this
    // file, hold (see decodePicture; `unshown` as there). Throws
    // PictureLoadError naming the path and the reason when the decoder refuses
    // them or there is not enough memory for the picture.
    QImage decode(PictureBytes bytes, QSize keep, QImage* unshown = nullptr) const;

    // readBytes, then decode.
    QImage read(QSize keep);

  private:
    // The system's handle of the open file, held as the integer it is: a
    // descriptor on Linux, a HANDLE on Windows; -1 (INVALID_HANDLE_VALUE there)
    // for none.
    using Handle = std::intptr_t;
    static constexpr Handle kNoHandle = -1;

    PictureFile(std::string path, Handle handle, qint64 size);
    void close();
    [[noreturn]] void fail(const std::string& reason) const;
    // Each system's half: one read of up to `capacity` bytes into `into`, giving
    // how many it got; for a read that fails, or a file that changed otherwise
    // than in size, nothing, with the reason in `failure`.
    std::optional<std::size_t> readInto(std::uint8_t* into, std::size_t capacity,
                                        std::string& failure);
    // What both halves do with what the system tells of the regular file opened: one too
    // large is refused, and its size and last change, in nanoseconds since the epoch, kept.
    void takeStatus(qint64 size, qint64 modified);

    std::string m_path;
    Handle m_handle = kNoHandle;
    qint64 m_size = 0;
    qint64 m_modified = 0;
};

// The top-left `shown` region of a picture, `shown` in the window's pixels
// (twice as many of the picture's own for a picture of device pixel ratio 2):
// the picture itself when it is no larger, otherwise a copy of that region
// alone.
QImage keepShownRegion(const QImage& picture, QSize shown);
