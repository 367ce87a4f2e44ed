// The window pictures: the title animation and the victory pictures.
//
// The title tells a short story: a quiet garden, the mower rolls in and mows, a rock in the grass
// wakes up, the mower hits it and blows up, lands sooty and dazed (a one-second beat), the logo
// crashes down, and the mower gets up again, bandaged and furious, ready for the first game.
#include <QLinearGradient>
#include <QRadialGradient>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/pictures.h"
#include "art/style.h"

namespace art {

namespace {

constexpr double kHorizon = 200;  // where the lawn meets the fence
constexpr double kGroundY = 330;  // where the mower and the rock stand in the title
constexpr double kRockX = 318;
constexpr double kSceneMowerScale = 1.45;
constexpr int kFinalTitle = 24;

const QRectF kWindowRect(0, 0, kWindowWidth, kWindowHeight);

void drawSky(QPainter& p, const QColor& top, const QColor& bottom, double horizon) {
    const QRectF sky(0, 0, kWindowWidth, horizon + 2);
    p.fillRect(sky, verticalGradient(sky, top, bottom));
}

void drawSun(QPainter& p, QPointF centre, double radius, double turn, bool face) {
    p.save();
    p.translate(centre);
    p.rotate(turn);
    QPainterPath rays;
    for (int i = 0; i < 12; ++i) {
        const double a = i * std::numbers::pi / 6;
        QPainterPath ray;
        ray.moveTo(std::cos(a - 0.12) * radius * 1.15, std::sin(a - 0.12) * radius * 1.15);
        ray.lineTo(std::cos(a) * radius * 1.65, std::sin(a) * radius * 1.65);
        ray.lineTo(std::cos(a + 0.12) * radius * 1.15, std::sin(a + 0.12) * radius * 1.15);
        ray.closeSubpath();
        rays.addPath(ray);
    }
    inked(p, rays, QColor(255, 200, 40), 2);
    p.restore();
    QPainterPath disc;
    disc.addEllipse(centre, radius, radius);
    inked(p, disc,
          verticalGradient(disc.boundingRect(), QColor(255, 250, 140), QColor(255, 190, 30)), 2.4);
    if (face) {
        p.setPen(QPen(inkColor(), 2.4, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        for (double dx : {-radius * 0.33, radius * 0.33}) {
            QPainterPath eye;
            eye.moveTo(centre + QPointF(dx - 4, -radius * 0.15));
            eye.quadTo(centre + QPointF(dx, -radius * 0.45),
                       centre + QPointF(dx + 4, -radius * 0.15));
            p.drawPath(eye);
        }
        QPainterPath smile;
        smile.moveTo(centre + QPointF(-radius * 0.4, radius * 0.2));
        smile.quadTo(centre + QPointF(0, radius * 0.65),
                     centre + QPointF(radius * 0.4, radius * 0.2));
        p.drawPath(smile);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 130, 90, 150));
        p.drawEllipse(centre + QPointF(-radius * 0.58, radius * 0.2), 4, 3);
        p.drawEllipse(centre + QPointF(radius * 0.58, radius * 0.2), 4, 3);
    }
}

void drawClouds(QPainter& p, double drift, std::uint32_t seed) {
    Rng rng(seed);
    const QPointF places[] = {{60, 60}, {250, 40}, {390, 110}, {150, 130}};
    for (const QPointF& place : places) {
        const double w = rng.uniform(34, 50);
        double x = place.x() + drift;
        x = std::fmod(x + 80, kWindowWidth + 160) - 80;
        inked(p, puffCloud(QPointF(x, place.y()), w, w * 0.45, 7, rng), QColor(255, 255, 255), 2.2);
    }
}

void drawHillsAndFence(QPainter& p, const QColor& hill, const QColor& wood) {
    QPainterPath hills;
    hills.addEllipse(QPointF(90, kHorizon + 30), 190, 70);
    hills.addEllipse(QPointF(360, kHorizon + 40), 170, 80);
    inked(p, hills.simplified(), hill, 2.4);
    // A picket fence along the end of the lawn.
    QPainterPath fence;
    fence.setFillRule(Qt::WindingFill);
    for (double x = 4; x < kWindowWidth; x += 22) {
        QPainterPath picket;
        picket.moveTo(x, kHorizon + 4);
        picket.lineTo(x, kHorizon - 38);
        picket.lineTo(x + 7, kHorizon - 46);
        picket.lineTo(x + 14, kHorizon - 38);
        picket.lineTo(x + 14, kHorizon + 4);
        picket.closeSubpath();
        fence.addPath(picket);
    }
    fence.addRect(QRectF(0, kHorizon - 30, kWindowWidth, 7));
    fence.addRect(QRectF(0, kHorizon - 12, kWindowWidth, 7));
    inked(p, fence.simplified(), wood, 2.2);
}

void drawLawnGround(QPainter& p, double mowedTo) {
    const QRectF lawn(0, kHorizon, kWindowWidth, kWindowHeight - kHorizon);
    paintGrass(p, lawn, Grass::Wild);
    p.fillRect(QRectF(0, kHorizon, kWindowWidth, 3), QColor(30, 90, 30));
    if (mowedTo > 0) {
        const QRectF strip(-30, kGroundY - 46, mowedTo + 30, 58);
        QPainterPath band;
        band.addRoundedRect(strip, 22, 22);
        p.save();
        p.setClipPath(band);
        paintGrass(p, strip, Grass::Mowed);
        p.restore();
    }
}

// A speech bubble with its tail pointing at `speaker`.
void drawBubble(QPainter& p, const QRectF& box, QPointF speaker, QStringView text, double unit) {
    QPainterPath bubble;
    bubble.addRoundedRect(box, 16, 16);
    QPainterPath tail;
    const QPointF base = box.center() + QPointF(0, box.height() / 2 - 4);
    tail.moveTo(base + QPointF(-10, 0));
    tail.lineTo(speaker);
    tail.lineTo(base + QPointF(10, 0));
    tail.closeSubpath();
    bubble.addPath(tail);
    bubble.setFillRule(Qt::WindingFill);
    inked(p, bubble.simplified(), Qt::white, 2.6);
    const Lettering type{unit, 2.2, 1.0};
    const QPainterPath shape = letteringShape(text, type);
    p.fillPath(shape.translated(box.center() - shape.boundingRect().center()), inkColor());
}

// Stars and birdies circling a dazed head.
void drawDizzy(QPainter& p, QPointF centre, double turn) {
    for (int i = 0; i < 4; ++i) {
        const double a = turn + i * std::numbers::pi / 2;
        const QPointF c = centre + QPointF(std::cos(a) * 34, std::sin(a) * 9);
        QPainterPath star;
        for (int k = 0; k < 10; ++k) {
            const double b = -std::numbers::pi / 2 + k * std::numbers::pi / 5;
            const double r = k % 2 == 0 ? 7.5 : 3.2;
            const QPointF pt = c + QPointF(std::cos(b) * r, std::sin(b) * r);
            k == 0 ? star.moveTo(pt) : star.lineTo(pt);
        }
        star.closeSubpath();
        inked(p, star, QColor(255, 230, 40), 1.6);
    }
}

void drawSmokeWisps(QPainter& p, QPointF from, int count, Rng& rng) {
    for (int i = 0; i < count; ++i) {
        const QPointF c = from + QPointF(rng.uniform(-30, 30), -i * 22 - rng.uniform(0, 8));
        const double r = 10 + i * 3;
        inked(p, puffCloud(c, r, r * 0.8, 6, rng), QColor(150, 146, 158, 220), 1.8);
    }
}

// The logo: TURF in fresh green, WRATH in flames, each letter tilted a little.
void drawLogo(QPainter& p, QPointF centre, double size, double squash) {
    const QString word = QStringLiteral("TURFWRATH");
    const Lettering type{size, 2.7, 0.9};
    const double width = letteringWidth(word, type);
    double x = centre.x() - width / 2;
    const double tilts[] = {-6, 3, -3, 5, -4, 4, -5, 3, 6};
    const double lifts[] = {4, -2, 3, -3, 2, -4, 1, -2, 3};
    for (int i = 0; i < word.size(); ++i) {
        const QString letter = word.mid(i, 1);
        const QPainterPath shape = letteringShape(letter, type);
        const double w = letteringWidth(letter, type);
        const bool turf = i < 4;
        LetterLook look{turf ? QColor(200, 255, 110) : QColor(255, 236, 80),
                        turf ? QColor(40, 170, 40) : QColor(240, 60, 20),
                        3.0,
                        {4, 5},
                        QColor(30, 22, 38, 200)};
        look.rim = 3;
        p.save();
        p.translate(x + w / 2, centre.y() + lifts[i] * size / 4);
        p.scale(1, squash);
        p.rotate(tilts[i]);
        drawLettering(p, shape.translated(-shape.boundingRect().center()), look);
        p.restore();
        x += w + type.tracking * size;
    }
}

void drawSubtitle(QPainter& p, QStringView text, QPointF centre) {
    const Lettering type{1.7, 2.3, 1.0};
    LetterLook look{QColor(255, 255, 255), QColor(210, 220, 255), 2.0, {2, 2}};
    drawTextCentred(p, text, centre, type, look);
}

// The wooden sign that tells how to start.
void drawStartSign(QPainter& p) {
    const QRectF board(52, 360, 321, 62);
    QPainterPath posts;
    posts.addRect(QRectF(92, 400, 12, 40));
    posts.addRect(QRectF(321, 400, 12, 40));
    inked(p, posts, QColor(120, 76, 40), 2.2);
    QPainterPath plank;
    plank.addRoundedRect(board, 10, 10);
    inked(p, plank, verticalGradient(board, QColor(236, 186, 110), QColor(196, 134, 70)), 3);
    p.setPen(QPen(QColor(160, 100, 50), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(66, 392), QPointF(130, 391));
    p.drawLine(QPointF(300, 410), QPointF(360, 411));
    for (const QPointF& nail :
         {QPointF(64, 372), QPointF(361, 372), QPointF(64, 410), QPointF(361, 410)}) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 60, 40));
        p.drawEllipse(nail, 2.2, 2.2);
    }
    const Lettering small{1.25, 2.2, 0.9};
    const QPainterPath start = letteringShape(u"TO START, CHOOSE", small);
    p.fillPath(start.translated(QPointF(212.5, 375) - start.boundingRect().center()),
               QColor(110, 60, 30));
    const Lettering big{2.0, 2.4, 1.1};
    LetterLook look{
        QColor(255, 255, 255), QColor(255, 230, 150), 2.2, {2, 2}, QColor(110, 60, 30, 160)};
    drawTextCentred(p, u"GAME > NEW GAME", QPointF(212.5, 401), big, look);
}

