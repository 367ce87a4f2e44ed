#include "art/style.h"

#include <QLinearGradient>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/palette.h"

namespace art {

namespace {

constexpr double kPi = std::numbers::pi;

double rad(double degrees) {
    return degrees * kPi / 180.0;
}

QPainterPath tube(const QPainterPath& line, double width) {
    QPainterPathStroker pen;
    pen.setWidth(width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen.createStroke(line).simplified();
}

QPainterPath ellipse(QPointF c, double rx, double ry) {
    QPainterPath p;
    p.addEllipse(c, rx, ry);
    return p;
}

QPainterPath roundedRect(const QRectF& r, double radius) {
    QPainterPath p;
    p.addRoundedRect(r, radius, radius);
    return p;
}

}  // namespace

void prepare(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

void inked(QPainter& painter, const QPainterPath& shape, const QBrush& fill, double outline) {
    painter.setBrush(fill);
    if (outline > 0) {
        QPen pen(palette::kInk, outline);
        pen.setJoinStyle(Qt::RoundJoin);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
    } else {
        painter.setPen(Qt::NoPen);
    }
    painter.drawPath(shape);
}

QBrush verticalGradient(const QRectF& rect, const QColor& top, const QColor& bottom) {
    QLinearGradient g(rect.topLeft(), rect.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return QBrush(g);
}

// ---------------------------------------------------------------------------------------------
// Grass

QImage grassCell(Grass kind, int scale) {
    const bool wild = kind == Grass::Wild;
    QImage cell(kCell * scale, kCell * scale, QImage::Format_ARGB32_Premultiplied);
    cell.setDevicePixelRatio(scale);
    cell.fill(wild ? palette::kLongGrass : palette::kCutGrass);
    QPainter p(&cell);
    prepare(p);
    p.setPen(Qt::NoPen);
    Rng rng(wild ? 1234567u : 7654321u);

    // Everything is drawn at its place and again one cell over, so the pattern wraps.
    const auto wrapped = [&](const QPainterPath& shape, const QColor& color) {
        const QRectF box = shape.boundingRect();
        for (int dx = -kCell; dx <= kCell; dx += kCell) {
            for (int dy = -kCell; dy <= kCell; dy += kCell) {
                if (box.translated(dx, dy).intersects(QRectF(0, 0, kCell, kCell))) {
                    p.fillPath(shape.translated(dx, dy), color);
                }
            }
        }
    };

    // Soft patches of lighter and darker grass in the long grass; cut grass is even, as the
    // mower leaves it.
    for (int i = 0; wild && i < 14; ++i) {
        const QPointF c(rng.uniform(0, kCell), rng.uniform(0, kCell));
        const double r = rng.uniform(7, 16);
        const bool dark = rng.below(2) == 0;
        wrapped(ellipse(c, r * 1.3, r),
                dark ? palette::kGrassPatchDark : palette::kGrassPatchLight);
    }

    // Blades, back to front.
    const int blades = wild ? 520 : 300;
    struct Blade {
        QPointF base;
        double height, lean, width;
        int color;
    };
    std::vector<Blade> all;
    all.reserve(blades);
    for (int i = 0; i < blades; ++i) {
        Blade b;
        b.base = QPointF(rng.uniform(0, kCell), rng.uniform(0, kCell));
        b.height = wild ? rng.uniform(5.5, 11) : rng.uniform(2.5, 4.5);
        b.lean = rng.uniform(-3, 3);
        b.width = rng.uniform(1.5, 2.6);
        const int pick = rng.below(10);
        b.color = pick < 2 ? 0 : pick < 4 ? 1 : pick < 6 ? 5 : pick < 8 ? 2 : pick < 9 ? 3 : 4;
        all.push_back(b);
    }
    std::stable_sort(all.begin(), all.end(),
                     [](const Blade& a, const Blade& b) { return a.base.y() < b.base.y(); });
    for (const Blade& b : all) {
        QPainterPath blade;
        const QPointF tip = b.base + QPointF(b.lean, -b.height);
        blade.moveTo(b.base + QPointF(-b.width / 2, 0));
        blade.quadTo(b.base + QPointF(b.lean * 0.2 - b.width / 2, -b.height * 0.6), tip);
        blade.quadTo(b.base + QPointF(b.lean * 0.2 + b.width / 2, -b.height * 0.5),
                     b.base + QPointF(b.width / 2, 0));
        blade.closeSubpath();
        wrapped(blade, (wild ? palette::kLongBlades
                             : palette::kCutBlades)[static_cast<std::size_t>(b.color)]);
    }
    if (!wild) {
        // The fine stripes left by the blades of the mower.
        for (int y = 0; y < kCell; y += 10) {
            p.fillRect(QRectF(0, y, kCell, 5), palette::kMowerStripe);
        }
    }
    return cell;
}

namespace {

// The cells of the two scales the game's pictures come in are drawn once and never change
// afterwards; any other scale draws its cell afresh.
QImage cachedGrassCell(Grass kind, int scale) {
    const bool wild = kind == Grass::Wild;
    if (scale == 1) {
        static const QImage wild1 = grassCell(Grass::Wild, 1);
        static const QImage mowed1 = grassCell(Grass::Mowed, 1);
        return wild ? wild1 : mowed1;
    }
    if (scale == 2) {
        static const QImage wild2 = grassCell(Grass::Wild, 2);
        static const QImage mowed2 = grassCell(Grass::Mowed, 2);
        return wild ? wild2 : mowed2;
    }
    return grassCell(kind, scale);
}

}  // namespace

void paintGrass(QPainter& painter, const QRectF& area, Grass kind, QPointF origin) {
    const int scale = std::max(1, qRound(painter.device()->devicePixelRatioF()));
    // The brush honours the cell's device pixel ratio: one cell covers 80 x 80 of the
    // picture's own pixels at every scale.
    QBrush brush(cachedGrassCell(kind, scale));
    brush.setTransform(QTransform::fromTranslate(-origin.x(), -origin.y()));
    painter.fillRect(area, brush);
}

// ---------------------------------------------------------------------------------------------
// Mower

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

// ---------------------------------------------------------------------------------------------
// Bursts, clouds, confetti, rocks

QPainterPath starburst(QPointF centre, double inner, double outer, int points, double turn,
                       Rng& rng) {
    QPainterPath burst;
    for (int i = 0; i < points * 2; ++i) {
        const double a = rad(turn + i * 180.0 / points + rng.uniform(-6, 6));
        const double r =
            (i % 2 == 0) ? outer * rng.uniform(0.82, 1.0) : inner * rng.uniform(0.9, 1.1);
        const QPointF pt = centre + QPointF(std::cos(a) * r, std::sin(a) * r);
        i == 0 ? burst.moveTo(pt) : burst.lineTo(pt);
    }
    burst.closeSubpath();
    return burst;
}

QPainterPath puffCloud(QPointF centre, double radiusX, double radiusY, int puffs, Rng& rng) {
    QPainterPath cloud;
    cloud.setFillRule(Qt::WindingFill);
    cloud.addEllipse(centre, radiusX * 0.7, radiusY * 0.7);
    for (int i = 0; i < puffs; ++i) {
        const double a = 2 * kPi * i / puffs + rng.uniform(-0.2, 0.2);
        const double r = rng.uniform(0.3, 0.45);
        const QPointF c = centre + QPointF(std::cos(a) * radiusX * (0.72 - r * 0.5),
                                           std::sin(a) * radiusY * (0.72 - r * 0.5));
        cloud.addEllipse(c, radiusX * r, radiusY * r * 1.05);
    }
    return cloud.simplified();
}

void drawTwinkle(QPainter& painter, QPointF centre, double size, const QColor& color) {
    QPainterPath star;
    star.moveTo(centre + QPointF(0, -size));
    star.quadTo(centre, centre + QPointF(size, 0));
    star.quadTo(centre, centre + QPointF(0, size));
    star.quadTo(centre, centre + QPointF(-size, 0));
    star.quadTo(centre, centre + QPointF(0, -size));
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPath(star);
}

void drawConfetti(QPainter& painter, const QRectF& area, int count, Rng& rng, double size) {
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF c(rng.uniform(area.left(), area.right()),
                        rng.uniform(area.top(), area.bottom()));
        painter.save();
        painter.translate(c);
        painter.rotate(rng.uniform(0, 180));
        painter.setBrush(palette::kConfetti[static_cast<std::size_t>(rng.below(6))]);
        if (rng.below(3) == 0) {
            painter.drawEllipse(QPointF(), 1.6 * size, 1.6 * size);
        } else {
            painter.drawRect(QRectF(-2.2 * size, -1.1 * size, 4.4 * size, 2.2 * size));
        }
        painter.restore();
    }
}

void drawRock(QPainter& painter, QPointF ground, double size, RockFace face, double open,
              double heat) {
    QPainter& p = painter;
    p.save();
    p.translate(ground);
    p.scale(size, size);
    p.setPen(Qt::NoPen);
    p.setBrush(palette::kRockShadow);
    p.drawEllipse(QPointF(0, 0), 20, 4);
    QPainterPath rock;
    rock.moveTo(-19, 0);
    rock.cubicTo(-21, -12, -12, -20, -2, -19);
    rock.cubicTo(10, -20, 19, -12, 19, 0);
    rock.closeSubpath();
    const auto glowing = [heat](const QColor& cold, const QColor& hot) {
        const double t = std::clamp(heat, 0.0, 1.0);
        return QColor::fromRgbF(cold.redF() + (hot.redF() - cold.redF()) * t,
                                cold.greenF() + (hot.greenF() - cold.greenF()) * t,
                                cold.blueF() + (hot.blueF() - cold.blueF()) * t);
    };
    inked(
        p, rock,
        verticalGradient(QRectF(-20, -20, 40, 20), glowing(palette::kRockTop, palette::kHotRockTop),
                         glowing(palette::kRockBottom, palette::kHotRockBottom)),
        2);
    p.setPen(QPen(palette::kRockShine, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-12, -13), QPointF(-6, -16));
    p.setPen(QPen(palette::kRockCrack, 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, -4), QPointF(12, -8));
    const QPointF eyes[] = {QPointF(-7, -10), QPointF(3, -10)};
    switch (face) {
        case RockFace::None:
            break;
        case RockFace::Content: {
            // Eyes shut in bliss, and a small smile.
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(palette::kInk, 1.6, Qt::SolidLine, Qt::RoundCap));
            for (const QPointF& c : eyes) {
                QPainterPath lid;
                lid.moveTo(c + QPointF(-3.2, -0.8));
                lid.quadTo(c + QPointF(0, 2.4), c + QPointF(3.2, -0.8));
                p.drawPath(lid);
            }
            QPainterPath smile;
            smile.moveTo(-5.5, -4.6);
            smile.quadTo(-2, -2.2, 1.5, -4.6);
            p.drawPath(smile);
            p.setPen(Qt::NoPen);
            p.setBrush(palette::kBlush);
            p.drawEllipse(QPointF(-12, -6), 2.4, 1.5);
            p.drawEllipse(QPointF(8, -6), 2.4, 1.5);
            break;
        }
        case RockFace::Watching:
        case RockFace::Grinning: {
            // Sly half-open eyes, looking to the left at whoever comes.
            const double lid = std::clamp(open, 0.0, 1.0);
            for (const QPointF& c : eyes) {
                QPainterPath eye = ellipse(c, 3.6, 3.2 * lid + 0.4);
                inked(p, eye, palette::kSlyEye, 1.2);
                p.setPen(Qt::NoPen);
                p.setBrush(palette::kInk);
                p.drawPath(eye.intersected(ellipse(c + QPointF(-1.5, 0.4), 1.8, 2.2)));
                p.setPen(QPen(palette::kInk, 1.8, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(c + QPointF(-4, -3.2 * lid - 1.0), c + QPointF(4, -3.2 * lid + 0.8));
            }
            if (face == RockFace::Grinning) {
                QPainterPath grin;
                grin.moveTo(-10, -4.5);
                grin.quadTo(-2, 0.5, 8, -5.5);
                grin.quadTo(-2, -2.5, -10, -4.5);
                inked(p, grin, Qt::white, 1.3);
            }
            break;
        }
        case RockFace::Nervous: {
            // Wide eyes on whoever stands to the left, a wobbly mouth and a drop of sweat.
            for (const QPointF& c : eyes) {
                inked(p, ellipse(c + QPointF(0, -1), 3.4, 4.0), Qt::white, 1.2);
                p.setPen(Qt::NoPen);
                p.setBrush(palette::kInk);
                p.drawEllipse(c + QPointF(-1.4, -0.6), 1.5, 1.7);
            }
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(palette::kInk, 1.3, Qt::SolidLine, Qt::RoundCap));
            QPainterPath mouth;
            mouth.moveTo(-7, -3.4);
            mouth.cubicTo(-5, -5, -3, -2, -1, -3.6);
            mouth.cubicTo(1, -5, 3, -2, 4.5, -3.6);
            p.drawPath(mouth);
            QPainterPath drop;
            drop.moveTo(12, -19);
            drop.cubicTo(14.5, -15, 15, -13, 12, -12.2);
            drop.cubicTo(9, -13, 9.5, -15, 12, -19);
            inked(p, drop, palette::kSweat, 1.1);
            break;
        }
    }
    p.restore();
}

// ---------------------------------------------------------------------------------------------
// Lettering

void drawLettering(QPainter& painter, const QPainterPath& shape, const LetterLook& look) {
    QPainter& p = painter;
    const QRectF box = shape.boundingRect();
    p.save();
    p.setBrush(Qt::NoBrush);
    if (look.rim > 0) {
        QPen rim(look.rimColor, look.outline * 2 + look.rim * 2);
        rim.setJoinStyle(Qt::RoundJoin);
        p.setPen(rim);
        p.drawPath(shape.translated(look.shadow));
        p.drawPath(shape);
    }
    if (!look.shadow.isNull()) {
        QPen pen(look.shadowColor, look.outline * 2);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(look.shadowColor);
        p.drawPath(shape.translated(look.shadow));
    }
    QPen outline(look.outlineColor, look.outline * 2);
    outline.setJoinStyle(Qt::RoundJoin);
    p.setPen(outline);
    p.drawPath(shape);
    p.setPen(Qt::NoPen);
    p.setBrush(verticalGradient(box, look.top, look.bottom));
    p.drawPath(shape);
    // Shine: the top part of the letters, lightened.
    QPainterPath shine;
    shine.addRect(QRectF(box.left() - 2, box.top() - 2, box.width() + 4, box.height() * 0.38 + 2));
    p.setBrush(palette::kLetteringShine);
    p.drawPath(shape.intersected(shine));
    p.restore();
}

void drawTextCentred(QPainter& painter, QStringView text, QPointF centre, const Lettering& style,
                     const LetterLook& look) {
    const QPainterPath shape = letteringShape(text, style);
    const QRectF box = shape.boundingRect();
    drawLettering(painter, shape.translated(centre - box.center()), look);
}

}  // namespace art
