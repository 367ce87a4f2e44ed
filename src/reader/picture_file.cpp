#include "reader/picture_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <new>
#include <system_error>
#include <utility>

namespace {

// Where the bytes read begin (picture_file.h, PictureFileBytes).
constexpr std::size_t kBytesAlignment = 64;

std::string systemMessage(int error) {
    return std::generic_category().message(error);
}

}  // namespace

std::string encodedPicturePath(const std::string& folder, const std::string& fileName) {
    std::string path;
    path.reserve(folder.size() + fileName.size());
    path += folder;
    for (const char c : fileName) {
        path += c == '\\' ? '/' : c;
    }
    return path;
}

std::string plainPictureName(const std::string& fileName) {
    const std::size_t start = fileName.find_first_not_of("\\/");
    return start == std::string::npos ? std::string() : fileName.substr(start);
}

PictureFile::PictureFile(std::string path, int descriptor, qint64 size)
    : m_path(std::move(path)), m_descriptor(descriptor), m_size(size) {}

void PictureFile::fail(const std::string& reason) const {
    throw PictureLoadError(m_path, reason);
}

PictureFile::PictureFile(PictureFile&& other) noexcept
    : m_path(std::move(other.m_path)),
      m_descriptor(std::exchange(other.m_descriptor, -1)),
      m_size(other.m_size),
      m_modified(other.m_modified) {}

PictureFile& PictureFile::operator=(PictureFile&& other) noexcept {
    if (this != &other) {
        close();
        m_path = std::move(other.m_path);
        m_descriptor = std::exchange(other.m_descriptor, -1);
        m_size = other.m_size;
        m_modified = other.m_modified;
    }
    return *this;
}

PictureFile::~PictureFile() {
    close();
}

void PictureFile::close() {
    if (m_descriptor >= 0) {
        ::close(m_descriptor);  // never retried: on Linux the descriptor is gone either way
        m_descriptor = -1;
    }
}

std::optional<PictureFile> PictureFile::open(std::string path) {
    int descriptor = -1;
    do {
        // O_NONBLOCK: a FIFO or a device put where a picture was opens at once
        // instead of waiting for a writer; fstat below then turns it away.
        descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) {
            return std::nullopt;
        }
        PictureFile(std::move(path), -1, 0).fail("cannot open the file: " + systemMessage(error));
    }
    PictureFile file(std::move(path), descriptor, 0);  // closes it if we throw below

    struct stat status = {};
    if (::fstat(descriptor, &status) != 0) {
        file.fail("cannot examine the file: " + systemMessage(errno));
    }
    if (!S_ISREG(status.st_mode)) {
        file.fail("not a regular file");
    }
    if (status.st_size > kMaxPictureFileBytes) {
        file.fail("file too large: " + std::to_string(status.st_size) + " bytes, the limit is " +
                  std::to_string(kMaxPictureFileBytes));
    }
    file.m_size = status.st_size;
    file.m_modified =
        static_cast<qint64>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
    return file;
}

PictureFileBytes PictureFile::readBytes() {
    if (m_descriptor < 0) {
        fail("the file was read already");
    }
    // Room for one byte more than the file had when it was opened: a single
    // read then tells a file that has since grown from one that has not.
    const auto capacity = static_cast<std::size_t>(m_size) + 1;
    PictureFileBytes bytes;
    try {
        bytes.m_memory =
            std::make_unique_for_overwrite<std::uint8_t[]>(capacity + kBytesAlignment - 1);
    } catch (const std::bad_alloc&) {
        close();
        fail("not enough memory for the file's " + std::to_string(m_size) + " bytes");
    }
    const auto address = reinterpret_cast<std::uintptr_t>(bytes.m_memory.get());
    bytes.m_start =
        bytes.m_memory.get() + (kBytesAlignment - address % kBytesAlignment) % kBytesAlignment;
    ssize_t got = -1;
    do {
        got = ::read(m_descriptor, bytes.m_start, capacity);
    } while (got < 0 && errno == EINTR);
    const int error = errno;
    close();

    if (got < 0) {
        fail("cannot read the file: " + systemMessage(error));
    }
    if (got > m_size) {
        fail("the file grew while it was read: it had " + std::to_string(m_size) +
             " bytes when opened");
    }
    if (got < m_size) {
        fail("the file changed while it was read: " + std::to_string(got) + " of " +
             std::to_string(m_size) + " bytes");
    }
    bytes.m_size = static_cast<std::size_t>(m_size);
    return bytes;
}

QImage PictureFile::decode(PictureBytes bytes, QSize keep) const {
    try {
        DecodedPicture decoded = decodePicture(bytes, keep);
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
