#include "qt/picture_folders.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <optional>

#include "qt/build_config.h"
#include "reader/picture_file.h"

namespace {

// The file name as it lies in a folder: "\title 01.bmp" is "title 01.bmp".
std::string plainName(const std::string& fileName) {
    QString name = QString::fromStdString(fileName);
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (name.startsWith(QLatin1Char('/'))) {
        name.remove(0, 1);
    }
    return name.toStdString();
}

[[noreturn]] void notFound(const QStringList& folders, const std::string& fileName) {
    std::string searched;
    for (const QString& folder : folders) {
        searched += (searched.empty() ? "'" : ", '") + folder.toStdString() + "'";
    }
    throw PictureLoadError(plainName(fileName),
                           "file not found in " + (searched.empty() ? "no folder" : searched));
}

}  // namespace

QStringList pictureFolders(const QString& executableFolder, const QString& installedFolder) {
    QStringList candidates{executableFolder};
    const QString own = QStringLiteral("/turfwrath/pictures");
    for (const QString& data :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        candidates << data + own;
    }
    candidates << executableFolder + QLatin1Char('/') + installedFolder;

    QStringList folders;
    for (const QString& candidate : candidates) {
        const QString folder = QDir::cleanPath(candidate);
        if (!folders.contains(folder)) {
            folders << folder;
        }
    }
    return folders;
}

QStringList pictureFolders(const QString& executableFolder) {
    return pictureFolders(executableFolder, QString::fromUtf8(kInstalledPicturesFromExecutable));
}

PictureFile openPicture(const QStringList& folders, const std::string& fileName) {
    return PictureSearch(folders).open(fileName);
}

PictureSearch::PictureSearch(QStringList folders) : m_folders(std::move(folders)) {
    for (const QString& folder : m_folders) {
        m_encoded.push_back(QFile::encodeName(folder).toStdString());
    }
}

PictureFile PictureSearch::open(const std::string& fileName) const {
    for (const std::string& folder : m_encoded) {
        if (std::optional<PictureFile> file =
                PictureFile::open(encodedPicturePath(folder, fileName))) {
            return *std::move(file);
        }
    }
    notFound(m_folders, fileName);
}
