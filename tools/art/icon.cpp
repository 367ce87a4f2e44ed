#include "art/icon.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <algorithm>

#include "art/bursts.h"
#include "art/mower.h"
#include "art/palette.h"
#include "art/style.h"

namespace art {
namespace {

// 16 pixels: too small for any drawing to survive antialiasing, so the mower is set pixel by
// pixel: the handle and its grip, the grass bag, the engine with an eye, the red deck and two
// wheels, under a spark of the burst.
constexpr const char* kIcon16[] = {
    "..kkkkkkkkkkkk..",  //
    ".kSSSSSSSSSSySk.",  //
    "kSnnSSSSSSSyoySk",  //
    "kSSSnSSSSSyoooyk",  //
    "kssssnssssyoooyk",  //
    "ksssssnssssyoysk",  //
    "kggyyyynnnnggggk",  //
    "kgyyyyynwwwngggk",  //
    "kGGyyyynwnwnGGGk",  //
    "kGGrrrrrrrrrrGGk",  //
    "kgrrrrrrrrrrrrgk",  //
    "kgRRRRRRRRRRRRgk",  //
    "kGGnnnGGGGGnnGGk",  //
    "kGnnwnnGGGnnwnGk",  //
    ".kgnnngggggnngk.",  //
    "..kkkkkkkkkkkk..",  //
};

QColor paletteColour(char c) {
    switch (c) {
        case 'k':
            return palette::kInk;
        case 'S':
            return palette::kIconSkyTop;
        case 's':
            return palette::kIconSkyBottom;
        case 'g':
            return palette::kIconLawnLight;
        case 'G':
            return palette::kIconLawnDark;
        case 'y':
            return palette::kIconYellow;
        case 'o':
            return palette::kIconBurstOuter;
        case 'r':
            return palette::kIconRed;
        case 'R':
            return palette::kIconDarkRed;
        case 'w':
            return palette::kIconEngine;
        case 'n':
            return palette::kIconWheel;
        default:
            return Qt::transparent;
    }
}

// The 16-pixel picture, in the middle of a `size` x `size` image.
QImage drawPixels(int size) {
    constexpr int kArt = 16;
    const int offset = (size - kArt) / 2;
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < kArt; ++y) {
        for (int x = 0; x < kArt; ++x) {
            image.setPixelColor(offset + x, offset + y, paletteColour(kIcon16[y][x]));
        }
    }
    return image;
}

// The badge every drawn size shares: a rounded square, sky above a striped lawn.
QPainterPath badge(double size, double margin) {
    QPainterPath path;
    const double side = size - 2 * margin;
    path.addRoundedRect(QRectF(margin, margin, side, side), side * 0.2, side * 0.2);
    return path;
}

void paintBackground(QPainter& p, const QPainterPath& shape, int stripes) {
    const QRectF box = shape.boundingRect();
    const double horizon = box.top() + box.height() * 0.45;
    p.save();
    p.setClipPath(shape);
    p.fillRect(QRectF(box.left(), box.top(), box.width(), horizon - box.top()),
               verticalGradient(QRectF(box.left(), box.top(), box.width(), horizon - box.top()),
                                palette::kIconSkyTop, palette::kIconSkyBottom));
    // Mowed stripes, wider towards the viewer.
    const double lawn = box.bottom() - horizon;
    double top = horizon;
    double weight = 0;
    for (int i = 0; i < stripes; ++i) {
        weight += 1.0 + i * 0.35;
    }
    for (int i = 0; i < stripes; ++i) {
        const double height = lawn * (1.0 + i * 0.35) / weight;
        p.fillRect(QRectF(box.left(), top, box.width(), height + 0.5),
                   i % 2 == 0 ? palette::kIconLawnLight : palette::kIconLawnDark);
        top += height;
    }
    p.restore();
}

// 22 and 24 pixels: plain shapes on whole pixels, outlined once.
QImage drawSmall(int size) {
    constexpr int kArt = 22;
    const int offset = (size - kArt) / 2;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    prepare(p);
    p.translate(offset, offset);
    const QPainterPath shape = badge(kArt, 0.5);
    paintBackground(p, shape, 4);

    // The burst, a small star in the sky.
    Rng rng(7);
    inked(p, starburst(QPointF(16.5, 5.5), 2.2, 4.6, 6, 10, rng), palette::kIconYellow, 1.0);

    p.setRenderHint(QPainter::Antialiasing, false);
    const auto box = [&p](int x, int y, int w, int h, const QColor& c) {
        p.fillRect(QRect(x, y, w, h), c);
    };
    // Handle and grip, from the engine up to the left.
    for (int i = 0; i < 5; ++i) {
        box(5 + i, 4 + i, 1, 1, palette::kIconWheel);
    }
    box(3, 3, 3, 2, palette::kIconWheel);
    // Grass bag, engine and deck.
    box(3, 9, 5, 4, palette::kInk);
    box(4, 10, 4, 2, palette::kIconYellow);
    box(9, 8, 6, 5, palette::kInk);
    box(10, 9, 4, 3, palette::kIconEngine);
    box(12, 10, 1, 1, palette::kIconWheel);  // the eye
    box(3, 12, 16, 4, palette::kInk);
    box(4, 13, 14, 1, palette::kIconRed);
    box(4, 14, 14, 1, palette::kIconDarkRed);
    // Wheels.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(palette::kIconWheel);
    p.drawEllipse(QRectF(3, 14, 6, 6));
    p.drawEllipse(QRectF(14, 15, 5, 5));
    p.setBrush(palette::kSteelDark);
    p.drawEllipse(QRectF(5, 16, 2, 2));
    p.drawEllipse(QRectF(15.75, 16.75, 1.5, 1.5));

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(palette::kInk, 1.0));
    p.drawPath(shape);
    return image;
}

// 32 pixels and up: the game's own mower, with its small details from 64 pixels on.
QImage drawLarge(int size) {
    const bool detailed = size >= 64;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    prepare(p);
    const double unit = size / 256.0;
    p.scale(unit, unit);
    // Outlines never thinner than a pixel and a half.
    const double outline = std::max(8.0, 1.5 / unit);

    const QPainterPath shape = badge(256, detailed ? 14 : 6);
    paintBackground(p, shape, detailed ? 5 : 3);

    p.save();
    p.setClipPath(shape);
    Rng rng(2024);
    const QPointF burstCentre(172, 90);
    const QPainterPath burst =
        starburst(burstCentre, detailed ? 36 : 42, 68, detailed ? 11 : 7, -8, rng);
    QRadialGradient glow(burstCentre, 68);
    glow.setColorAt(0, palette::kIconBurstInner);
    glow.setColorAt(1, palette::kIconBurstOuter);
    inked(p, burst, QBrush(glow), outline);
    if (detailed) {
        Rng inner(99);
        inked(p, starburst(burstCentre, 16, 36, 8, 12, inner), palette::kIconBurstCore,
              outline * 0.5);
    }
    p.restore();

    MowerPose pose;
    pose.ground = QPointF(152, detailed ? 218 : 224);
    pose.scale = detailed ? 2.15 : 2.3;
    pose.tilt = detailed ? 3 : 0;
    pose.smallSize = !detailed;
    pose.shadow = detailed;
    pose.mood = Mood::Determined;
    drawMower(p, pose);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(palette::kInk, outline));
    p.drawPath(shape);
    return image;
}

}  // namespace

QImage drawIcon(int size) {
    if (size < 16) {
        return {};
    }
    const QImage image = size < 22   ? drawPixels(size)
                         : size < 32 ? drawSmall(size)
                                     : drawLarge(size);
    return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace art