// A comic "KA-BOOM" flash over the whole picture.
void drawFlash(QPainter& p, QPointF centre, Rng& rng) {
    QRadialGradient glow(centre, 320);
    glow.setColorAt(0, QColor(255, 255, 240, 255));
    glow.setColorAt(0.5, QColor(255, 250, 180, 220));
    glow.setColorAt(1, QColor(255, 230, 120, 150));
    p.fillRect(kWindowRect, glow);
    inked(p, starburst(centre, 90, 190, 16, 4, rng), QColor(255, 140, 20), 3.5);
    inked(p, starburst(centre, 70, 140, 14, -6, rng), QColor(255, 230, 50), 3);
    inked(p, starburst(centre, 40, 80, 12, 10, rng), QColor(255, 255, 230), 0);
    p.save();
    p.translate(212.5, 200);
    p.rotate(-8);
    LetterLook look{QColor(255, 90, 60), QColor(200, 10, 30), 3, {4, 4}};
    look.rim = 3;
    drawTextCentred(p, u"KA-BOOM!", QPointF(), Lettering{4.0, 2.8, 1.0}, look);
    p.restore();
}

void drawFireball(QPainter& p, QPointF centre, double size, Rng& rng) {
    inked(p, puffCloud(centre, size, size * 0.9, 11, rng), QColor(220, 40, 20), 3.5);
    inked(p, puffCloud(centre + QPointF(0, 6), size * 0.74, size * 0.66, 9, rng),
          QColor(255, 130, 20), 0);
    inked(p, puffCloud(centre + QPointF(0, 10), size * 0.44, size * 0.4, 8, rng),
          QColor(255, 232, 70), 0);
}

