#include "art/garden.h"

#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/palette.h"

namespace art {

namespace {

QPainterPath rotated(const QPainterPath& path, double degrees) {
    return QTransform().rotate(degrees).map(path);
}

// A heart-shaped clover leaflet, its point at the origin and its notch straight up.
QPainterPath leaflet(double size) {
    const double s = size;
    QPainterPath leaf;
    leaf.moveTo(0, 0);
    leaf.cubicTo(-0.75 * s, -0.2 * s, -0.8 * s, -1.05 * s, -0.32 * s, -1.05 * s);
    leaf.quadTo(-0.06 * s, -1.05 * s, 0, -0.8 * s);
    leaf.quadTo(0.06 * s, -1.05 * s, 0.32 * s, -1.05 * s);
    leaf.cubicTo(0.8 * s, -1.05 * s, 0.75 * s, -0.2 * s, 0, 0);
    leaf.closeSubpath();
    return leaf;
}

void drawCloverSprig(QPainter& p, QPointF centre, double size, double turn, bool dark) {
    QPainterPath sprig;
    sprig.setFillRule(Qt::WindingFill);
    for (int i = 0; i < 3; ++i) {
        sprig.addPath(rotated(leaflet(size), turn + i * 120.0));
    }
    sprig = sprig.simplified().translated(centre);
    const QColor top = dark ? palette::kDarkCloverTop : palette::kCloverTop;
    const QColor bottom = dark ? palette::kDarkCloverBottom : palette::kCloverBottom;
    inked(p, sprig, verticalGradient(sprig.boundingRect(), top, bottom),
          std::max(0.7, size * 0.16));
    // The pale chevron each leaflet of white clover carries.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(palette::kCloverMark, std::max(0.6, size * 0.13), Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    for (int i = 0; i < 3; ++i) {
        QPainterPath mark;
        mark.moveTo(-0.3 * size, -0.62 * size);
        mark.lineTo(0, -0.45 * size);
        mark.lineTo(0.3 * size, -0.62 * size);
        p.drawPath(rotated(mark, turn + i * 120.0).translated(centre));
    }
}

}  // namespace

void drawDaisy(QPainter& painter, QPointF centre, double radius, double turn) {
    QPainter& p = painter;
    constexpr int kPetals = 11;
    QPainterPath petals;
    petals.setFillRule(Qt::WindingFill);
    for (int i = 0; i < kPetals; ++i) {
        QPainterPath petal;
        petal.addEllipse(QPointF(0, -radius * 0.56), radius * 0.24, radius * 0.46);
        petals.addPath(rotated(petal, turn + i * 360.0 / kPetals));
    }
    petals = petals.simplified().translated(centre);
    QRadialGradient white(centre, radius);
    white.setColorAt(0, palette::kPetalShade);
    white.setColorAt(0.5, palette::kWhite);
    white.setColorAt(1, palette::kPetalTip);
    inked(p, petals, QBrush(white), std::max(0.7, radius * 0.13));
    QPainterPath heart;
    heart.addEllipse(centre, radius * 0.34, radius * 0.34);
    QRadialGradient yellow(centre - QPointF(radius * 0.12, radius * 0.12), radius * 0.4);
    yellow.setColorAt(0, palette::kDaisyHeartLight);
    yellow.setColorAt(1, palette::kDaisyHeartDeep);
    inked(p, heart, QBrush(yellow), std::max(0.6, radius * 0.11));
}

void drawCloverPatch(QPainter& painter, QPointF centre, double radius, Rng& rng) {
    const int sprigs = 4 + rng.below(4);
    for (int i = 0; i < sprigs; ++i) {
        const double a = rng.uniform(0, 2 * std::numbers::pi);
        const double r = radius * std::sqrt(rng.uniform(0, 1));
        drawCloverSprig(painter, centre + QPointF(std::cos(a) * r, std::sin(a) * r * 0.8),
                        rng.uniform(5.0, 6.6), rng.uniform(0, 120), rng.below(3) == 0);
    }
}

void drawTuft(QPainter& painter, QPointF base, double height, Rng& rng) {
    const int blades = 4 + rng.below(3);
    for (int i = 0; i < blades; ++i) {
        const double spread = (i - (blades - 1) / 2.0);
        const QPointF foot = base + QPointF(spread * 2.2, 0);
        const double h = height * rng.uniform(0.7, 1.0) * (1 - std::abs(spread) * 0.12);
        const QPointF tip = foot + QPointF(spread * 2.6 + rng.uniform(-1.5, 1.5), -h);
        const double w = rng.uniform(3.0, 3.8);
        QPainterPath blade;
        blade.moveTo(foot + QPointF(-w / 2, 0));
        blade.quadTo(foot + QPointF(-w / 2 + (tip.x() - foot.x()) * 0.2, -h * 0.55), tip);
        blade.quadTo(foot + QPointF(w / 2 + (tip.x() - foot.x()) * 0.2, -h * 0.5),
                     foot + QPointF(w / 2, 0));
        blade.closeSubpath();
        const bool light = rng.below(2) == 0;
        inked(painter, blade,
              verticalGradient(blade.boundingRect(),
                               light ? palette::kLightTuftTop : palette::kTuftTop,
                               light ? palette::kLightTuftBottom : palette::kTuftBottom),
              0.8);
    }
}

