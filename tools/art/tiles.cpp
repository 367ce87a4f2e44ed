// The pictures of the tiles: the mowers, the explosion, the letters and the blank tile.
//
// The play tiles (the two mowers and the three explosion pictures) are transparent round what
// they show and along their edges, so each shows the lawn under it wherever it stands. The
// letters and the party mower of the victory stand on black, as the victory's window does.
#include <QLinearGradient>
#include <QRadialGradient>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/bursts.h"
#include "art/grass.h"
#include "art/lettering.h"
#include "art/mower.h"
#include "art/palette.h"
#include "art/pictures.h"
#include "art/style.h"

namespace art {

namespace {

// Where the mower stands on its tile, facing right; the left-facing mower is its mirror image.
// It fills the part of the tile that shows in full, above the clear foot (kTileClearFoot) and
// inside the fade: its grip 6 pixels from the top and the left, its shadow above the fade at
// the foot.
constexpr double kMowerScale = 0.84;
constexpr double kMowerGroundY = 65;
constexpr double kMowerGroundX = 51;

QPointF mowerGround(bool facingRight) {
    return {facingRight ? kMowerGroundX : kTileWidth - kMowerGroundX, kMowerGroundY};
}

// Clears the edges of a play tile and fades its drawing out towards them (kTileClearEdge,
// kTileClearFoot, kTileFade), so that whatever it shows melts into the lawn under it.
void clearEdges(QImage& tile) {
    const double scale = tile.devicePixelRatio();
    const int width = tile.width();
    const int height = tile.height();
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(tile.scanLine(y));
        // How far inside the clear edge each pixel stands, in the picture's pixels.
        const double dy = std::min((y + 0.5) / scale - kTileClearEdge,
                                   (height - y - 0.5) / scale - kTileClearFoot);
        for (int x = 0; x < width; ++x) {
            const double d =
                std::min(std::min(x + 0.5, width - x - 0.5) / scale - kTileClearEdge, dy);
            const double keep = std::clamp(d / kTileFade, 0.0, 1.0);
            if (keep < 1) {
                const QRgb c = line[x];
                const auto part = [keep](int v) { return static_cast<int>(std::lround(v * keep)); };
                line[x] = qRgba(part(qRed(c)), part(qGreen(c)), part(qBlue(c)), part(qAlpha(c)));
            }
        }
    }
}

// Grass clippings flung out behind a running mower.
void drawClippings(QPainter& p, const QRectF& area, int count, Rng& rng) {
    for (int i = 0; i < count; ++i) {
        const QPointF c(rng.uniform(area.left(), area.right()),
                        rng.uniform(area.top(), area.bottom()));
        p.save();
        p.translate(c);
        p.rotate(rng.uniform(0, 180));
        QPainterPath bit;
        bit.addRoundedRect(QRectF(-2.6, -0.9, 5.2, 1.8), 0.9, 0.9);
        inked(p, bit, rng.below(2) ? palette::kClippingLight : palette::kClippingDark, 0.7);
        p.restore();
    }
}

// The colour of a mask drawn with CompositionMode_DestinationIn: it keeps `alpha` of 255 of
// what lies under it.
QColor coverage(int alpha) {
    return palette::withAlpha(Qt::black, alpha);
}

// A layer of the tile's size, transparent, for drawing that is blended in afterwards.
QImage layerLike(const QImage& tile) {
    QImage layer(tile.size(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(tile.devicePixelRatio());
    layer.fill(Qt::transparent);
    return layer;
}

// The short strip of cut grass the mower leaves behind it, under its wheels: it fades into the
// long grass at its top and foot and behind the mower, so that it has no edge on the lawn, and
// ends under the mower, where the blades are cutting.
void drawCutStrip(QPainter& p, const QImage& tile, bool facingRight) {
    QImage strip = layerLike(tile);
    {
        QPainter s(&strip);
        prepare(s);
        const QRectF all(0, 0, kTileWidth, kTileHeight);
        paintGrass(s, all, Grass::Mowed);
        s.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        QLinearGradient down(QPointF(0, kMowerGroundY - 17), QPointF(0, kMowerGroundY + 4));
        down.setColorAt(0, coverage(0));
        down.setColorAt(0.45, coverage(255));
        down.setColorAt(0.7, coverage(255));
        down.setColorAt(1, coverage(0));
        s.fillRect(all, down);
        const auto across = [facingRight](double x) {
            return QPointF(facingRight ? x : kTileWidth - x, 0);
        };
        QLinearGradient fade(across(8), across(40));
        fade.setColorAt(0, coverage(0));
        fade.setColorAt(1, coverage(235));
        s.fillRect(all, fade);
        QLinearGradient end(across(46), across(60));
        end.setColorAt(0, coverage(255));
        end.setColorAt(1, coverage(0));
        s.fillRect(all, end);
    }
    p.drawImage(0, 0, strip);
}

// A shadow on the lawn, darkest in the middle and fading to nothing at its rim, so that it has
// no edge: an ellipse of radii rx and ry round the centre.
void drawSoftShadow(QPainter& p, QPointF centre, double rx, double ry, const QColor& colour) {
    QRadialGradient shade(QPointF(0, 0), 1);
    shade.setColorAt(0, colour);
    shade.setColorAt(0.5, colour);
    shade.setColorAt(1, palette::withAlpha(colour, 0));
    p.save();
    p.translate(centre);
    p.scale(rx, ry);
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawEllipse(QPointF(0, 0), 1, 1);
    p.restore();
}

// Draws the layer with a white rim round everything on it, like a sticker: it keeps a dark
// outline readable on the black of the victory.
void drawWithRim(QPainter& p, const QImage& layer, double rim) {
    QImage white = layer;
    {
        QPainter w(&white);
        w.setCompositionMode(QPainter::CompositionMode_SourceIn);
        w.fillRect(QRectF(0, 0, kTileWidth, kTileHeight), Qt::white);
    }
    constexpr int kDirections = 16;
    for (int i = 0; i < kDirections; ++i) {
        const double a = i * 2 * std::numbers::pi / kDirections;
        p.drawImage(QPointF(std::cos(a) * rim, std::sin(a) * rim), white);
    }
    p.drawImage(0, 0, layer);
}

// A letter of the victory's word in our lettering at `unit` pixels to a grid step: wide, fat
// letters, the strokes stretched sideways. The top of the capitals is at y 0.
QPainterPath letterShape(QChar letter, double unit) {
    const Lettering type{unit, 2.5, 0};
    return QTransform::fromScale(1.45, 1).map(letteringShape(QString(letter), type));
}

// The part of a letter tile that shows, the grid step square: the next tile covers the
// tile's columns from kCell on, the row below its rows from kCell on. The letters keep clear
// of its outermost pixels, and of a quarter of a pixel more that antialiasing would tint, so
// that none is cut flat at an edge of what shows.
constexpr double kLetterMargin = 1.25;
QRectF letterRoom() {
    return {kLetterMargin, kLetterMargin, kCell - 2 * kLetterMargin, kCell - 2 * kLetterMargin};
}

}  // namespace

QImage drawMowerTile(bool facingRight, int scale) {
    QImage image = newClearTile(scale);
    {
        QPainter p(&image);
        prepare(p);
        drawCutStrip(p, image, facingRight);
        Rng rng(facingRight ? 11 : 12);
        const double sprayTop = kMowerGroundY - 38;
        const QRectF spray =
            facingRight ? QRectF(9, sprayTop, 20, 22) : QRectF(kTileWidth - 29, sprayTop, 20, 22);
        drawClippings(p, spray, 9, rng);
        const QPointF ground = mowerGround(facingRight);
        drawSoftShadow(p, ground + QPointF(facingRight ? -2 : 2, 0), 32, 6,
                       palette::kMowerSoftShadow);
        MowerPose pose;
        pose.ground = ground;
        pose.scale = kMowerScale;
        pose.facingRight = facingRight;
        pose.wheelTurn = 20;
        pose.shadow = false;
        drawMower(p, pose);
    }
    clearEdges(image);
    return image;
}

QImage drawPartyMowerTile(int scale) {
    QImage image = newTile(scale);
    QPainter p(&image);
    prepare(p);
    Rng rng(303);
    drawConfetti(p, QRectF(6, 4, kTileWidth - 12, kTileHeight - 10), 26, rng, 0.9);
    // Streamers trailing behind the mower.
    const QColor streamerColors[] = {palette::kPartyPink, palette::kPartyBlue,
                                     palette::kPartyYellow};
    for (int i = 0; i < 3; ++i) {
        QPainterPath streamer;
        const double y = 26 + i * 9;
        streamer.moveTo(58, y);
        streamer.cubicTo(66, y - 7, 70, y + 7, 79, y - 1);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(streamerColors[i], 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(streamer);
    }
    QImage mower = layerLike(image);
    {
        QPainter m(&mower);
        prepare(m);
        MowerPose pose;
        // From the horn's curl at the front to the grip of the handle at the back, rim and all,
        // the whole mower stands inside the tile.
        pose.ground = QPointF(37, 66);
        pose.scale = 0.74;
        pose.facingRight = false;
        pose.mood = Mood::Party;
        pose.partyHat = true;
        pose.partyHorn = true;
        pose.shadow = false;
        pose.tilt = 4;
        drawMower(m, pose);
    }
    drawWithRim(p, mower, 1.4);
    drawTwinkle(p, QPointF(12, 12), 5, palette::kTwinkleGold);
    drawTwinkle(p, QPointF(70, 10), 4, palette::kWhite);
    return image;
}

QImage drawBang(int frame, int scale) {
    QImage image = newClearTile(scale);
    {
        QPainter p(&image);
        prepare(p);
        const QRectF all(0, 0, kTileWidth, kTileHeight);
        // The middle of the part of the tile that shows in full, 6 to 77 across and 6 to 69
        // down: the explosion stays inside it, a little wider than high.
        const QPointF centre(41.5, 37.5);
        const QTransform squat = QTransform::fromTranslate(centre.x(), centre.y())
                                     .scale(1, 0.88)
                                     .translate(-centre.x(), -centre.y());
        Rng rng(static_cast<std::uint32_t>(500 + frame));

        if (frame == 1) {
            // The flash: a white-hot burst with the bang written across it.
            QRadialGradient glow(centre, 34);
            glow.setColorAt(0, palette::kFlashCore);
            glow.setColorAt(0.6, palette::kFlashGlow);
            glow.setColorAt(1, palette::kFlashEdge);
            p.fillRect(all, glow);
            inked(p, squat.map(starburst(centre, 20, 35, 13, -8, rng)), palette::kBurstOrange, 2.2);
            inked(p, squat.map(starburst(centre, 15, 27, 11, 5, rng)), palette::kBurstYellow, 1.8);
            inked(p, squat.map(starburst(centre, 9, 17, 9, 0, rng)), palette::kBurstWhite, 0);
            const Lettering type{1.45, 2.4, 0.6};
            LetterLook look{palette::kBangTop, palette::kShoutBottom, 1.3, {1.5, 1.5}};
            look.rim = 1.2;
            p.save();
            p.translate(centre);
            p.rotate(-10);
            drawTextCentred(p, u"BANG!", QPointF(0, 0), type, look);
            p.restore();
        } else if (frame == 2) {
            // The fireball, with the mower coming apart.
            drawSoftShadow(p, centre + QPointF(0, 21), 34, 10, palette::kScorch);
            inked(p, squat.map(puffCloud(centre, 35, 34, 9, rng)), palette::kFireRed, 2.2);
            inked(p, squat.map(puffCloud(centre + QPointF(0, 2), 26, 25, 8, rng)),
                  palette::kFireOrange, 0);
            inked(p, squat.map(puffCloud(centre + QPointF(0, 4), 15, 14, 7, rng)),
                  palette::kFireYellow, 0);
            drawWheel(p, QPointF(15, 15), 7, 30);
            drawHandlePiece(p, QPointF(64, 14), 20, -35);
            drawBolt(p, QPointF(71, 40), 3.2, 20);
            drawSpring(p, QPointF(14, 51), 5, 60);
            p.setPen(Qt::NoPen);
            for (int i = 0; i < 8; ++i) {
                p.setBrush(i % 2 ? palette::kTwinkleGold : palette::kSparkOrange);
                const double a = i * 0.8 + 0.3;
                p.drawEllipse(centre + QPointF(std::cos(a) * 33, std::sin(a) * 25), 1.8, 1.8);
            }
        } else {
            // The smoke: a scorched hole, a pall of smoke and the last pieces falling.
            const QPointF hollow = centre + QPointF(0, 20);
            QPainterPath crater;
            crater.addEllipse(hollow, 28, 8.5);
            inked(p, crater, palette::kCraterRim, 1.6);
            QPainterPath hole;
            hole.addEllipse(hollow + QPointF(0, 1), 19, 5);
            p.fillPath(hole, palette::kCraterHole);
            p.setPen(Qt::NoPen);
            for (int i = 0; i < 7; ++i) {
                p.setBrush(i % 2 ? palette::kEmberRed : palette::kEmberYellow);
                p.drawEllipse(hollow + QPointF(-15 + i * 5, (i % 3) - 1), 1.8, 1.4);
            }
            inked(p, puffCloud(centre + QPointF(-8, -8), 24, 17, 7, rng), palette::kSmokeDark, 2);
            inked(p, puffCloud(centre + QPointF(13, -15), 18, 13, 6, rng), palette::kSmokeMid, 2);
            inked(p, puffCloud(centre + QPointF(-2, -21), 13, 9, 6, rng), palette::kSmokeLight,
                  1.8);
            drawWheel(p, QPointF(68, 52), 7, 110);
            drawHandlePiece(p, QPointF(17, 53), 18, 70);
            drawBolt(p, QPointF(64, 21), 3, 80);
        }
    }
    clearEdges(image);
    return image;
}

QImage drawLetterTile(QChar letter, int scale) {
    palette::LetterPaint paint = palette::kLetterPaints[0];
    for (const palette::LetterPaint& candidate : palette::kLetterPaints) {
        if (QChar(candidate.letter) == letter) {
            paint = candidate;
        }
    }
    QImage image = newTile(scale);
    QPainter p(&image);
    prepare(p);
    // Inked like the logo of the title, with a white rim that keeps the ink readable on black.
    LetterLook look{paint.top, paint.bottom, 2.0, {3, 3}, paint.bottom.darker(260)};
    look.rim = 1.8;
    const QMarginsF reach = letteringReach(look);
    // Every letter has the same size and baseline, so that the word reads across the tiles:
    // the size that lets the tallest and the widest of them, rim and shadow included, fill
    // the room.
    const QRectF room = letterRoom();
    double footAtUnit = 0;
    double widestAtUnit = 0;
    for (const palette::LetterPaint& each : palette::kLetterPaints) {
        const QRectF box = letterShape(QChar(each.letter), 1).boundingRect();
        footAtUnit = std::max(footAtUnit, box.bottom());
        widestAtUnit = std::max(widestAtUnit, box.width());
    }
    const double unit = std::min((room.height() - reach.top() - reach.bottom()) / footAtUnit,
                                 (room.width() - reach.left() - reach.right()) / widestAtUnit);
    const QPainterPath shape = letterShape(letter, unit);
    // Centred across the room, and the word's height (from the top of the capitals at y 0 to
    // the foot of the descender) centred down it.
    const double spare = room.height() - reach.top() - reach.bottom() - footAtUnit * unit;
    const double dx =
        room.center().x() + (reach.left() - reach.right()) / 2 - shape.boundingRect().center().x();
    const double dy = room.top() + reach.top() + spare / 2;
    drawLettering(p, shape.translated(dx, dy), look);
    return image;
}

}  // namespace art
