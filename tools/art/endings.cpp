// The victory's window pictures: the mowed lawn, the winner's podium and the sunset.
#include <QPainterPathStroker>
#include <cmath>
#include <numbers>

#include "art/bursts.h"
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

constexpr double kHorizon = 200;  // where the lawn meets the fence

// The sunset of end 3.bmp: the sun half set behind two hills, the lawn in front of them. The
// sun's rays stand upright, so that each one shows whole above the hills or hides wholly
// behind them and the lawn: none pokes a tip over the hills' line.
const QPointF kSunsetSun(212.5, 262);
constexpr double kSunsetSunRadius = 70;
constexpr double kSunsetRaysTurn = 0;
constexpr double kSunsetLawnTop = 260;
constexpr double kSunsetHillOutline = 2.4;

QPainterPath sunsetHills() {
    QPainterPath hills;
    hills.addEllipse(QPointF(60, 300), 200, 60);
    hills.addEllipse(QPointF(380, 300), 180, 70);
    return hills.simplified();
}

QRectF sunsetLawn() {
    return {0, kSunsetLawnTop, kWindowWidth, kWindowHeight - kSunsetLawnTop};
}

// The shape grown by half the width of the outline drawn round it.
QPainterPath withOutline(const QPainterPath& shape, double outline) {
    QPainterPathStroker pen;
    pen.setWidth(outline);
    pen.setJoinStyle(Qt::RoundJoin);
    return shape.united(pen.createStroke(shape)).simplified();
}

}  // namespace

Sunset sunsetLayout() {
    Sunset sunset;
    for (const QPainterPath& ray : sunRays(kSunsetSun, kSunsetSunRadius, kSunsetRaysTurn)) {
        sunset.rays.append(withOutline(ray, kSunRayOutline));
    }
    QPainterPath lawn;
    lawn.addRect(sunsetLawn());
    sunset.front = withOutline(sunsetHills(), kSunsetHillOutline).united(lawn).simplified();
    return sunset;
}

