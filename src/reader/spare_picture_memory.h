#pragma once

#include <QImage>
#include <cstddef>
#include <vector>

#include "reader/picture_file_bytes.h"

// The memory the large pictures leave behind, for the next large picture to be read into. A
// window picture is read afresh at every step of the title and of the victory, and each load
// needs the same memory again: 555 KB for the file's bytes and 740 KB for its picture. Asked of
// the C library anew each time, that memory may come as fresh pages that the kernel faults in
// one by one, 317 faults a load, each of which costs more than a microsecond on the
// benchmarks' virtual machines: many times the read itself (docs/performance.md). So a load
// writes over memory held from the loads before it:
//  - the bytes of the last large file read, once its picture is decoded; from the second such
//    file on, so that the first, the window's first picture, leaves no more held at the first
//    frame than before;
//  - the last two large pictures handed out: one is on view, and the other, once nothing shows
//    or holds it any more (QImage::isDetached), is written over by the next. A picture that
//    anything still holds is never written over.
// Nothing larger than kMaxBytes is held: a picture or a file larger than that is freed as
// before, and what is held stays within 3 x kMaxBytes.
class SparePictureMemory {
  public:
    // A window picture at the game's size and its file fit.
    static constexpr std::size_t kMaxBytes = 1024 * 1024;

    // The memory of the last bytes given back, for a file to be read into; none when there
    // are none.
    PictureFileBytes takeBytes();

    // Bytes no longer needed, held for the next large file.
    void giveBackBytes(PictureFileBytes bytes);

    // The picture held that nothing else holds any more, for a decoder to write the next
    // one into (pictureMemory, reader/decoded_picture.h); none when there is none.
    QImage* unshownPicture();

    // A large picture just handed out, held to be written over once it is not shown.
    void holdPicture(const QImage& picture);

    // The bytes held now, the file memory and the pictures together.
    std::size_t bytesHeld() const;

  private:
    PictureFileBytes m_bytes;
    bool m_largeFileBefore = false;
    std::vector<QImage> m_pictures;  // at most two, the newest last
};
