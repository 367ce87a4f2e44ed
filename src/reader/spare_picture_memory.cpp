#include "reader/spare_picture_memory.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::size_t kPicturesHeld = 2;

}  // namespace

PictureFileBytes SparePictureMemory::takeBytes() {
    return std::exchange(m_bytes, PictureFileBytes());
}

void SparePictureMemory::giveBackBytes(PictureFileBytes bytes) {
    if (bytes.capacity() > kMaxBytes) {
        return;
    }
    if (!std::exchange(m_largeFileBefore, true)) {
        return;  // the first: freed
    }
    if (bytes.capacity() >= m_bytes.capacity()) {
        m_bytes = std::move(bytes);
    }
}

QImage* SparePictureMemory::unshownPicture() {
    const auto unshown = std::find_if(m_pictures.begin(), m_pictures.end(),
                                      [](const QImage& picture) { return picture.isDetached(); });
    return unshown != m_pictures.end() ? &*unshown : nullptr;
}

void SparePictureMemory::holdPicture(const QImage& picture) {
    // A picture written over was taken from here: its place is empty now.
    std::erase_if(m_pictures, [](const QImage& held) { return held.isNull(); });
    if (picture.isNull() || static_cast<std::size_t>(picture.sizeInBytes()) > kMaxBytes) {
        return;
    }
    m_pictures.push_back(picture);
    if (m_pictures.size() > kPicturesHeld) {
        m_pictures.erase(m_pictures.begin());
    }
}

std::size_t SparePictureMemory::bytesHeld() const {
    std::size_t bytes = m_bytes.capacity();
    for (const QImage& picture : m_pictures) {
        bytes += static_cast<std::size_t>(picture.sizeInBytes());
    }
    return bytes;
}
