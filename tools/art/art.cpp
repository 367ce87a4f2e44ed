/*
 * Turns the name of a picture file into a freshly drawn image. drawPicture matches the name
 * without its ending against fixed names and numbered families, then passes the number or letter
 * and the scale to the routine that paints it. The blank canvases made here carry the scale as
 * their device pixel ratio, so painting code can keep to unscaled coordinates. A name that fits no
 * rule gives a null image.
 */
#include "art/art.h"

#include <QPainter>

#include "art/pictures.h"
#include "art/style.h"

namespace art {

QStringList pictureNames() {
    // Each entry of the included list expands to one string, in the list's order; the kind is
    // dropped.
    return {
#define TURFWRATH_PICTURE(name, kind) QStringLiteral(name),
#include "picture_files.def"
    };
}

QString doubleResolutionName(const QString& name) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A name without a dot is kept whole. Qt looks for the @2x ending itself when it loads
    // pictures for dense screens.
    return (dot < 0 ? name : name.left(dot)) + QStringLiteral("@2x.png");
}

namespace {

QImage blackImage(int width, int height, int scale) {
    QImage image(width * scale, height * scale, QImage::Format_RGB32);
    // At scale 2 a painter's point (10, 10) lands on pixel (20, 20).
    image.setDevicePixelRatio(scale);
    image.fill(Qt::black);
    return image;
}

}  // namespace

QImage newTile(int scale) {
    return blackImage(kTileWidth, kTileHeight, scale);
}

QImage newClearTile(int scale) {
    // Unlike the black canvases this format has an alpha channel, which makes encodeBmp choose 32
    // bits a pixel.
    QImage image(kTileWidth * scale, kTileHeight * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    return image;
}

QImage newWindow(int scale) {
    return blackImage(kWindowWidth, kWindowHeight, scale);
}

QImage drawPicture(const QString& name, int scale) {
    const QString stem = name.chopped(4);  // without ".bmp"
    if (!name.endsWith(".bmp") || scale < 1) {
        return {};
    }
    // The bare name gives the same picture as "title 24".
    if (stem == "title") {
        return drawTitleFrame(24, scale);
    }
    if (stem.startsWith("title ")) {
        // The number starts after the six characters of "title ", so "title 01" gives 1; text that
        // is not a number gives 0.
        return drawTitleFrame(stem.mid(6).toInt(), scale);
    }
    if (stem == "background") {
        return drawLawn(scale);
    }
    if (stem == "black") {
        return newWindow(scale);
    }
    if (stem == "blank") {
        return newClearTile(scale);
    }
    if (stem.startsWith("end ")) {
        return drawEnd(stem.mid(4).toInt(), scale);
    }
    if (stem == "lawnmower") {
        return drawMowerTile(true, scale);
    }
    if (stem == "lawnmower 2") {
        return drawMowerTile(false, scale);
    }
    if (stem == "lawnmower 3") {
        return drawPartyMowerTile(scale);
    }
    if (stem.startsWith("bang ")) {
        return drawBang(stem.mid(5).toInt(), scale);
    }
    if (stem == "a1") {
        return drawLetterTile(QChar('a'), scale);
    }
    // Any other single character is passed on as it stands, with its case kept.
    if (stem.size() == 1) {
        return drawLetterTile(stem[0], scale);
    }
    return {};
}

}  // namespace art
