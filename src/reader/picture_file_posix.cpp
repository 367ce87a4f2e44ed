// The picture files' Linux half (picture_file.h): descriptors, opened without blocking.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "reader/picture_file.h"

namespace {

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

void PictureFile::close() {
    if (m_handle != kNoHandle) {
        // Never retried: on Linux the descriptor is gone either way.
        ::close(static_cast<int>(std::exchange(m_handle, kNoHandle)));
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
        PictureFile(std::move(path), kNoHandle, 0)
            .fail("cannot open the file: " + systemMessage(error));
    }
    PictureFile file(std::move(path), descriptor, 0);  // closes it if we throw below

    struct stat status = {};
    if (::fstat(descriptor, &status) != 0) {
        file.fail("cannot examine the file: " + systemMessage(errno));
    }
    if (!S_ISREG(status.st_mode)) {
        file.fail("not a regular file");
    }
    file.takeStatus(status.st_size, static_cast<qint64>(status.st_mtim.tv_sec) * 1'000'000'000 +
                                        status.st_mtim.tv_nsec);
    return file;
}

std::optional<std::size_t> PictureFile::readInto(std::uint8_t* into, std::size_t capacity,
                                                 std::string& failure) {
    ssize_t got = -1;
    do {
        got = ::read(static_cast<int>(m_handle), into, capacity);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        failure = "cannot read the file: " + systemMessage(errno);
        return std::nullopt;
    }
    return static_cast<std::size_t>(got);
}
