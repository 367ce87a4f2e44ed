#include "qt/app_icon.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include "qt/build_config.h"

namespace {

// The resource holds the icon theme's folders: :/icons/16x16/apps/NAME.png and so on.
constexpr const char* kIconFolder = ":/icons";

}  // namespace

QIcon bundledTurfwrathIcon() {
    QIcon icon;
    const QString fileName = QString::fromUtf8(kTurfwrathAppId) + QStringLiteral(".png");
    const QDir folder(QString::fromUtf8(kIconFolder));
    for (const QString& sizeFolder : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const int side = sizeFolder.section(QLatin1Char('x'), 0, 0).toInt();
        const QString path = folder.filePath(sizeFolder + QStringLiteral("/apps/") + fileName);
        if (side > 0 && QFileInfo::exists(path)) {
            // Given with its size, the file is read only when that size is asked for.
            icon.addFile(path, QSize(side, side));
        }
    }
    return icon;
}

QIcon turfwrathIcon() {
    return QIcon::fromTheme(QString::fromUtf8(kTurfwrathAppId), bundledTurfwrathIcon());
}
