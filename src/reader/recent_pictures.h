#pragma once

#include <QImage>
#include <QSize>
#include <QtGlobal>
#include <cstddef>
#include <string>
#include <vector>

#include "reader/picture_file.h"
#include "reader/spare_picture_memory.h"

// The pictures decoded lately, each with the bytes it was decoded from, so that a file read
// again with the very same bytes is not decoded again: New Game reads the two mower tiles 24
// times in all, the end of a run the blank tile 24 times, the victory each letter again and
// again. Every load still reads its file; only the decoding is saved, and only when the bytes
// just read from a path are, byte for byte, those the kept picture was decoded from at that
// path, for the same region kept. A file replaced, changed, removed or broken since shows as
// it is now.
//
// The bound: a picture is kept with its file's bytes, and counts both; one that takes more than
// kMaxPictureBytes (a window picture, 1.3 MB) is never kept, and the longest unused go first
// when all together would take more than kMaxBytes. A picture not kept leaves its memory to
// the next large picture instead (reader/spare_picture_memory.h), within a bound of its own.
class RecentPictures {
  public:
    static constexpr std::size_t kMaxPictureBytes = 256 * 1024;
    static constexpr std::size_t kMaxBytes = 4 * 1024 * 1024;

    // Reads `file` and gives the top-left `keep` region of its picture, with
    // `devicePixelRatio`: the picture kept for its path when the bytes are the same, otherwise
    // the bytes decoded (and kept, within the bound). Throws PictureLoadError as
    // PictureFile::readBytes and PictureFile::decode do.
    QImage read(PictureFile& file, QSize keep, qreal devicePixelRatio = 1.0);

    // What is kept now: how many pictures, and their bytes and pixels together.
    std::size_t size() const { return m_kept.size(); }
    std::size_t bytesKept() const { return m_bytes; }
    // The memory held for the next large picture.
    const SparePictureMemory& spareMemory() const { return m_spare; }

  private:
    struct Kept {
        std::string path;
        QSize keep;
        qreal devicePixelRatio = 1.0;
        PictureFileBytes bytes;
        QImage picture;
        std::size_t cost = 0;
    };

    std::vector<Kept> m_kept;  // the longest unused first
    std::size_t m_bytes = 0;
    SparePictureMemory m_spare;
};
