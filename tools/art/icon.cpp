#include "art/icon.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <algorithm>
#include <cstddef>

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

// 32 pixels: the size of many title bars and task bars, where a drawing scaled down blurs the
// mower into its burst. Set pixel by pixel as well: the mower fills the badge, its grip at the
// top left, the grass bag, the engine with its cap, red knob and two eyes looking ahead, the red
// deck with a light edge and a yellow flash, two wheels with yellow hubs; the burst, small, sharp
// and red-tipped, stands clear of it in the sky.
constexpr const char* kIcon32[] = {
    "..kkkkkkkkkkkkkkkkkkkkkkkkkkkk..",  //
    ".kSSSSSSSSSSSSSSSSSSSSkkSSSSSSk.",  //
    "kSSSSSSSSSSSSSSSSSSSSSkrkSSkSSSk",  //
    "kSSkkkkSSSSSSSSSSSSkSSkorkrrSSSk",  //
    "kSSknnkSSSSSSSSSSSSkrkkoorokSSSk",  //
    "kSSknnkSSSSSSSSSSSSkroooYookkkkk",  //
    "kSSkkkkkSSSSSSSkkSSSkroYYYooorkk",  //
    "kssssskhkssssssrrsskroYYcYYorksk",  //
    "ksssssskhkskkkkkkkkkkooYYYorkssk",  //
    "kssssssskhkknnnnnnnnkkooYooorksk",  //
    "ksssssssskhknnnnnnnnkkorookkrksk",  //
    "ksskkkkkkkkkhhwwhwwhkrrkrokssksk",  //
    "kskyyyyyykskhhwnhwnhkksskrkssssk",  //
    "kskyyyyyykskhhwnhwnhksssskkssssk",  //
    "kgkyyyyyykgkhhwwhwwhkggggggggggk",  //
    "kgkyyyyyykgkhhhhhhhhkggggggggggk",  //
    "kgkykkkkkkkkkkkkkkkkkkkkkkkkgggk",  //
    "kgkykpppppppppppppppppppppprkggk",  //
    "kGkokrrrrrrrrrrrrrrrrryyrrrrkGGk",  //
    "kGkkkrrrrrrrrrrrrrryyyyrrrrrkGGk",  //
    "kGGGkrrrrrrrrrrrrrrrrrrrrrrrkGGk",  //
    "kGGGkRRkkkkRRRRRRRRRRRRRRRRRkGGk",  //
    "kgggkkknnnnkkkkkkkkkkkkkkkkkkggk",  //
    "kggggknnnnnnkggggggggkknnkkggggk",  //
    "kggggknnyynnkgggggggkknnnnkkgggk",  //
    "kggggknnyynnkgggggggknnyynnkgggk",  //
    "kggggknnnnnnkgggggggknnyynnkgggk",  //
    "kGGGGGknnnnkGGGGGGGGkknnnnkkGGGk",  //
    "kGGGGGGkkkkGGGGGGGGGGkknnkkGGGGk",  //
    "kGGGGGGGGGGGGGGGGGGGGGkkkkGGGGGk",  //
    ".kGGGGGGGGGGGGGGGGGGGGGGGGGGGGk.",  //
    "..kkkkkkkkkkkkkkkkkkkkkkkkkkkk..",  //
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
        case 'Y':
            return palette::kIconBurstInner;
        case 'c':
            return palette::kIconBurstCore;
        case 'p':
            return palette::kIconRedLight;
        case 'h':
            return palette::kSteelDark;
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

// A picture set pixel by pixel, one string a row, in the middle of a `size` x `size` image.
template <std::size_t kArt>
QImage drawPixels(int size, const char* const (&art)[kArt]) {
    const int offset = (size - static_cast<int>(kArt)) / 2;
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (std::size_t y = 0; y < kArt; ++y) {
        for (std::size_t x = 0; x < kArt; ++x) {
            image.setPixelColor(offset + static_cast<int>(x), offset + static_cast<int>(y),
                                paletteColour(art[y][x]));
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

// 48 pixels and up: the game's own mower, with its small details from 64 pixels on.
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
    if (detailed) {
        // A big burst flaring behind the engine, with a white-hot heart.
        const QPointF burstCentre(172, 90);
        QRadialGradient glow(burstCentre, 68);
        glow.setColorAt(0, palette::kIconBurstInner);
        glow.setColorAt(1, palette::kIconBurstOuter);
        inked(p, starburst(burstCentre, 36, 68, 11, -8, rng), QBrush(glow), outline);
        Rng inner(99);
        inked(p, starburst(burstCentre, 16, 36, 8, 12, inner), palette::kIconBurstCore,
              outline * 0.5);
    } else {
        // At 48 pixels that burst blurs into a yellow disc behind the engine, a sun: here it is
        // smaller and sharper, red-tipped like the 32-pixel one, up in the corner clear of the
        // engine.
        const QPointF burstCentre(186, 70);
        inked(p, starburst(burstCentre, 28, 54, 7, -10, rng), palette::kIconRed, 1 / unit);
        Rng inner(99);
        inked(p, starburst(burstCentre, 19, 40, 7, -10, inner), palette::kIconBurstOuter, 0);
        Rng heart(7);
        inked(p, starburst(burstCentre, 9, 24, 6, 14, heart), palette::kIconBurstInner, 0);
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
    const QImage image = size < 22   ? drawPixels(size, kIcon16)
                         : size < 32 ? drawSmall(size)
                         : size < 48 ? drawPixels(size, kIcon32)
                                     : drawLarge(size);
    return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace art
