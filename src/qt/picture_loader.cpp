#include "qt/picture_loader.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <iostream>

#include "qt/picture_file.h"
#include "qt/picture_folders.h"

namespace {

// A partner that is there but cannot be read is named on stderr like any
// other picture that fails; the picture is then shown from its own file.
void reportUnreadablePartner(const PictureLoadError& error) {
    std::string line = std::string("turfwrath: ") + error.what();
    for (char& c : line) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    std::cerr << line << std::endl;
}

// The picture for a screen of the given device pixel ratio, from the file
// found or its double-resolution partner.
QImage readForScreen(FoundPicture found, qreal devicePixelRatio) {
    const QString chosen = PictureLoader::doubleResolutionPartner(found.path, devicePixelRatio);
    if (chosen != found.path) {
        try {
            QImage detailed = readPngPictureFile(chosen);
            detailed.setDevicePixelRatio(2);
            return detailed;
        } catch (const PictureLoadError& error) {
            reportUnreadablePartner(error);
        }
    }
    return std::move(found.image);
}

}  // namespace

PictureLoader::PictureLoader(QStringList folders) : m_folders(std::move(folders)) {}

Picture PictureLoader::load(const std::string& fileName, qreal devicePixelRatio) const {
    return makePicture(readForScreen(findPicture(m_folders, fileName), devicePixelRatio), fileName);
}

QString PictureLoader::doubleResolutionPartner(const QString& found, qreal devicePixelRatio) {
    if (devicePixelRatio <= 1.0) {
        return found;
    }
    const QFileInfo file(found);
    const QString partner =
        file.dir().filePath(file.completeBaseName() + QStringLiteral("@2x.png"));
    const QFileInfo partnerInfo(partner);
    // A missing partner is the usual case and goes unsaid.
    if (!file.exists() || !partnerInfo.exists()) {
        return found;
    }
    return partnerInfo.lastModified() >= file.lastModified() ? partner : found;
}
