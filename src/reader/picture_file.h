#pragma once

#include <QImage>
#include <QSize>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "reader/picture_decoding.h"
#include "reader/picture_load_error.h"

// Reading the game's picture files. The game names them Windows-style, with a
// leading backslash ("\title 01.bmp"); here every backslash is taken for the
// path separator it is on Windows.

// Files larger than this are refused before they are read.
inline constexpr qint64 kMaxPictureFileBytes = 32 * 1024 * 1024;

// The path of a picture file as the file system takes it: the folder, as the
// bytes the system gave for it, followed directly by the file name in UTF-8 as
// the game writes it, with each backslash of the name turned into '/'.
std::string encodedPicturePath(const std::string& folder, const std::string& fileName);

// The name of a picture file as it lies in its folder: "\title 01.bmp" is
// "title 01.bmp". Failures that tried no one file name the picture so.
std::string plainPictureName(const std::string& fileName);

// The bytes of a picture file as read, held from an address that is a multiple of 64. The
// kernel copies a file into memory a page at a time, and on the AMD EPYC (Zen 3) virtual
// machine of the benchmarks it copies six times slower into memory that begins 1 to 31 bytes
// past the start of a page (200 microseconds against 30 for a window picture): where the C
// library puts every large allocation it maps on its own.
class PictureFileBytes {
  public:
    PictureBytes bytes() const { return {m_start, m_size}; }

  private:
    friend class PictureFile;
    std::unique_ptr<std::uint8_t[]> m_memory;
    std::uint8_t* m_start = nullptr;
    std::size_t m_size = 0;
};

// One picture file, open for reading. Opening never blocks, whatever the path
// names (a FIFO, a device), and everything is judged on the descriptor opened,
// never on the path again.
class PictureFile {
  public:
    // Opens `path`, bytes as the file system takes them. Gives nothing when no
    // file of that name exists (ENOENT, ENOTDIR), so that the caller may look
    // elsewhere; throws PictureLoadError naming the path for anything else: not
    // a regular file, no permission, too large.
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
    // closes it. Throws PictureLoadError naming the path and the reason when the
    // file changed size, cannot be read or there is not enough memory to hold
    // it. A file is read once.
    PictureFileBytes readBytes();

    // The top-left `keep` region of the picture that `bytes`, read from this
    // file, hold (see decodePicture). Throws PictureLoadError naming the path
    // and the reason when the decoder refuses them or there is not enough
    // memory for the picture.
    QImage decode(PictureBytes bytes, QSize keep) const;

    // readBytes, then decode.
    QImage read(QSize keep);

  private:
    PictureFile(std::string path, int descriptor, qint64 size);
    void close();
    [[noreturn]] void fail(const std::string& reason) const;

    std::string m_path;
    int m_descriptor = -1;
    qint64 m_size = 0;
    qint64 m_modified = 0;
};

// The top-left `shown` region of a picture, `shown` in the window's pixels
// (twice as many of the picture's own for a picture of device pixel ratio 2):
// the picture itself when it is no larger, otherwise a copy of that region
// alone.
QImage keepShownRegion(const QImage& picture, QSize shown);
