#include "art/art.h"

#include <QPainter>

#include "art/pictures.h"
#include "art/style.h"

namespace art {

QStringList pictureNames() {
    QStringList names;
    for (int i = 1; i <= 23; ++i) {
        names << QStringLiteral("title %1.bmp").arg(i, 2, 10, QLatin1Char('0'));
    }
    names << "title.bmp"
          << "background.bmp"
          << "black.bmp"
          << "end 1.bmp"
          << "end 2.bmp"
          << "end 3.bmp"
          << "lawnmower.bmp"
          << "lawnmower 2.bmp"
          << "lawnmower 3.bmp"
          << "blank.bmp"
          << "bang 1.bmp"
          << "bang 2.bmp"
          << "bang 3.bmp"
          << "C.bmp"
          << "o.bmp"
          << "n.bmp"
          << "g.bmp"
          << "r.bmp"
          << "a1.bmp"
          << "t.bmp"
          << "u.bmp"
          << "l.bmp"
          << "i.bmp"
          << "s.bmp"
          << "!.bmp";
    return names;
}

QImage newTile() {
    QImage image(kTileWidth, kTileHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

QImage newWindow() {
    QImage image(kWindowWidth, kWindowHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

QImage drawPicture(const QString& name) {
    const QString stem = name.chopped(4);  // without ".bmp"
    if (!name.endsWith(".bmp")) {
        return {};
    }
    if (stem == "title") {
        return drawTitleFrame(24);
    }
    if (stem.startsWith("title ")) {
        return drawTitleFrame(stem.mid(6).toInt());
    }
    if (stem == "background") {
        return drawLawn();
    }
    if (stem == "black") {
        return newWindow();
    }
    if (stem == "blank") {
        return newTile();
    }
    if (stem.startsWith("end ")) {
        return drawEnd(stem.mid(4).toInt());
    }
    if (stem == "lawnmower") {
        return drawMowerTile(true);
    }
    if (stem == "lawnmower 2") {
        return drawMowerTile(false);
    }
    if (stem == "lawnmower 3") {
        return drawPartyMowerTile();
    }
    if (stem.startsWith("bang ")) {
        return drawBang(stem.mid(5).toInt());
    }
    if (stem == "a1") {
        return drawLetterTile(QChar('a'));
    }
    if (stem.size() == 1) {
        return drawLetterTile(stem[0]);
    }
    return {};
}

}  // namespace art
