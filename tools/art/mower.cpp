#include "art/mower.h"

#include <algorithm>
#include <cmath>

#include "art/palette.h"
#include "art/style.h"

namespace art {

void drawWheel(QPainter& painter, QPointF centre, double radius, double turn) {
    painter.save();
    painter.translate(centre);
    painter.rotate(turn);
    const double line = std::max(1.0, radius * 0.22);
    inked(painter, ellipse({}, radius, radius), palette::kRubber, line);
    // Tread knobs.
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette::kTread);
    for (int i = 0; i < 8; ++i) {
        const double a = rad(i * 45.0);
        painter.drawEllipse(QPointF(std::cos(a), std::sin(a)) * radius * 0.72, radius * 0.13,
                            radius * 0.13);
    }
    inked(painter, ellipse({}, radius * 0.48, radius * 0.48),
          verticalGradient(QRectF(-radius, -radius, 2 * radius, radius), palette::kHubLight,
                           palette::kHubDeep),
          line * 0.7);
    painter.setPen(QPen(palette::kInk, line * 0.6, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
        const double a = rad(i * 120.0);
        painter.drawLine(QPointF(), QPointF(std::cos(a), std::sin(a)) * radius * 0.45);
    }
    painter.setBrush(palette::kInk);
    painter.drawEllipse(QPointF(), radius * 0.12, radius * 0.12);
    painter.restore();
}

void drawBolt(QPainter& painter, QPointF centre, double size, double turn) {
    painter.save();
    painter.translate(centre);
    painter.rotate(turn);
    QPainterPath head;
    for (int i = 0; i < 6; ++i) {
        const QPointF p(std::cos(rad(60.0 * i)) * size, std::sin(rad(60.0 * i)) * size);
        i == 0 ? head.moveTo(p) : head.lineTo(p);
    }
    head.closeSubpath();
    inked(painter, roundedRect(QRectF(-size * 0.35, 0, size * 0.7, size * 2.4), size * 0.2),
          palette::kSteelDark, size * 0.35);
    inked(painter, head, palette::kSteelLight, size * 0.35);
    painter.restore();
}

void drawHandlePiece(QPainter& painter, QPointF centre, double length, double turn) {
    painter.save();
    painter.translate(centre);
    painter.rotate(turn);
    QPainterPath bar;
    bar.moveTo(-length / 2, 0);
    bar.lineTo(length / 2, 0);
    inked(painter, tube(bar, length * 0.12), palette::kMetal, length * 0.06);
    inked(
        painter,
        roundedRect(QRectF(length / 2 - length * 0.1, -length * 0.12, length * 0.24, length * 0.24),
                    length * 0.08),
        palette::kRubber, length * 0.06);
    painter.restore();
}

void drawSpring(QPainter& painter, QPointF centre, double size, double turn) {
    painter.save();
    painter.translate(centre);
    painter.rotate(turn);
    QPainterPath coil;
    coil.moveTo(-size, 0);
    for (int i = 0; i < 5; ++i) {
        const double x = -size + (i + 0.5) * size * 0.4;
        coil.quadTo(x, (i % 2 == 0 ? -1 : 1) * size * 0.7, x + size * 0.2, 0);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(palette::kInk, size * 0.45, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(coil);
    painter.setPen(QPen(palette::kSilver, size * 0.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(coil);
    painter.restore();
}

namespace {

void drawEyes(QPainter& p, Mood mood, bool small) {
    const QPointF left(1.0, -32.5);
    const QPointF right(8.0, -32.5);
    const double line = small ? 2.2 : 1.4;
    if (mood == Mood::Happy || mood == Mood::Party) {
        // Closed, laughing eyes.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(palette::kInk, 2.0, Qt::SolidLine, Qt::RoundCap));
        for (const QPointF& c : {left, right}) {
            QPainterPath arc;
            arc.moveTo(c + QPointF(-2.6, 1));
            arc.quadTo(c + QPointF(0, -3.5), c + QPointF(2.6, 1));
            p.drawPath(arc);
        }
        return;
    }
    if (mood == Mood::Cool) {
        QPainterPath shades;
        shades.addRoundedRect(QRectF(-3.5, -36, 15, 6.5), 3, 3);
        inked(p, shades, palette::kSunglasses, 1.2);
        p.setPen(QPen(palette::kGlint, 1.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(-1.5, -34.5), QPointF(1, -34.5));
        p.drawLine(QPointF(5.5, -34.5), QPointF(8, -34.5));
        return;
    }
    const double rx = small ? 3.4 : 3.0;
    const double ry = small ? 4.0 : 4.0;
    for (const QPointF& c : {left, right}) {
        inked(p, ellipse(c, rx, ry), Qt::white, line);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(palette::kInk);
    if (mood == Mood::Dazed) {
        // Spiralling eyes.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(palette::kInk, 1.0, Qt::SolidLine, Qt::RoundCap));
        for (const QPointF& c : {left, right}) {
            QPainterPath spiral;
            spiral.moveTo(c);
            for (int i = 1; i <= 16; ++i) {
                const double a = i * 0.8;
                const double r = i * 0.17;
                spiral.lineTo(c + QPointF(std::cos(a) * r, std::sin(a) * r * 1.2));
            }
            p.drawPath(spiral);
        }
        return;
    }
    const QPointF look(1.3, 0.4);
    for (const QPointF& c : {left, right}) {
        p.drawEllipse(c + look, rx * 0.5, ry * 0.55);
    }
    p.setBrush(Qt::white);
    for (const QPointF& c : {left, right}) {
        p.drawEllipse(c + look + QPointF(0.5, -0.9), 0.6, 0.6);
    }
    if (mood == Mood::Determined || mood == Mood::Angry) {
        const double drop = mood == Mood::Angry ? 2.6 : 1.6;
        p.setPen(QPen(palette::kInk, small ? 2.4 : 2.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(left + QPointF(-3, -5.2), left + QPointF(2.8, -5.2 + drop));
        p.drawLine(right + QPointF(-2.2, -5.2 + drop), right + QPointF(3.2, -5.4));
    }
}

void drawMouth(QPainter& p, Mood mood) {
    // The grille at the front of the deck doubles as the mower's mouth.
    const QPointF c(21.5, -16.5);
    QPainterPath mouth;
    switch (mood) {
        case Mood::Happy:
        case Mood::Party:
        case Mood::Cool: {
            mouth.moveTo(c + QPointF(-5, -2.5));
            mouth.quadTo(c + QPointF(0, -2.0), c + QPointF(5, -3.5));
            mouth.quadTo(c + QPointF(2.5, 5), c + QPointF(-5, -2.5));
            inked(p, mouth, palette::kMouth, 1.3);
            QPainterPath tongue = ellipse(c + QPointF(0.5, 1.2), 2.2, 1.3);
            p.setPen(Qt::NoPen);
            p.setBrush(palette::kTongue);
            p.drawPath(tongue.intersected(mouth));
            break;
        }
        case Mood::Determined:
        case Mood::Angry: {
            mouth.addRoundedRect(QRectF(c.x() - 5, c.y() - 2.6, 10, 5), 2, 2);
            inked(p, mouth, Qt::white, 1.3);
            p.setPen(QPen(palette::kInk, 0.8));
            p.drawLine(c + QPointF(-5, 0), c + QPointF(5, 0));
            for (double x = -2.5; x <= 2.6; x += 2.5) {
                p.drawLine(c + QPointF(x, -2.6), c + QPointF(x, 2.4));
            }
            break;
        }
        case Mood::Dazed: {
            mouth.moveTo(c + QPointF(-5, 0));
            mouth.cubicTo(c + QPointF(-2, -3), c + QPointF(1, 3), c + QPointF(5, -1));
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(palette::kInk, 1.5, Qt::SolidLine, Qt::RoundCap));
            p.drawPath(mouth);
            break;
        }
    }
}

void drawPartyHat(QPainter& p) {
    p.save();
    p.translate(-1, -44);
    p.rotate(-14);
    QPainterPath cone;
    cone.moveTo(-8, 0);
    cone.lineTo(0, -20);
    cone.lineTo(8, 0);
    cone.quadTo(0, 3, -8, 0);
    inked(p, cone, palette::kPartyPink, 1.6);
    p.save();
    p.setClipPath(cone);
    p.setPen(Qt::NoPen);
    p.setBrush(palette::kPartyBlue);
    for (int i = 0; i < 3; ++i) {
        QPainterPath band;
        band.addRect(QRectF(-10, -17 + i * 6.5, 20, 2.8));
        p.drawPath(band);
    }
    p.setBrush(palette::kLemon);
    p.drawEllipse(QPointF(-3, -6), 1.2, 1.2);
    p.drawEllipse(QPointF(3, -12), 1.0, 1.0);
    p.restore();
    inked(p, ellipse(QPointF(0, -21), 3.6, 3.6), palette::kPartyYellow, 1.4);
    p.restore();
}

void drawPartyHorn(QPainter& p) {
    p.save();
    p.translate(27, -17);
    p.scale(0.62, 0.62);
    QPainterPath horn;
    horn.moveTo(0, -1.8);
    horn.lineTo(16, -4);
    horn.lineTo(16, 4);
    horn.lineTo(0, 1.8);
    horn.closeSubpath();
    inked(p, horn, palette::kHorn, 1.3);
    p.setPen(QPen(palette::kPartyPink, 1.6));
    p.drawLine(QPointF(6, -2.6), QPointF(6, 2.6));
    p.drawLine(QPointF(11, -3.3), QPointF(11, 3.3));
    QPainterPath curl;
    curl.moveTo(16, 0);
    curl.cubicTo(24, -2, 26, 6, 21, 7);
    curl.cubicTo(18, 7.5, 18, 3, 21, 3.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(palette::kInk, 4.2, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(curl);
    p.setPen(QPen(palette::kPartyBlue, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(curl);
    p.restore();
}

}  // namespace

void drawMower(QPainter& painter, const MowerPose& pose) {
    QPainter& p = painter;
    p.save();
    p.translate(pose.ground);
    p.scale(pose.facingRight ? pose.scale : -pose.scale, pose.scale);
    if (pose.shadow) {
        p.setPen(Qt::NoPen);
        p.setBrush(palette::kMowerShadow);
        p.drawEllipse(QPointF(-2, -1), 33, 4.5);
    }
    p.rotate(-pose.tilt);
    const double line = pose.smallSize ? 3.2 : 2.0;

    // Grass bag, under the handle.
    if (pose.bag) {
        QPainterPath bag;
        bag.moveTo(-20, -12);
        bag.cubicTo(-34, -12, -46, -20, -47, -34);
        bag.quadTo(-46, -42, -38, -43);
        bag.lineTo(-20, -29);
        bag.closeSubpath();
        inked(p, bag,
              verticalGradient(QRectF(-47, -43, 27, 31), palette::kBagTop, palette::kBagBottom),
              line);
        if (!pose.smallSize) {
            QPen stitch(palette::kBagStitch, 1.0, Qt::DashLine, Qt::RoundCap);
            p.setPen(stitch);
            p.setBrush(Qt::NoBrush);
            QPainterPath seam;
            seam.moveTo(-23, -16);
            seam.cubicTo(-33, -17, -41, -24, -42, -35);
            p.drawPath(seam);
        }
    }

    // Handle.
    QPainterPath handle;
    handle.moveTo(-16, -24);
    if (pose.brokenHandle) {
        handle.lineTo(-30, -43);
        handle.lineTo(-22, -55);
    } else {
        handle.lineTo(-46, -63);
    }
    inked(p, tube(handle, pose.smallSize ? 5.5 : 4.4), palette::kMetal, line);
    if (!pose.brokenHandle) {
        QPainterPath grip;
        grip.addRoundedRect(QRectF(-52, -69, 10, 9), 3.5, 3.5);
        inked(p, grip, palette::kRubber, line);
        if (!pose.smallSize) {
            QPainterPath bail;
            bail.moveTo(-43, -60);
            bail.quadTo(-36, -58, -37, -52);
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(palette::kInk, 2.2, Qt::SolidLine, Qt::RoundCap));
            p.drawPath(bail);
        }
    }

    // Engine.
    const QRectF engineBox(-13, -42, 24, 19);
    inked(p, roundedRect(engineBox, 5),
          verticalGradient(engineBox, palette::kEngineTop, palette::kEngineBottom), line);
    const QRectF capBox(-14.5, -46, 27, 7);
    inked(p, roundedRect(capBox, 3.5), palette::kEngineCap, line);
    if (pose.partyHat) {
        drawPartyHat(p);
    } else {
        inked(p, ellipse(QPointF(-6, -47.5), 2.8, 2.2), palette::kCherryRed, line * 0.7);
    }
    // Exhaust pipe at the back.
    QPainterPath pipe;
    pipe.moveTo(-13, -31);
    pipe.lineTo(-19, -34);
    inked(p, tube(pipe, 4), palette::kExhaust, line * 0.8);

    // Deck.
    QPainterPath deck;
    deck.moveTo(-28, -10);
    deck.lineTo(-27, -19);
    deck.quadTo(-26, -26, -18, -26);
    deck.lineTo(14, -26);
    deck.quadTo(28, -25, 30, -13);
    deck.lineTo(30, -9);
    deck.closeSubpath();
    const QRectF deckBox(-28, -26, 58, 17);
    inked(p, deck, verticalGradient(deckBox, palette::kDeckTop, palette::kDeckBottom), line);
    if (!pose.smallSize) {
        // Shine and a hot-rod flame along the side.
        p.setPen(QPen(palette::kShine, 2.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(-20, -22.5), QPointF(10, -22.5));
        QPainterPath flame;
        flame.moveTo(-22, -14);
        flame.cubicTo(-14, -22, -10, -12, -4, -19);
        flame.cubicTo(-2, -13, 4, -20, 8, -15);
        flame.cubicTo(2, -11, -12, -10, -22, -14);
        inked(p, flame, palette::kFlame, 1.0);
    }
    drawMouth(p, pose.mood);

    // Wheels in front of the deck.
    drawWheel(p, QPointF(-17, -9.5), 9.5, pose.wheelTurn);
    drawWheel(p, QPointF(20, -8), 8, pose.wheelTurn * 1.2);

    drawEyes(p, pose.mood, pose.smallSize);

    if (pose.sooty) {
        Rng soot(99);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 14; ++i) {
            p.setBrush(palette::withAlpha(palette::kSoot, 120 + soot.below(80)));
            p.drawEllipse(QPointF(soot.uniform(-26, 28), soot.uniform(-44, -12)),
                          soot.uniform(2, 5), soot.uniform(1.5, 3.5));
        }
    }
    if (pose.bandage) {
        p.save();
        p.translate(-6, -37);
        p.rotate(-25);
        inked(p, roundedRect(QRectF(-7, -2.3, 14, 4.6), 1.5), palette::kBandage, 1.1);
        p.rotate(90);
        inked(p, roundedRect(QRectF(-7, -2.3, 14, 4.6), 1.5), palette::kBandage, 1.1);
        p.restore();
    }
    if (pose.partyHorn) {
        drawPartyHorn(p);
    }
    p.restore();
}

}  // namespace art
