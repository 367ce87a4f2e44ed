#include "qt/picture_loader.h"

#include "qt/picture_file.h"

PictureLoader::PictureLoader(QString folder) : m_folder(std::move(folder)) {}

Picture PictureLoader::load(const std::string& fileName) const {
    const QString path = picturePath(m_folder, fileName);
    std::optional<PictureFile> file = PictureFile::open(path);
    if (!file) {
        throw PictureLoadError(path.toStdString(), "file not found");
    }
    // No control shows more than the window's client area.
    return makePicture(file->read(kWindowPictureSize), fileName);
}
