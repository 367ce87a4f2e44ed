// The title animation, title 01.bmp to title 23.bmp, and the title picture, title.bmp.
//
// The story, a quarter of a second a frame (title 15 stands for a second): a rock dozes in a
// quiet garden ("AH, PEACE.", frames 1 to 3) until a mower rolls in and mows towards it; the
// rock opens an eye and grins ("HEH.", 6 to 8); the mower runs into it ("CLONK!", 9 to 11) and
// the rock goes off ("KA-BOOM!", 12 to 14); the mower flies, lands sooty and dazed in the
// crater ("OUCH.", 15), the logo crashes down (16 to 20), and the mower gets up bandaged and
// furious ("GRRR!", 21 to 23). Every caption stays three frames or more. The title picture
// keeps the logo and its subtitle below the place of the difficulty box, and shows the mower
// cleaned up and ready for the lawn, and the rock no longer so sure: it serves as the game's
// poster both at the end of the animation and in the middle of the victory.
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "art/bursts.h"
#include "art/garden.h"
#include "art/grass.h"
#include "art/lettering.h"
#include "art/mower.h"
#include "art/palette.h"
#include "art/pictures.h"
#include "art/rock.h"
#include "art/scenery.h"
#include "art/style.h"

namespace art {

namespace {

constexpr int kTitlePicture = 24;  // title.bmp, after title 23.bmp

constexpr double kHorizon = 300;  // the foot of the fence
constexpr double kGround = 412;   // where the mower and the rock stand
constexpr double kRockX = 350;
constexpr double kMowerScale = 1.3;
constexpr double kImpactX = 288;  // the mower's place when it runs into the rock
constexpr double kCraterX = 282;  // and where it lands
const QPointF kImpact(326, 386);  // where mower and rock meet

// The logo at rest, and the ribbon with the subtitle under it: both below the difficulty box,
// which covers (120, 64) to (273, 201) when the first game is asked for.
const QPointF kLogoCentre(212.5, 246);
constexpr double kLogoSize = 3.85;
const QPointF kBannerCentre(212.5, 301);
constexpr QStringView kSubtitle = u"THE LAWN STRIKES BACK!";

// Where the mower's middle stands while it drives in, frames 3 to 8.
double drivingX(int frame) {
    return -30 + (frame - 3) * 54.0;
}

// How far the mowed strip reaches.
double mowedTo(int frame) {
    if (frame < 3) {
        return 0;
    }
    return frame <= 8 ? drivingX(frame) - 24 : kImpactX - 24;
}

// A round tree behind the fence at the left, framing the sky.
void drawTree(QPainter& p) {
    QPainterPath trunk;
    trunk.moveTo(40, kHorizon - 10);
    trunk.quadTo(44, kHorizon - 80, 36, kHorizon - 130);
    trunk.lineTo(58, kHorizon - 130);
    trunk.quadTo(52, kHorizon - 80, 62, kHorizon - 10);
    trunk.closeSubpath();
    inked(p, trunk, verticalGradient(trunk.boundingRect(), palette::kBarkLight, palette::kBarkDeep),
          2.4);
    Rng leaves(64);
    const QPainterPath crown = puffCloud(QPointF(50, kHorizon - 168), 70, 62, 9, leaves);
    inked(p, crown,
          verticalGradient(crown.boundingRect(), palette::kLeavesTop, palette::kLeavesBottom), 2.6);
    // Lighter tufts of leaves, and a few apples.
    p.setPen(Qt::NoPen);
    p.setBrush(palette::kLeafTuft);
    for (int i = 0; i < 5; ++i) {
        p.drawEllipse(
            QPointF(leaves.uniform(10, 90), leaves.uniform(kHorizon - 215, kHorizon - 160)),
            leaves.uniform(7, 12), leaves.uniform(5, 8));
    }
    for (int i = 0; i < 4; ++i) {
        QPainterPath apple;
        apple.addEllipse(
            QPointF(leaves.uniform(16, 86), leaves.uniform(kHorizon - 200, kHorizon - 130)), 3.6,
            3.4);
        inked(p, apple, palette::kCherryRed, 1.2);
    }
}

void drawBackdrop(QPainter& p, int frame) {
    drawSky(p, palette::kSkyTop, palette::kSkyHorizon, kHorizon);
    drawSun(p, QPointF(362, 58), 30, frame * 4.0, true);
    drawClouds(p, frame * 3.0, 77);
    drawTree(p);
    drawHillsAndFence(p, kHorizon, palette::kHill, palette::kFence);
    const QRectF lawn(0, kHorizon, kWindowWidth, kWindowHeight - kHorizon);
    paintGrass(p, lawn, Grass::Wild);
    p.fillRect(QRectF(0, kHorizon, kWindowWidth, 3), palette::kLawnEdge);
    // The same daisies and clover in every frame, until the mower cuts them.
    Rng garden(31);
    for (int i = 0; i < 12; ++i) {
        drawDaisy(p, QPointF(garden.uniform(8, 417), garden.uniform(kHorizon + 14, 430)),
                  garden.uniform(4.2, 5.4), garden.uniform(0, 40));
    }
    for (int i = 0; i < 3; ++i) {
        drawCloverPatch(p, QPointF(garden.uniform(20, 400), garden.uniform(kHorizon + 20, 425)), 10,
                        garden);
    }
    const double reach = mowedTo(frame);
    if (reach > 0) {
        const QRectF strip(-30, kGround - 40, reach + 30, 52);
        QPainterPath band;
        band.addRoundedRect(strip, 20, 20);
        p.save();
        p.setClipPath(band);
        paintGrass(p, strip, Grass::Mowed);
        // The long grass beside the cut stands higher and shades its edges.
        const QRectF top(strip.left(), strip.top(), strip.width(), 6);
        p.fillRect(top, verticalGradient(top, palette::withAlpha(palette::kGrassShade, 90),
                                         palette::withAlpha(palette::kGrassShade, 0)));
        const QRectF foot(strip.left(), strip.bottom() - 3, strip.width(), 3);
        p.fillRect(foot, verticalGradient(foot, palette::withAlpha(palette::kGrassShade, 0),
                                          palette::withAlpha(palette::kGrassShade, 60)));
        p.restore();
    }
}

RockFace rockFace(int frame, double& open) {
    open = 1;
    if (frame <= 3) {
        return RockFace::Content;
    }
    if (frame <= 5) {
        open = frame == 4 ? 0.35 : 1;
        return RockFace::Watching;
    }
    return frame == kTitlePicture ? RockFace::Nervous : RockFace::Grinning;
}

void drawCrater(QPainter& p) {
    QPainterPath crater;
    crater.addEllipse(QPointF(kCraterX, kGround + 2), 62, 14);
    inked(p, crater, palette::kBigCraterRim, 2.4);
    QPainterPath hole;
    hole.addEllipse(QPointF(kCraterX, kGround + 4), 46, 9);
    p.fillPath(hole, palette::kBigCraterHole);
}

// The rock about to go off glows red-hot, sparks fizzing on its top, and the mower sees it.
void drawAboutToBlow(QPainter& p, Rng& rng) {
    const QPointF rock(kRockX, kGround - 14);
    QRadialGradient glow(rock, 50);
    glow.setColorAt(0, palette::withAlpha(palette::kHotGlow, 200));
    glow.setColorAt(1, palette::withAlpha(palette::kHotGlow, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(QBrush(glow));
    p.drawEllipse(rock, 50, 42);
    drawRock(p, QPointF(kRockX, kGround), 1.4, RockFace::Grinning, 1, 0.85);
    for (int i = 0; i < 7; ++i) {
        drawTwinkle(p, rock + QPointF(rng.uniform(-22, 22), rng.uniform(-38, -20)),
                    rng.uniform(3.5, 6.5), i % 2 ? palette::kSparkPale : palette::kSparkAmber);
    }
    LetterLook alarm{palette::kShoutTop, palette::kShoutBottom, 1.8, {2, 2}};
    alarm.rim = 1.8;
    drawTextCentred(p, u"!", QPointF(198, 304), Lettering{2.6, 2.6, 0}, alarm);
}

void drawClippings(QPainter& p, double mowerX, int frame) {
    Rng clip(static_cast<std::uint32_t>(frame));
    for (int i = 0; i < 10; ++i) {
        const QPointF c(mowerX - 60 - clip.uniform(0, 40), kGround - clip.uniform(20, 64));
        p.save();
        p.translate(c);
        p.rotate(clip.uniform(0, 180));
        QPainterPath bit;
        bit.addRoundedRect(QRectF(-3.5, -1.2, 7, 2.4), 1.2, 1.2);
        inked(p, bit, palette::kClippingLight, 0.9);
        p.restore();
    }
}

// Short strokes beside a shaking mower.
void drawShake(QPainter& p, QPointF centre) {
    p.setPen(QPen(palette::kInk, 2, Qt::SolidLine, Qt::RoundCap));
    for (double side : {-1.0, 1.0}) {
        for (int i = 0; i < 3; ++i) {
            const QPointF from = centre + QPointF(side * (48 + i * 2), -30 + i * 14);
            p.drawLine(from, from + QPointF(side * 8, -3));
        }
    }
}

void drawSteam(QPainter& p, QPointF ground) {
    Rng steam(22);
    for (int i = 0; i < 3; ++i) {
        inked(p,
              puffCloud(ground + QPointF(-22 - i * 15, -72 - i * 5), 7 + i * 2, 6 + i * 1.5, 6,
                        steam),
              palette::kWhite, 1.8);
    }
}

void drawMowerOfFrame(QPainter& p, int frame, Rng& rng) {
    MowerPose pose;
    pose.scale = kMowerScale;
    pose.wheelTurn = frame * 50.0;
    if (frame >= 3 && frame <= 8) {
        pose.ground = QPointF(drivingX(frame), kGround);
        drawClippings(p, drivingX(frame), frame);
        drawMower(p, pose);
        return;
    }
    if (frame >= 9 && frame <= 11) {
        // Up against the rock, and stunned.
        pose.ground = QPointF(frame == 9 ? kImpactX : kImpactX - 6, kGround);
        pose.tilt = frame == 9 ? 10 : 0;
        pose.mood = Mood::Dazed;
        drawMower(p, pose);
        if (frame == 9) {
            inked(p, starburst(kImpact, 10, 26, 10, 0, rng), palette::kLemon, 2.2);
        } else {
            drawShake(p, pose.ground + QPointF(-4, -30));
        }
        return;
    }
    if (frame == 13 || frame == 14) {
        // Up, over and down again.
        pose.ground = frame == 13 ? QPointF(250, 262) : QPointF(236, 196);
        pose.tilt = frame == 13 ? 60 : 190;
        pose.sooty = true;
        pose.shadow = false;
        pose.mood = Mood::Dazed;
        pose.bag = frame == 13;
        drawMower(p, pose);
        return;
    }
    if (frame < 15) {
        return;
    }
    // From frame 15 on the mower is in the crater: dazed until frame 19, then up again.
    const bool upAgain = frame >= 20;
    pose.ground = QPointF(kCraterX, kGround + 2);
    // In the title picture the soot is off: the mower is ready for the lawn, and looks the part
    // on its poster in the victory too.
    pose.sooty = frame != kTitlePicture;
    pose.bag = false;
    pose.brokenHandle = !upAgain;
    pose.bandage = upAgain;
    const bool furious = frame >= 21 && frame != kTitlePicture;
    pose.mood = furious ? Mood::Angry : upAgain ? Mood::Determined : Mood::Dazed;
    pose.tilt = upAgain ? 0 : -12;
    if (frame <= 16) {
        Rng smoke(15);
        drawSmokeWisps(p, pose.ground + QPointF(-20, -70), 2, smoke);
    }
    drawMower(p, pose);
    if (!upAgain) {
        drawDizzy(p, pose.ground + QPointF(-6, -88), frame * 0.7);
    }
    if (furious) {
        drawSteam(p, pose.ground);
    }
}

// The flying pieces of the explosion.
void drawDebris(QPainter& p, int frame) {
    if (frame == 13) {
        drawWheel(p, QPointF(96, 236), 16, 40);
        drawHandlePiece(p, QPointF(384, 206), 46, -40);
        drawBolt(p, QPointF(150, 330), 6, 20);
        drawSpring(p, QPointF(40, 300), 11, 50);
    } else if (frame == 14) {
        drawWheel(p, QPointF(70, 330), 15, 130);
        drawBolt(p, QPointF(396, 300), 5, 80);
    } else if (frame >= 15) {
        drawWheel(p, QPointF(62, kGround + 6), 14, 30);
    }
}

void drawSoundEffect(QPainter& p, QStringView text, QPointF centre, double turn, double unit,
                     const QColor& top, const QColor& bottom) {
    p.save();
    p.translate(centre);
    p.rotate(turn);
    LetterLook look{top, bottom, 3, {3, 4}};
    look.rim = 3;
    drawTextCentred(p, text, QPointF(), Lettering{unit, 2.8, 1.0}, look);
    p.restore();
}

void drawCaption(QPainter& p, int frame) {
    if (frame >= 1 && frame <= 3) {
        drawBubble(p, QRectF(200, 304, 200, 42), QPointF(346, 382), u"AH, PEACE.", 1.8);
    } else if (frame >= 6 && frame <= 8) {
        drawBubble(p, QRectF(296, 316, 104, 40), QPointF(352, 382), u"HEH.", 2.0);
    } else if (frame >= 9 && frame <= 11) {
        const double turns[] = {-7, -4, -7};
        drawSoundEffect(p, u"CLONK!", QPointF(296, 318), turns[frame - 9], 2.5, palette::kClonkTop,
                        palette::kClonkBottom);
    } else if (frame >= 12 && frame <= 14) {
        drawSoundEffect(p, u"KA-BOOM!", QPointF(212.5, 116), -8, frame == 12 ? 4.0 : 4.2,
                        palette::kShoutTop, palette::kShoutBottom);
    } else if (frame == 15) {
        drawBubble(p, QRectF(70, 326, 116, 40), QPointF(226, 360), u"OUCH.", 2.0);
    } else if (frame >= 21 && frame <= 23) {
        drawBubble(p, QRectF(70, 334, 120, 40), QPointF(226, 366), u"GRRR!", 2.0);
    }
}

// The logo drops in at frame 16, hits the fence at 18 and bounces; the subtitle's words come
// one a frame from 19.
void drawTitleLettering(QPainter& p, int frame) {
    if (frame < 16) {
        return;
    }
    const double drops[] = {-200, -92, 8, -6, 0};
    const double squashes[] = {1.08, 1.05, 0.8, 1.05, 1.0};
    const int k = std::min(frame - 16, 4);
    if (frame == 18) {
        Rng dust(18);
        for (int i = 0; i < 6; ++i) {
            inked(p, puffCloud(QPointF(30 + i * 73, kLogoCentre.y() + 38), 24, 13, 6, dust),
                  palette::kDust, 2);
        }
    }
    drawLogo(p, kLogoCentre + QPointF(0, drops[k]), kLogoSize, squashes[k]);
    if (frame >= 19) {
        const int shown[] = {3, 8, 16};
        drawBanner(p, kBannerCentre, kSubtitle,
                   frame - 19 < 3 ? shown[frame - 19] : static_cast<int>(kSubtitle.size()));
    }
}

}  // namespace

QRectF titleLetteringArea() {
    return logoBounds(kLogoCentre, kLogoSize) | bannerBounds(kBannerCentre, kSubtitle);
}

QImage drawTitleFrame(int frame, int scale) {
    QImage image = newWindow(scale);
    QPainter p(&image);
    prepare(p);
    Rng rng(static_cast<std::uint32_t>(1000 + frame));
    drawBackdrop(p, frame);
    if (frame == 12) {
        // The flash fills the window from a little above the point of impact.
        drawFlash(p, kImpact + QPointF(-40, -70), rng);
        drawCaption(p, frame);
        return image;
    }
    if (frame >= 13) {
        drawCrater(p);
    }
    double open = 1;
    const RockFace face = rockFace(frame, open);
    if (frame == 11) {
        drawAboutToBlow(p, rng);
    } else {
        drawRock(p, QPointF(kRockX, kGround), 1.4, face, open);
    }
    if (frame == 13) {
        drawFireball(p, kImpact + QPointF(-6, -26), 100, rng);
    } else if (frame == 14) {
        drawFireball(p, kImpact + QPointF(-20, 16), 44, rng);
        drawSmokeWisps(p, kImpact + QPointF(-20, -10), 4, rng);
    }
    drawMowerOfFrame(p, frame, rng);
    drawDebris(p, frame);
    drawCaption(p, frame);
    drawTitleLettering(p, std::min(frame, kTitlePicture));
    return image;
}

}  // namespace art
