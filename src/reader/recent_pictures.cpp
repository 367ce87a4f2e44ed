#include "reader/recent_pictures.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

bool sameBytes(PictureBytes a, PictureBytes b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

QImage RecentPictures::read(PictureFile& file, QSize keep, qreal devicePixelRatio) {
    // A file whose bytes alone are more than a picture kept may take is never kept: it is read
    // into the memory a large picture left behind.
    const bool large = static_cast<std::size_t>(file.size()) > kMaxPictureBytes;
    PictureFileBytes bytes = file.readBytes(large ? m_spare.takeBytes() : PictureFileBytes());
    const auto kept = std::find_if(m_kept.begin(), m_kept.end(), [&](const Kept& k) {
        return k.path == file.path() && k.keep == keep && k.devicePixelRatio == devicePixelRatio;
    });
    if (kept != m_kept.end() && sameBytes(kept->bytes.bytes(), bytes.bytes())) {
        std::rotate(kept, kept + 1, m_kept.end());  // now the last used
        return m_kept.back().picture;
    }

    QImage picture = file.decode(bytes.bytes(), keep, m_spare.unshownPicture());
    picture.setDevicePixelRatio(devicePixelRatio);  // before anyone else holds it: in place
    if (kept != m_kept.end()) {
        m_bytes -= kept->cost;
        m_kept.erase(kept);
    }
    const std::size_t cost = bytes.bytes().size() + static_cast<std::size_t>(picture.sizeInBytes());
    if (cost > kMaxPictureBytes) {
        m_spare.holdPicture(picture);
        m_spare.giveBackBytes(std::move(bytes));
        return picture;
    }
    while (m_bytes + cost > kMaxBytes) {
        m_bytes -= m_kept.front().cost;
        m_kept.erase(m_kept.begin());
    }
    m_kept.push_back({file.path(), keep, devicePixelRatio, std::move(bytes), picture, cost});
    m_bytes += cost;
    return picture;
}
