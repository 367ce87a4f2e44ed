#include "qt/picture_loader.h"

#include <QImage>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "qt/picture_folders.h"
#include "reader/picture_file.h"
#include "report/failure_report.h"

namespace {

// "title 01.bmp" has its partner drawn at twice the size in "title 01@2x.png",
// in the same folder.
std::string partnerPath(const std::string& found) {
    const std::size_t slash = found.rfind('/');
    std::size_t dot = found.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        dot = found.size();
    }
    return found.substr(0, dot) + "@2x.png";
}

// How much older than its bitmap a partner may be and still count as its own.
// The picture generator writes the two one after the other, but file systems
// keep times coarsely, and with the kernel's fine-grained times on demand a
// file written later can even carry an earlier time than one written before
// it. A bitmap the player replaces comes long after.
constexpr qint64 kSameMomentNs = 2'000'000'000;

// The partner of the file found, opened, when the screen has more than one
// device pixel a pixel and the partner is there. A missing partner is the
// usual case and goes unsaid; one that is clearly older than the file found
// belongs to a picture the player has since replaced, and is passed over.
std::optional<PictureFile> openPartner(const PictureFile& found, qreal devicePixelRatio) {
    if (devicePixelRatio <= 1.0) {
        return std::nullopt;
    }
    try {
        std::optional<PictureFile> partner = PictureFile::open(partnerPath(found.path()));
        if (partner && partner->modified() < found.modified() - kSameMomentNs) {
            return std::nullopt;
        }
        return partner;
    } catch (const PictureLoadError& error) {
        reportFailure(error.what());
        return std::nullopt;
    }
}

}  // namespace

PictureLoader::PictureLoader(PictureFolders folders) : m_search(std::move(folders)) {}

Picture PictureLoader::load(const std::string& fileName, qreal devicePixelRatio) const {
    PictureFile found = m_search.open(fileName);
    if (std::optional<PictureFile> partner = openPartner(found, devicePixelRatio)) {
        // A partner that cannot be read is named like any other picture that
        // fails, and the picture is shown from its own file.
        try {
            return makePicture(m_recent.read(*partner, kWindowPictureSize * 2, 2), fileName);
        } catch (const PictureLoadError& error) {
            reportFailure(error.what());
        }
    }
    // No control shows more than the window's client area.
    return makePicture(m_recent.read(found, kWindowPictureSize), fileName);
}

Picture makePicture(QImage image, std::string name) {
    return Picture{std::move(name), std::make_shared<const PictureData>(std::move(image))};
}

QImage pictureImage(const Picture& picture) {
    const auto* data = dynamic_cast<const PictureData*>(picture.data.get());
    return data != nullptr ? data->image : QImage();
}