void drawTitleScene(QPainter& p, int frame) {
    Rng rng(static_cast<std::uint32_t>(1000 + frame));
    drawSky(p, QColor(70, 160, 255), QColor(190, 232, 255), kHorizon);
    drawSun(p, QPointF(360, 56), 30, frame * 4.0, true);
    drawClouds(p, frame * 3.0, 77);
    drawHillsAndFence(p, QColor(80, 180, 70), QColor(255, 255, 250));

    // Before the bang the mower advances 37 pixels a frame.
    const bool driving = frame >= 2 && frame <= 9;
    const double mowerX = -40 + (std::min(frame, 9) - 2) * 37.0;
    const QPointF impact(kRockX - 30, kGroundY - 30);
    drawLawnGround(p, frame >= 2 ? std::min(frame, 9) == frame ? mowerX - 20 : 188 : 0);

    // The crater, once the rock has gone off.
    if (frame >= 12) {
        QPainterPath crater;
        crater.addEllipse(QPointF(kRockX - 60, kGroundY + 2), 70, 16);
        inked(p, crater, QColor(60, 44, 30), 2.4);
        QPainterPath hole;
        hole.addEllipse(QPointF(kRockX - 60, kGroundY + 4), 52, 10);
        p.fillPath(hole, QColor(24, 18, 14));
    }

    // The rock: asleep, then watching, then grinning.
    const double awake = frame < 6 ? 0 : frame == 6 ? 0.25 : frame == 7 ? 0.6 : 1;
    if (frame < 10 || frame >= 14) {
        drawRock(p, QPointF(kRockX + (frame >= 14 ? 40 : 0), kGroundY), 1.4, awake, frame >= 8);
    }

    MowerPose pose;
    pose.scale = kSceneMowerScale;
    pose.wheelTurn = frame * 50.0;
    if (driving) {
        pose.ground = QPointF(mowerX, kGroundY);
        Rng clip(static_cast<std::uint32_t>(frame));
        for (int i = 0; i < 10; ++i) {
            const QPointF c(mowerX - 50 - clip.uniform(0, 40), kGroundY - clip.uniform(20, 70));
            p.save();
            p.translate(c);
            p.rotate(clip.uniform(0, 180));
            QPainterPath bit;
            bit.addRoundedRect(QRectF(-3.5, -1.2, 7, 2.4), 1.2, 1.2);
            inked(p, bit, QColor(150, 226, 80), 0.9);
            p.restore();
        }
        if (frame == 9) {
            pose.mood = Mood::Dazed;
            pose.tilt = 8;
        }
        drawMower(p, pose);
        if (frame == 9) {
            inked(p, starburst(impact, 16, 38, 10, 0, rng), QColor(255, 240, 80), 2.4);
            drawBubble(p, QRectF(170, 226, 120, 40), QPointF(222, 280), u"CLONK!", 2.0);
        }
        if (frame == 8) {
            drawBubble(p, QRectF(262, 226, 104, 40), QPointF(318, 300), u"HEH.", 2.0);
        }
        return;
    }
    if (frame == 1) {
        drawBubble(p, QRectF(30, 230, 190, 40), QPointF(60, 300), u"AH, PEACE.", 1.8);
        return;
    }
    if (frame == 10) {
        drawFlash(p, impact, rng);
        return;
    }
    if (frame == 11) {
        drawFireball(p, impact, 130, rng);
        drawWheel(p, QPointF(90, 120), 16, 40);
        drawHandlePiece(p, QPointF(330, 100), 50, -40);
        drawBolt(p, QPointF(380, 200), 6, 20);
        drawSpring(p, QPointF(60, 230), 11, 50);
        return;
    }
    if (frame <= 14) {
        // Up, over and down again, in a cloud of smoke.
        const QPointF flight[] = {{220, 170}, {170, 90}, {130, 200}};
        const double tilts[] = {70, 180, 300};
        const int k = frame - 12;
        if (frame == 12) {
            drawFireball(p, impact + QPointF(0, 20), 80, rng);
        }
        drawSmokeWisps(p, impact + QPointF(0, 10), 4 - k, rng);
        pose.ground = flight[k];
        pose.tilt = tilts[k];
        pose.sooty = true;
        pose.shadow = false;
        pose.mood = Mood::Dazed;
        pose.bag = k == 0;
        drawMower(p, pose);
        drawWheel(p, QPointF(300 + k * 30, 140 + k * 60), 14, k * 90.0);
        drawBolt(p, QPointF(60 + k * 10, 60 + k * 70), 5, k * 70.0);
        return;
    }

    // Frame 15 on: the mower has landed in the crater, sooty and dazed.
    const bool upAgain = frame >= 21;
    pose.ground = QPointF(kRockX - 62, kGroundY + 2);
    pose.sooty = true;
    pose.bag = false;
    pose.brokenHandle = !upAgain;
    pose.bandage = upAgain;
    pose.mood = frame >= 22 ? Mood::Angry : upAgain ? Mood::Determined : Mood::Dazed;
    pose.tilt = upAgain ? 0 : -12;
    Rng smoke(15);
    if (frame < 21) {
        drawSmokeWisps(p, pose.ground + QPointF(-20, -70), 2, smoke);
    }
    drawMower(p, pose);
    if (!upAgain) {
        drawDizzy(p, pose.ground + QPointF(-6, -92), frame * 0.7);
    }
    drawWheel(p, QPointF(60, kGroundY + 10), 14, 30);
    if (frame == 15) {
        drawBubble(p, QRectF(110, 222, 116, 40), QPointF(200, 268), u"OUCH.", 2.0);
    }
    if (frame >= 22) {
        // Steam of pure wrath.
        Rng steam(22);
        for (int i = 0; i < 3; ++i) {
            inked(p,
                  puffCloud(pose.ground + QPointF(-40 - i * 16, -100 - i * 22), 12 + i * 3,
                            9 + i * 2, 6, steam),
                  QColor(255, 255, 255), 2);
        }
        drawBubble(p, QRectF(20, 228, 120, 40), QPointF(160, 280), u"GRRR!", 2.0);
    }
}

}  // namespace