QImage drawEnd(int picture, int scale) {
    QImage image = newWindow(scale);
    QPainter p(&image);
    prepare(p);
    Rng rng(static_cast<std::uint32_t>(2000 + picture));
    if (picture == 1) {
        // The lawn is mowed: perfect stripes, a jubilant mower and confetti.
        drawSky(p, palette::kSkyTop, palette::kSkyHorizon, kHorizon);
        drawSun(p, QPointF(60, 60), 32, 0, true);
        drawHillsAndFence(p, kHorizon, palette::kHill, palette::kFence);
        const QRectF lawn(0, kHorizon, kWindowWidth, kWindowHeight - kHorizon);
        paintGrass(p, lawn, Grass::Mowed);
        for (double y = kHorizon; y < kWindowHeight; y += 48) {
            p.fillRect(QRectF(0, y, kWindowWidth, 24), palette::kMowedStripe);
        }
        p.fillRect(QRectF(0, kHorizon, kWindowWidth, 3), palette::kLawnEdge);
        MowerPose pose;
        pose.ground = QPointF(230, 320);
        pose.scale = 2.2;
        pose.mood = Mood::Happy;
        pose.tilt = 12;
        pose.shadow = false;
        p.setPen(Qt::NoPen);
        p.setBrush(palette::kBigMowerShadow);
        p.drawEllipse(QPointF(225, 372), 80, 10);
        drawMower(p, pose);
        drawConfetti(p, QRectF(0, 0, kWindowWidth, kWindowHeight), 90, rng, 2.0);
        LetterLook look{palette::kGoldLetteringTop, palette::kGoldLetteringBottom, 3, {4, 4}};
        look.rim = 3;
        drawTextCentred(p, u"LAWN MOWED!", QPointF(212.5, 145), Lettering{3.2, 2.7, 1.0}, look);
        drawBubble(p, QRectF(250, 384, 160, 40), QPointF(260, 300), u"WHEEE!", 2.0);
        return image;
    }
    if (picture == 2) {
        // Night of fireworks: the mower on the winner's podium, the rocks below it.
        drawSky(p, palette::kNightTop, palette::kNightBottom, kWindowHeight);
        const QPointF places[] = {{80, 70}, {330, 60}, {210, 40}, {370, 170}, {50, 190}};
        for (int i = 0; i < 5; ++i) {
            const QColor c = palette::kFireworks[static_cast<std::size_t>(i % 4)];
            p.setPen(QPen(c, 3, Qt::SolidLine, Qt::RoundCap));
            for (int k = 0; k < 14; ++k) {
                const double a = k * std::numbers::pi / 7;
                p.drawLine(places[i] + QPointF(std::cos(a), std::sin(a)) * 12,
                           places[i] + QPointF(std::cos(a), std::sin(a)) * 34);
            }
            drawTwinkle(p, places[i], 8, palette::kWhite);
        }
        for (int i = 0; i < 40; ++i) {
            drawTwinkle(p, QPointF(rng.uniform(0, kWindowWidth), rng.uniform(0, 260)),
                        rng.uniform(1.5, 3.5), palette::kStarlight);
        }
        paintGrass(p, QRectF(0, 360, kWindowWidth, 75), Grass::Mowed);
        p.fillRect(QRectF(0, 360, kWindowWidth, kWindowHeight - 360), palette::kNightShade);
        struct Step {
            QRectF box;
            QColor color;
            QString number;
        };
        const Step steps[] = {{QRectF(150, 270, 125, 100), palette::kGold, "1"},
                              {QRectF(30, 310, 120, 60), palette::kSilver, "2"},
                              {QRectF(275, 325, 120, 45), palette::kBronze, "3"}};
        for (const Step& s : steps) {
            QPainterPath block;
            block.addRoundedRect(s.box, 6, 6);
            inked(p, block, verticalGradient(s.box, s.color.lighter(130), s.color), 3);
            const QPainterPath digit = letteringShape(s.number, Lettering{2.4, 2.6, 1});
            p.fillPath(
                digit.translated(s.box.center() + QPointF(0, -2) - digit.boundingRect().center()),
                palette::kInk);
        }
        drawRock(p, QPointF(90, 310), 1.6, RockFace::Watching, 0.5);
        drawRock(p, QPointF(335, 325), 1.5, RockFace::Watching, 0.4);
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
            verticalGradient(QRectF(-16, -30, 32, 40), palette::kTrophyTop, palette::kTrophyBottom),
            2.4);
        p.restore();
        drawTwinkle(p, QPointF(262, 112), 8, Qt::white);
        LetterLook look{palette::kGoldLetteringTop, palette::kGoldLetteringBottom, 3, {3, 3}};
        look.rim = 2;
        drawTextCentred(p, u"CHAMPION", QPointF(212.5, 48), Lettering{3.4, 2.7, 1.0}, look);
        drawTextCentred(p, u"OF THE TURF!", QPointF(212.5, 100), Lettering{2.4, 2.5, 1.0}, look);
        drawBubble(p, QRectF(20, 210, 110, 40), QPointF(80, 285), u"SOB!", 2.0);
        return image;
    }
    // Riding off into the sunset, with the end written in the sky.
    drawSky(p, palette::kDuskTop, palette::kDuskHorizon, kSunsetLawnTop);
    drawSun(p, kSunsetSun, kSunsetSunRadius, kSunsetRaysTurn, false);
    inked(p, sunsetHills(), palette::kDuskHill, kSunsetHillOutline);
    const QRectF lawn = sunsetLawn();
    paintGrass(p, lawn, Grass::Mowed);
    p.fillRect(lawn, verticalGradient(lawn, palette::kSunsetGlowTop, palette::kSunsetGlowBottom));
    // The mowed path leads to the sun.
    QPainterPath path;
    path.moveTo(160, kWindowHeight);
    path.lineTo(205, 262);
    path.lineTo(220, 262);
    path.lineTo(300, kWindowHeight);
    path.closeSubpath();
    p.fillPath(path, palette::kSunsetPath);
    MowerPose pose;
    pose.ground = QPointF(232, 300);
    pose.scale = 0.7;
    pose.mood = Mood::Happy;
    pose.shadow = false;
    pose.bandage = true;
    drawMower(p, pose);
    LetterLook look{palette::kEndLetteringTop, palette::kEndLetteringBottom, 3, {4, 4}};
    look.rim = 3;
    drawTextCentred(p, u"THE END", QPointF(212.5, 90), Lettering{5.0, 2.8, 1.2}, look);
    drawRock(p, QPointF(360, 420), 2.2, RockFace::Watching, 0.45);
    drawBubble(p, QRectF(250, 320, 110, 40), QPointF(340, 380), u"...OR IS IT?", 1.2);
    return image;
}

}  // namespace art
