#include "qt/picture_loader.h"

#include "qt/picture_file.h"

PictureLoader::PictureLoader(QString folder) : m_folder(std::move(folder)) {}

Picture PictureLoader::load(const std::string& fileName) const {
    return makePicture(readPictureFile(picturePath(m_folder, fileName)), fileName);
}