QImage drawTitleFrame(int frame, int scale) {
    QImage image = newWindow(scale);
    QPainter p(&image);
    prepare(p);
    const int storyFrame = std::min(frame, 23);
    drawTitleScene(p, storyFrame);

    // The logo drops in from frame 16 and bounces.
    if (frame >= 16) {
        const double drops[] = {-85, -40, 10, 4, 0, 0, 0, 0};
        const double squashes[] = {1.1, 1.05, 0.82, 0.94, 1.0, 1.0, 1.0, 1.0};
        const int k = std::min(frame - 16, 7);
        if (frame == 18) {
            Rng dust(18);
            for (int i = 0; i < 6; ++i) {
                inked(p, puffCloud(QPointF(40 + i * 70, 120), 24, 14, 6, dust),
                      QColor(255, 255, 255, 230), 2);
            }
        }
        drawLogo(p, QPointF(212.5, 72 + drops[k]), 3.85, squashes[k]);
    }
    const QString subtitle = QStringLiteral("THE LAWN STRIKES BACK!");
    const int shown[] = {0, 0, 0, 0, 3, 8, 16, 22, 22};
    const int words = frame >= 16 ? shown[std::min(frame - 16, 8)] : 0;
    if (words > 0) {
        drawSubtitle(p, subtitle.left(words), QPointF(212.5, 138));
    }
    if (frame == kFinalTitle) {
        drawStartSign(p);
    }
    return image;
}

