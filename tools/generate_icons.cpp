// Writes the game's icon at each size given into an icon theme tree, as
// OUTPUT_FOLDER/16x16/apps/ICON_NAME.png and so on. On request it also writes a review sheet:
// every size side by side, the small ones enlarged pixel for pixel; and a Windows icon file of
// every size, for the Windows build's executable. It needs no display.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "art/icon.h"
#include "ico_file.h"

namespace {

int usage() {
    std::fprintf(
        stderr,
        "usage: turfwrath_icons [--sheet SHEET.png] [--ico ICON.ico] OUTPUT_FOLDER ICON_NAME "
        "SIZE...\n");
    return 2;
}

QImage reviewSheet(const QList<QImage>& icons) {
    constexpr int kGap = 12;
    int width = kGap;
    for (const QImage& icon : icons) {
        width += icon.width() * (icon.width() <= 32 ? 8 : 1) + kGap;
    }
    QImage sheet(width, 256 + 2 * kGap, QImage::Format_RGB32);
    sheet.fill(QColor(236, 236, 240));
    QPainter p(&sheet);
    int x = kGap;
    for (const QImage& icon : icons) {
        const int zoom = icon.width() <= 32 ? 8 : 1;
        p.drawImage(QRect(x, kGap, icon.width() * zoom, icon.height() * zoom), icon);
        x += icon.width() * zoom + kGap;
    }
    return sheet;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString sheet;
    QString ico;
    while (args.size() >= 2 &&
           (args[0] == QLatin1String("--sheet") || args[0] == QLatin1String("--ico"))) {
        (args[0] == QLatin1String("--sheet") ? sheet : ico) = args[1];
        args = args.mid(2);
    }
    if (args.size() < 3) {
        return usage();
    }
    const QDir out(args[0]);
    const QString fileName = args[1] + QStringLiteral(".png");
    QList<QImage> icons;
    for (const QString& sizeText : args.mid(2)) {
        bool number = false;
        const int size = sizeText.toInt(&number);
        const QImage icon = art::drawIcon(size);
        if (!number || icon.isNull()) {
            std::fprintf(stderr, "turfwrath_icons: no icon of size '%s'\n", qPrintable(sizeText));
            return 2;
        }
        const QString folder = out.filePath(QStringLiteral("%1x%1/apps").arg(size));
        const QString path = folder + QLatin1Char('/') + fileName;
        if (!QDir().mkpath(folder) || !icon.save(path, "PNG", 9)) {
            std::fprintf(stderr, "turfwrath_icons: cannot write '%s'\n", qPrintable(path));
            return 1;
        }
        icons.append(icon);
    }
    if (!sheet.isEmpty() && !reviewSheet(icons).save(sheet, "PNG")) {
        std::fprintf(stderr, "turfwrath_icons: cannot write '%s'\n", qPrintable(sheet));
        return 1;
    }
    if (!ico.isEmpty()) {
        const QByteArray bytes = icoFile(icons);
        QFile file(ico);
        if (bytes.isEmpty() || !QDir().mkpath(QFileInfo(ico).path()) ||
            !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes) != bytes.size() || !file.flush()) {
            std::fprintf(stderr, "turfwrath_icons: cannot write '%s'\n", qPrintable(ico));
            return 1;
        }
    }
    return 0;
}
