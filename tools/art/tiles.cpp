// The lawn and the pictures of the tiles: the mowers, the explosion and the letters.
#include <QLinearGradient>
#include <QRadialGradient>
#include <QTransform>
#include <cmath>
#include <numbers>

#include "art/pictures.h"
#include "art/style.h"

namespace art {

namespace {

// Where the mower stands on its tile, facing right; the left-facing mower is its mirror image.
constexpr double kMowerScale = 0.9;
constexpr double kMowerGroundY = 75;
constexpr double kMowerGroundX = 51;

QPointF mowerGround(bool facingRight) {
    return {facingRight ? kMowerGroundX : kTileWidth - kMowerGroundX, kMowerGroundY};
}

// A garden bed of soil and flowers along one edge of the lawn.
void drawFlowerBed(QPainter& p, const QRectF& bed, bool alongRight, Rng& rng) {
    p.fillRect(bed, verticalGradient(bed, QColor(132, 84, 46), QColor(104, 64, 36)));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < static_cast<int>(bed.width() * bed.height() / 30); ++i) {
        p.setBrush(rng.below(2) ? QColor(84, 50, 28) : QColor(158, 110, 66));
        p.drawEllipse(
            QPointF(rng.uniform(bed.left(), bed.right()), rng.uniform(bed.top(), bed.bottom())),
            rng.uniform(0.8, 2.0), rng.uniform(0.6, 1.4));
    }
    // Flowers, spaced along the bed.
    const double length = alongRight ? bed.height() : bed.width();
    const QColor petals[] = {{255, 70, 70},   {255, 220, 40},  {255, 255, 255},
                             {200, 110, 255}, {255, 140, 200}, {255, 150, 40}};
    for (double s = 6 + rng.uniform(0, 4); s < length - 4; s += rng.uniform(13, 19)) {
        const QPointF head =
            alongRight ? QPointF(bed.left() + bed.width() * rng.uniform(0.45, 0.7), bed.top() + s)
                       : QPointF(bed.left() + s, bed.top() + bed.height() * rng.uniform(0.3, 0.5));
        const QPointF root = head + QPointF(alongRight ? 0 : rng.uniform(-2, 2), 9);
        p.setPen(QPen(QColor(30, 110, 30), 2.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(root, head);
        QPainterPath leaf;
        leaf.moveTo(root);
        leaf.quadTo(root + QPointF(6, -2), root + QPointF(7, -7));
        leaf.quadTo(root + QPointF(1, -5), root);
        inked(p, leaf, QColor(60, 170, 50), 1.0);
        const QColor color = petals[rng.below(6)];
        for (int k = 0; k < 5; ++k) {
            const double a = k * 2 * std::numbers::pi / 5;
            QPainterPath petal;
            petal.addEllipse(head + QPointF(std::cos(a), std::sin(a)) * 3.0, 2.6, 2.6);
            inked(p, petal, color, 0.9);
        }
        QPainterPath heart;
        heart.addEllipse(head, 2.0, 2.0);
        inked(p, heart, QColor(255, 200, 30), 0.8);
    }
}

// Stones edging the lawn, from `from` to `to`.
void drawEdging(QPainter& p, QPointF from, QPointF to, Rng& rng) {
    const QPointF step = to - from;
    const double length = std::hypot(step.x(), step.y());
    for (double s = 0; s < length; s += 9) {
        const QPointF c = from + step * (s / length);
        QPainterPath stone;
        stone.addRoundedRect(QRectF(c.x() - 4.5, c.y() - 3.5, 9, 7), 3, 3);
        inked(p, stone,
              verticalGradient(stone.boundingRect(), QColor(214, 208, 200),
                               QColor(150 + rng.below(20), 140, 136)),
              1.2);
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
        inked(p, bit, rng.below(2) ? QColor(150, 226, 80) : QColor(90, 180, 50), 0.7);
        p.restore();
    }
}

}  // namespace

QImage drawLawn(int scale) {
    QImage image = newWindow(scale);
    QPainter p(&image);
    prepare(p);
    paintGrass(p, QRectF(0, 0, kWindowWidth, kWindowHeight), Grass::Wild);
    Rng rng(4242);
    // The beds lie where no tile ever stands: from x = 403 and from y = 401 on.
    const QRectF right(410, 0, kWindowWidth - 410, 408);
    const QRectF bottom(0, 408, kWindowWidth, kWindowHeight - 408);
    drawFlowerBed(p, right, true, rng);
    drawFlowerBed(p, bottom, false, rng);
    drawEdging(p, QPointF(409, 3), QPointF(409, 405), rng);
    drawEdging(p, QPointF(4, 406.5), QPointF(kWindowWidth, 406.5), rng);
    return image;
}

QImage drawMowerTile(bool facingRight, int scale) {
    QImage image = newTile(scale);
    QPainter p(&image);
    prepare(p);
    const QRectF all(0, 0, kTileWidth, kTileHeight);
    paintGrass(p, all, Grass::Wild);

    // The freshly cut strip behind the mower, fading into the wild grass at the tile's edge
    // so that the tile melts into the lawn around it.
    QImage strip(image.size(), QImage::Format_ARGB32_Premultiplied);
    strip.setDevicePixelRatio(image.devicePixelRatio());
    strip.fill(Qt::transparent);
    {
        QPainter s(&strip);
        prepare(s);
        QPainterPath band;
        band.addRoundedRect(QRectF(-20, 52, kTileWidth + 40, 26), 12, 12);
        s.setClipPath(band);
        paintGrass(s, all, Grass::Mowed);
        s.setClipping(false);
        s.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        QLinearGradient fade(facingRight ? QPointF(2, 0) : QPointF(kTileWidth - 2, 0),
                             facingRight ? QPointF(34, 0) : QPointF(kTileWidth - 34, 0));
        fade.setColorAt(0, QColor(0, 0, 0, 0));
        fade.setColorAt(1, QColor(0, 0, 0, 255));
        s.fillRect(all, fade);
        // The strip ends under the mower, where the blades are cutting.
        QLinearGradient end(facingRight ? QPointF(50, 0) : QPointF(kTileWidth - 50, 0),
                            facingRight ? QPointF(62, 0) : QPointF(kTileWidth - 62, 0));
        end.setColorAt(0, QColor(0, 0, 0, 255));
        end.setColorAt(1, QColor(0, 0, 0, 0));
        s.fillRect(all, end);
    }
    p.drawImage(0, 0, strip);

    Rng rng(facingRight ? 11 : 12);
    const QRectF spray = facingRight ? QRectF(4, 34, 24, 26) : QRectF(kTileWidth - 28, 34, 24, 26);
    drawClippings(p, spray, 9, rng);

    MowerPose pose;
    pose.ground = mowerGround(facingRight);
    pose.scale = kMowerScale;
    pose.facingRight = facingRight;
    pose.wheelTurn = 20;
    drawMower(p, pose);
    return image;
}

QImage drawPartyMowerTile(int scale) {
    QImage image = newTile(scale);
    QPainter p(&image);
    prepare(p);
    Rng rng(303);
    drawConfetti(p, QRectF(6, 4, kTileWidth - 12, kTileHeight - 10), 26, rng, 0.9);
    // Streamers trailing behind the mower.
    const QColor streamerColors[] = {{255, 60, 170}, {60, 200, 255}, {255, 230, 40}};
    for (int i = 0; i < 3; ++i) {
        QPainterPath streamer;
        const double y = 26 + i * 9;
        streamer.moveTo(58, y);
        streamer.cubicTo(66, y - 7, 70, y + 7, 79, y - 1);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(streamerColors[i], 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(streamer);
    }
    MowerPose pose;
    pose.ground = mowerGround(false) + QPointF(5, 0);
    pose.scale = kMowerScale * 0.94;
    pose.facingRight = false;
    pose.mood = Mood::Party;
    pose.partyHat = true;
    pose.partyHorn = true;
    pose.shadow = false;
    pose.tilt = 4;
    drawMower(p, pose);
    drawTwinkle(p, QPointF(12, 12), 5, QColor(255, 240, 120));
    drawTwinkle(p, QPointF(70, 10), 4, QColor(255, 255, 255));
    return image;
}

QImage drawBang(int frame, int scale) {
    QImage image = newTile(scale);
    QPainter p(&image);
    prepare(p);
    const QRectF all(0, 0, kTileWidth, kTileHeight);
    paintGrass(p, all, Grass::Wild);
    const QPointF centre(41.5, 46);
    Rng rng(static_cast<std::uint32_t>(500 + frame));

    if (frame == 1) {
        // The flash: a white-hot burst with the bang written across it.
        QRadialGradient glow(centre, 40);
        glow.setColorAt(0, QColor(255, 255, 220, 255));
        glow.setColorAt(0.7, QColor(255, 240, 120, 160));
        glow.setColorAt(1, QColor(255, 240, 120, 0));
        p.fillRect(all, glow);
        inked(p, starburst(centre, 22, 42, 13, -8, rng), QColor(255, 150, 20), 2.2);
        inked(p, starburst(centre, 16, 31, 11, 5, rng), QColor(255, 236, 60), 1.8);
        inked(p, starburst(centre, 10, 19, 9, 0, rng), QColor(255, 255, 235), 0);
        Lettering type{1.55, 2.4, 0.6};
        LetterLook look{QColor(255, 80, 60), QColor(200, 10, 30), 1.3, {1.5, 1.5}};
        p.save();
        p.translate(centre);
        p.rotate(-10);
        drawTextCentred(p, u"BANG!", QPointF(0, 0), type, look);
        p.restore();
        return image;
    }

    if (frame == 2) {
        // The fireball, with the mower coming apart.
        QPainterPath scorch;
        scorch.addEllipse(centre + QPointF(0, 22), 36, 10);
        p.fillPath(scorch, QColor(40, 30, 20, 140));
        inked(p, puffCloud(centre, 38, 34, 9, rng), QColor(220, 40, 20), 2.2);
        inked(p, puffCloud(centre + QPointF(0, 2), 28, 25, 8, rng), QColor(255, 130, 20), 0);
        inked(p, puffCloud(centre + QPointF(0, 4), 16, 14, 7, rng), QColor(255, 230, 70), 0);
        drawWheel(p, QPointF(13, 14), 7.5, 30);
        drawHandlePiece(p, QPointF(66, 12), 22, -35);
        drawBolt(p, QPointF(72, 44), 3.2, 20);
        drawSpring(p, QPointF(12, 56), 5.5, 60);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 8; ++i) {
            p.setBrush(i % 2 ? QColor(255, 240, 120) : QColor(255, 140, 30));
            const double a = i * 0.8 + 0.3;
            p.drawEllipse(centre + QPointF(std::cos(a) * 36, std::sin(a) * 30), 1.8, 1.8);
        }
        return image;
    }

    // The smoke: a black crater, a pall of smoke and the last pieces falling.
    QPainterPath crater;
    crater.addEllipse(centre + QPointF(0, 20), 30, 10);
    inked(p, crater, QColor(46, 34, 26), 1.6);
    QPainterPath hole;
    hole.addEllipse(centre + QPointF(0, 21), 20, 6);
    p.fillPath(hole, QColor(18, 14, 12));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 7; ++i) {
        p.setBrush(i % 2 ? QColor(255, 90, 20) : QColor(255, 200, 40));
        p.drawEllipse(centre + QPointF(-15 + i * 5, 20 + (i % 3) - 1), 1.8, 1.4);
    }
    inked(p, puffCloud(centre + QPointF(-8, -14), 26, 20, 7, rng), QColor(96, 92, 104), 2);
    inked(p, puffCloud(centre + QPointF(14, -24), 20, 16, 6, rng), QColor(132, 128, 140), 2);
    inked(p, puffCloud(centre + QPointF(-2, -32), 14, 11, 6, rng), QColor(170, 166, 178), 1.8);
    drawWheel(p, QPointF(70, 60), 7.5, 110);
    drawHandlePiece(p, QPointF(16, 62), 20, 70);
    drawBolt(p, QPointF(64, 24), 3, 80);
    return image;
}

QImage drawLetterTile(QChar letter, int scale) {
    struct Paint {
        char letter;
        QColor top, bottom;
    };
    const Paint paints[] = {
        {'C', {255, 120, 110}, {220, 20, 40}},  {'o', {255, 190, 90}, {240, 110, 10}},
        {'n', {255, 250, 120}, {240, 190, 10}}, {'g', {150, 250, 110}, {40, 180, 40}},
        {'r', {140, 240, 255}, {10, 170, 230}}, {'a', {140, 170, 255}, {40, 80, 240}},
        {'t', {220, 150, 255}, {150, 50, 230}}, {'u', {255, 160, 220}, {240, 50, 150}},
        {'l', {220, 255, 120}, {130, 210, 20}}, {'i', {255, 220, 110}, {250, 150, 20}},
        {'s', {130, 255, 220}, {10, 200, 160}}, {'!', {255, 130, 120}, {230, 30, 50}},
    };
    Paint paint = paints[0];
    for (const Paint& candidate : paints) {
        if (QChar(candidate.letter) == letter) {
            paint = candidate;
        }
    }
    QImage image = newTile(scale);
    QPainter p(&image);
    prepare(p);
    // Wide, fat letters: the strokes are stretched sideways.
    const Lettering type{4.75, 2.5, 0};
    const QPainterPath shape =
        QTransform::fromScale(1.3, 1).map(letteringShape(QString(letter), type));
    // Every letter sits on the same baseline so that the word reads across the tiles.
    const double dx = kTileWidth / 2.0 - shape.boundingRect().center().x();
    LetterLook look{paint.top, paint.bottom, 2.2, {3, 3}, paint.bottom.darker(260)};
    look.outlineColor = QColor(255, 255, 255);
    drawLettering(p, shape.translated(dx, 4), look);
    return image;
}

}  // namespace art