QImage drawEnd(int picture, int scale) {
    QImage image = newWindow(scale);
    QPainter p(&image);
    prepare(p);
    Rng rng(static_cast<std::uint32_t>(2000 + picture));
    if (picture == 1) {
        // The lawn is mowed: perfect stripes, a jubilant mower and confetti.
        drawSky(p, QColor(70, 160, 255), QColor(190, 232, 255), kHorizon);
        drawSun(p, QPointF(60, 60), 32, 0, true);
        drawHillsAndFence(p, QColor(80, 180, 70), QColor(255, 255, 250));
        const QRectF lawn(0, kHorizon, kWindowWidth, kWindowHeight - kHorizon);
        paintGrass(p, lawn, Grass::Mowed);
        for (double y = kHorizon; y < kWindowHeight; y += 48) {
            p.fillRect(QRectF(0, y, kWindowWidth, 24), QColor(40, 120, 30, 50));
        }
        p.fillRect(QRectF(0, kHorizon, kWindowWidth, 3), QColor(30, 90, 30));
        MowerPose pose;
        pose.ground = QPointF(230, 320);
        pose.scale = 2.2;
        pose.mood = Mood::Happy;
        pose.tilt = 12;
        pose.shadow = false;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 40, 0, 80));
        p.drawEllipse(QPointF(225, 372), 80, 10);
        drawMower(p, pose);
        drawConfetti(p, QRectF(0, 0, kWindowWidth, kWindowHeight), 90, rng, 2.0);
        LetterLook look{QColor(255, 250, 120), QColor(255, 150, 20), 3, {4, 4}};
        look.rim = 3;
        drawTextCentred(p, u"LAWN MOWED!", QPointF(212.5, 145), Lettering{3.2, 2.7, 1.0}, look);
        drawBubble(p, QRectF(250, 384, 160, 40), QPointF(260, 300), u"WHEEE!", 2.0);
        return image;
    }
    if (picture == 2) {
        // Night of fireworks: the mower on the winner's podium, the rocks below it.
        drawSky(p, QColor(20, 16, 60), QColor(70, 40, 120), kWindowHeight);
        const QColor bursts[] = {{255, 80, 160}, {80, 220, 255}, {255, 230, 60}, {140, 255, 90}};
        const QPointF places[] = {{80, 70}, {330, 60}, {210, 40}, {370, 170}, {50, 190}};
        for (int i = 0; i < 5; ++i) {
            const QColor c = bursts[i % 4];
            p.setPen(QPen(c, 3, Qt::SolidLine, Qt::RoundCap));
            for (int k = 0; k < 14; ++k) {
                const double a = k * std::numbers::pi / 7;
                p.drawLine(places[i] + QPointF(std::cos(a), std::sin(a)) * 12,
                           places[i] + QPointF(std::cos(a), std::sin(a)) * 34);
            }
            drawTwinkle(p, places[i], 8, QColor(255, 255, 255));
        }
        for (int i = 0; i < 40; ++i) {
            drawTwinkle(p, QPointF(rng.uniform(0, kWindowWidth), rng.uniform(0, 260)),
                        rng.uniform(1.5, 3.5), QColor(255, 255, 220));
        }
        paintGrass(p, QRectF(0, 360, kWindowWidth, 75), Grass::Mowed);
        p.fillRect(QRectF(0, 360, kWindowWidth, kWindowHeight - 360), QColor(10, 10, 60, 90));
        struct Step {
            QRectF box;
            QColor color;
            QString number;
        };
        const Step steps[] = {{QRectF(150, 270, 125, 100), QColor(255, 210, 40), "1"},
                              {QRectF(30, 310, 120, 60), QColor(200, 206, 220), "2"},
                              {QRectF(275, 325, 120, 45), QColor(220, 140, 70), "3"}};
        for (const Step& s : steps) {
            QPainterPath block;
            block.addRoundedRect(s.box, 6, 6);
            inked(p, block, verticalGradient(s.box, s.color.lighter(130), s.color), 3);
            const QPainterPath digit = letteringShape(s.number, Lettering{2.4, 2.6, 1});
            p.fillPath(
                digit.translated(s.box.center() + QPointF(0, -2) - digit.boundingRect().center()),
                inkColor());
        }
        drawRock(p, QPointF(90, 310), 1.6, 0.5, false);
        drawRock(p, QPointF(335, 325), 1.5, 0.4, false);
        MowerPose pose;
        pose.ground = QPointF(222, 270);
        pose.scale = 1.45;
        pose.mood = Mood::Cool;
        pose.shadow = false;
        drawMower(p, pose);
        // The trophy.
        QPainterPath cup;
        cup.moveTo(-16, -30);
        cup.lineTo(16, -30);
        cup.quadTo(16, -6, 0, -4);
        cup.quadTo(-16, -6, -16, -30);
        cup.addRect(QRectF(-3, -6, 6, 10));
        cup.addRoundedRect(QRectF(-11, 3, 22, 7), 2, 2);
        cup.setFillRule(Qt::WindingFill);
        p.save();
        p.translate(240, 150);
        p.scale(1.3, 1.3);
        inked(
            p, cup.simplified(),
            verticalGradient(QRectF(-16, -30, 32, 40), QColor(255, 250, 150), QColor(230, 160, 20)),
            2.4);
        p.restore();
        drawTwinkle(p, QPointF(262, 112), 8, Qt::white);
        LetterLook look{QColor(255, 250, 120), QColor(255, 150, 20), 3, {3, 3}};
        look.rim = 2;
        drawTextCentred(p, u"CHAMPION", QPointF(212.5, 48), Lettering{3.4, 2.7, 1.0}, look);
        drawTextCentred(p, u"OF THE TURF!", QPointF(212.5, 100), Lettering{2.4, 2.5, 1.0}, look);
        drawBubble(p, QRectF(20, 210, 110, 40), QPointF(80, 285), u"SOB!", 2.0);
        return image;
    }
    // Riding off into the sunset, with the end written in the sky.
    drawSky(p, QColor(90, 40, 130), QColor(255, 150, 70), 260);
    drawSun(p, QPointF(212.5, 262), 70, 8, false);
    QPainterPath hills;
    hills.addEllipse(QPointF(60, 300), 200, 60);
    hills.addEllipse(QPointF(380, 300), 180, 70);
    inked(p, hills.simplified(), QColor(60, 40, 90), 2.4);
    const QRectF lawn(0, 260, kWindowWidth, kWindowHeight - 260);
    paintGrass(p, lawn, Grass::Mowed);
    p.fillRect(lawn, verticalGradient(lawn, QColor(255, 120, 60, 130), QColor(80, 20, 80, 110)));
    // The mowed path leads to the sun.
    QPainterPath path;
    path.moveTo(160, kWindowHeight);
    path.lineTo(205, 262);
    path.lineTo(220, 262);
    path.lineTo(300, kWindowHeight);
    path.closeSubpath();
    p.fillPath(path, QColor(255, 200, 120, 70));
    MowerPose pose;
    pose.ground = QPointF(232, 300);
    pose.scale = 0.7;
    pose.mood = Mood::Happy;
    pose.shadow = false;
    pose.bandage = true;
    drawMower(p, pose);
    LetterLook look{QColor(255, 250, 160), QColor(255, 120, 40), 3, {4, 4}};
    look.rim = 3;
    drawTextCentred(p, u"THE END", QPointF(212.5, 90), Lettering{5.0, 2.8, 1.2}, look);
    drawRock(p, QPointF(360, 420), 2.2, 0.45, false);
    drawBubble(p, QRectF(250, 320, 110, 40), QPointF(340, 380), u"...OR IS IT?", 1.2);
    return image;
}

}  // namespace art
