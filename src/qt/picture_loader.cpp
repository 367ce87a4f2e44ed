#include "qt/picture_loader.h"

#include "qt/picture_file.h"
#include "qt/picture_folders.h"

PictureLoader::PictureLoader(QStringList folders) : m_folders(std::move(folders)) {}

Picture PictureLoader::load(const std::string& fileName) const {
    return makePicture(findPicture(m_folders, fileName), fileName);
}
