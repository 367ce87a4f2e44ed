#include "reader/picture_file.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

std::string plainPictureName(const std::string& fileName) {
    const std::size_t start = fileName.find_first_not_of("\\/");
    return start == std::string::npos ? std::string() : fileName.substr(start);
}

PictureFile::PictureFile(std::string path, Handle handle, qint64 size)
    : m_path(std::move(path)), m_handle(handle), m_size(size) {}

void PictureFile::fail(const std::string& reason) const {
    throw PictureLoadError(m_path, reason);
}

PictureFile::PictureFile(PictureFile&& other) noexcept
    : m_path(std::move(other.m_path)),
      m_handle(std::exchange(other.m_handle, kNoHandle)),
      m_size(other.m_size),
      m_modified(other.m_modified) {}

PictureFile& PictureFile::operator=(PictureFile&& other) noexcept {
    if (this != &other) {
        close();
        m_path = std::move(other.m_path);
        m_handle = std::exchange(other.m_handle, kNoHandle);
        m_size = other.m_size;
        m_modified = other.m_modified;
    }
    return *this;
}

PictureFile::~PictureFile() {
    close();
}

void PictureFile::takeStatus(qint64 size, qint64 modified) {
    if (size > kMaxPictureFileBytes) {
        fail("file too large: " + std::to_string(size) + " bytes, the limit is " +
             std::to_string(kMaxPictureFileBytes));
    }
    m_size = size;
    m_modified = modified;
}

PictureFileBytes PictureFile::readBytes(PictureFileBytes memory) {
    if (m_handle == kNoHandle) {
        fail("the file was read already");
    }
    // Room for one byte more than the file had when it was opened: a single
    // read then tells a file that has since grown from one that has not.
    const auto capacity = static_cast<std::size_t>(m_size) + 1;
    PictureFileBytes bytes = std::move(memory);
    std::uint8_t* start = nullptr;
    try {
        start = bytes.makeRoom(capacity);
    } catch (const std::bad_alloc&) {
        close();
        fail("not enough memory for the file's " + std::to_string(m_size) + " bytes");
    }
    std::string failure;
    const std::optional<std::size_t> read = readInto(start, capacity, failure);
    close();

    if (!read) {
        fail(failure);
    }
    const auto got = static_cast<qint64>(*read);
    if (got > m_size) {
        fail("the file grew while it was read: it had " + std::to_string(m_size) +
             " bytes when opened");
    }
    if (got < m_size) {
        fail("the file changed while it was read: " + std::to_string(got) + " of " +
             std::to_string(m_size) + " bytes");
    }
    bytes.hold(static_cast<std::size_t>(m_size));
    return bytes;
}

QImage PictureFile::decode(PictureBytes bytes, QSize keep, QImage* unshown) const {
    try {
        DecodedPicture decoded = decodePicture(bytes, keep, unshown);
        if (!decoded.ok()) {
            fail(decoded.refusal);
        }
        return std::move(decoded.image);
    } catch (const std::bad_alloc&) {
        fail("not enough memory to decode the picture");
    }
}

QImage PictureFile::read(QSize keep) {
    const PictureFileBytes bytes = readBytes();
    return decode(bytes.bytes(), keep);
}

QImage keepShownRegion(const QImage& picture, QSize shown) {
    const int ratio = picture.devicePixelRatio() > 1.0 ? 2 : 1;
    const QSize kept = shown * ratio;
    if (picture.width() <= kept.width() && picture.height() <= kept.height()) {
        return picture;
    }
    QImage region = picture.copy(0, 0, std::min(picture.width(), kept.width()),
                                 std::min(picture.height(), kept.height()));
    region.setDevicePixelRatio(picture.devicePixelRatio());
    return region;
}