void drawTulip(QPainter& painter, QPointF root, double height, const QColor& petals, double lean) {
    QPainter& p = painter;
    const QPointF head = root + QPointF(lean, -height);
    QPainterPath stem;
    stem.moveTo(root);
    stem.quadTo(root + QPointF(lean * 0.2, -height * 0.5), head);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(palette::kInk, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(stem);
    p.setPen(QPen(palette::kStem, 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(stem);
    for (double side : {-1.0, 1.0}) {
        QPainterPath leaf;
        const QPointF foot = root + QPointF(0, -1);
        leaf.moveTo(foot);
        leaf.quadTo(foot + QPointF(side * 5, -height * 0.25),
                    foot + QPointF(side * 3.5, -height * 0.6));
        leaf.quadTo(foot + QPointF(side * 1.5, -height * 0.25), foot);
        inked(p, leaf, palette::kTulipLeaf, 0.9);
    }
    const double r = std::max(3.0, height * 0.24);
    QPainterPath cup;
    cup.moveTo(head + QPointF(-r, -r * 0.9));
    cup.lineTo(head + QPointF(-r * 0.45, -r * 0.35));
    cup.lineTo(head + QPointF(0, -r * 1.05));
    cup.lineTo(head + QPointF(r * 0.45, -r * 0.35));
    cup.lineTo(head + QPointF(r, -r * 0.9));
    cup.quadTo(head + QPointF(r * 1.05, r * 0.55), head + QPointF(0, r * 0.55));
    cup.quadTo(head + QPointF(-r * 1.05, r * 0.55), head + QPointF(-r, -r * 0.9));
    cup.closeSubpath();
    inked(p, cup, verticalGradient(cup.boundingRect(), petals.lighter(135), petals), 1.0);
    p.setPen(QPen(palette::kPetalShine, 1.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(head + QPointF(-r * 0.55, -r * 0.3), head + QPointF(-r * 0.5, r * 0.15));
}

void drawFlowerBed(QPainter& painter, const QRectF& bed, Side lawnSide, Rng& rng) {
    QPainter& p = painter;
    const bool alongLeft = lawnSide == Side::Left;
    constexpr double kBoard = 6;
    const QRectF board = alongLeft ? QRectF(bed.left(), bed.top() - 4, kBoard, bed.height() + 8)
                                   : QRectF(bed.left() - 4, bed.top(), bed.width() + 8, kBoard);
    const QRectF soil =
        alongLeft ? bed.adjusted(kBoard - 1, 0, 0, 0) : bed.adjusted(0, kBoard - 1, 0, 0);
    p.fillRect(soil, verticalGradient(soil, palette::kSoilTop, palette::kSoilBottom));
    p.setPen(Qt::NoPen);
    const int crumbs = static_cast<int>(soil.width() * soil.height() / 24);
    for (int i = 0; i < crumbs; ++i) {
        p.setBrush(rng.below(2) ? palette::kCrumbDark : palette::kCrumbLight);
        p.drawEllipse(
            QPointF(rng.uniform(soil.left(), soil.right()), rng.uniform(soil.top(), soil.bottom())),
            rng.uniform(0.6, 1.5), rng.uniform(0.5, 1.1));
    }

    // Tulips of a few colours along the bed, small daisies between them.
    const double length = alongLeft ? soil.height() : soil.width();
    for (double s = rng.uniform(4, 10); s < length - 4; s += rng.uniform(14, 20)) {
        const double depth = alongLeft ? soil.width() : soil.height();
        const QPointF root =
            alongLeft ? QPointF(soil.left() + depth * rng.uniform(0.45, 0.65), soil.top() + s + 8)
                      : QPointF(soil.left() + s, soil.bottom() - rng.uniform(2, 5));
        const double height = alongLeft ? rng.uniform(10, 13) : rng.uniform(15, 20);
        drawTulip(p, root, height, palette::kTulips[static_cast<std::size_t>(rng.below(5))],
                  rng.uniform(-1.5, 1.5));
        if (rng.below(2) == 0) {
            const QPointF gap = root + (alongLeft ? QPointF(rng.uniform(-3, 3), 8)
                                                  : QPointF(8, -rng.uniform(2, 6)));
            drawDaisy(p, gap, 3.2, rng.uniform(0, 30));
        }
    }

    // The board, with its grain, and the lawn spilling over it.
    QPainterPath plank;
    plank.addRoundedRect(board, 2, 2);
    inked(p, plank,
          alongLeft ? verticalGradient(board, palette::kSideBoardTop, palette::kSideBoardBottom)
                    : verticalGradient(board, palette::kBoardTop, palette::kBoardBottom),
          1.3);
    p.setPen(QPen(palette::kWoodGrain, 0.8, Qt::SolidLine, Qt::RoundCap));
    for (double s = rng.uniform(6, 20); s < (alongLeft ? board.height() : board.width()) - 6;
         s += rng.uniform(26, 46)) {
        const double run = rng.uniform(8, 16);
        if (alongLeft) {
            p.drawLine(QPointF(board.center().x() + rng.uniform(-1, 1), board.top() + s),
                       QPointF(board.center().x(), board.top() + s + run));
        } else {
            p.drawLine(QPointF(board.left() + s, board.center().y() + rng.uniform(-1, 1)),
                       QPointF(board.left() + s + run, board.center().y()));
        }
    }
}

}  // namespace art
