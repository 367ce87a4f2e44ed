// Writes the game's picture files into the folder given on the command line, and on request a
// contact sheet of all of them for reviewing the artwork. Each picture is written twice: as the
// game's bitmap ("C.bmp") and drawn at twice the size for scaled screens ("C@2x.png").
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <cstdio>

#include "art/art.h"
#include "art/bmp.h"

namespace {

constexpr const char* kLabelFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// 96 dots per inch, and twice that for the pictures drawn at twice the size.
constexpr int kDotsPerMetre = 3780;

bool writeBitmap(const QString& path, const QImage& picture) {
    QFile file(path);
    return !picture.isNull() && file.open(QIODevice::WriteOnly) &&
           file.write(art::encodeBmp(picture)) >= 0;
}

bool writeDoubleResolution(const QString& path, QImage picture) {
    if (picture.isNull()) {
        return false;
    }
    picture.setDotsPerMeterX(2 * kDotsPerMetre);
    picture.setDotsPerMeterY(2 * kDotsPerMetre);
    // Eight bits a channel; alpha only for the pictures laid over others (the play tiles).
    return picture
        .convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB888)
        .save(path, "PNG");
}

int usage() {
    std::fprintf(stderr, "usage: turfwrath_pictures OUTPUT_FOLDER [--contact-sheet SHEET.png]\n");
    return 2;
}

// A picture as the game shows it: a tile with transparency over the middle of the lawn.
QImage asShown(const QImage& picture, const QImage& lawn) {
    if (!picture.hasAlphaChannel()) {
        return picture;
    }
    constexpr int kMiddleCell = 160;  // tile 13, in the middle of the lawn
    QImage shown = lawn.copy(kMiddleCell, kMiddleCell, picture.width(), picture.height());
    QPainter p(&shown);
    p.drawImage(0, 0, picture);
    return shown;
}

// All pictures side by side with their names under them, window pictures at half size, the
// tiles that lie over the lawn shown over it.
QImage contactSheet(const QStringList& names, const QList<QImage>& pictures, const QImage& lawn,
                    const QString& fontFamily) {
    constexpr int kColumns = 8;
    constexpr int kCellWidth = 184;
    constexpr int kCellHeight = 206;
    const int rows = (static_cast<int>(names.size()) + kColumns - 1) / kColumns;
    QImage sheet(kColumns * kCellWidth, rows * kCellHeight, QImage::Format_RGB32);
    sheet.fill(QColor(52, 50, 62));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont font(fontFamily);
    font.setPixelSize(12);
    p.setFont(font);
    for (int i = 0; i < names.size(); ++i) {
        const QImage picture = asShown(pictures[i], lawn);
        const QPoint cell((i % kColumns) * kCellWidth, (i / kColumns) * kCellHeight);
        const bool tile = picture.width() < 100;
        const QSize shown = tile ? picture.size() * 1.5 : picture.size() * 0.4;
        const QRect target(cell.x() + (kCellWidth - shown.width()) / 2, cell.y() + 8, shown.width(),
                           shown.height());
        p.drawImage(target, picture);
        p.setPen(QColor(20, 20, 24));
        p.drawRect(target.adjusted(-1, -1, 0, 0));
        p.setPen(QColor(240, 236, 220));
        p.drawText(QRect(cell.x(), cell.y() + kCellHeight - 24, kCellWidth, 18), Qt::AlignCenter,
                   names[i]);
    }
    // A palette of 256 colours keeps the file small enough to keep beside the sources.
    return sheet.convertToFormat(QImage::Format_Indexed8, Qt::OrderedDither);
}

}  // namespace

int main(int argc, char** argv) {
    // The pictures are drawn in memory: no display is needed, nor used when there is one.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2 && !(args.size() == 4 && args[2] == "--contact-sheet")) {
        return usage();
    }
    QElapsedTimer clock;
    clock.start();
    const QDir out(args[1]);
    if (!out.exists() && !QDir().mkpath(out.path())) {
        std::fprintf(stderr, "turfwrath_pictures: cannot create '%s'\n", qPrintable(out.path()));
        return 1;
    }
    const QStringList names = art::pictureNames();
    QList<QImage> pictures;
    for (const QString& name : names) {
        // The bitmap first: the game takes a double-resolution file for a partner only when it
        // is not older than the bitmap beside it.
        const QImage picture = art::drawPicture(name);
        const QString path = out.filePath(name);
        if (!writeBitmap(path, picture)) {
            std::fprintf(stderr, "turfwrath_pictures: cannot write '%s'\n", qPrintable(path));
            return 1;
        }
        const QString doublePath = out.filePath(art::doubleResolutionName(name));
        if (!writeDoubleResolution(doublePath, art::drawPicture(name, 2))) {
            std::fprintf(stderr, "turfwrath_pictures: cannot write '%s'\n", qPrintable(doublePath));
            return 1;
        }
        pictures.append(picture);
    }
    if (args.size() == 4) {
        const int id = QFontDatabase::addApplicationFont(kLabelFont);
        if (id < 0) {
            std::fprintf(stderr,
                         "turfwrath_pictures: cannot load the label font '%s' (Debian package "
                         "fonts-dejavu-core)\n",
                         kLabelFont);
            return 1;
        }
        const QString family = QFontDatabase::applicationFontFamilies(id).value(0);
        const QImage lawn = pictures.value(static_cast<int>(names.indexOf("background.bmp")));
        if (!contactSheet(names, pictures, lawn, family).save(args[3], "PNG", 9)) {
            std::fprintf(stderr, "turfwrath_pictures: cannot write '%s'\n", qPrintable(args[3]));
            return 1;
        }
    }
    std::fprintf(stdout, "turfwrath_pictures: %d pictures, at two sizes, in %lld ms\n",
                 static_cast<int>(names.size()), static_cast<long long>(clock.elapsed()));
    return 0;
}
