#include "art/grass.h"

#include <QTransform>
#include <algorithm>
#include <vector>

#include "art/palette.h"
#include "art/style.h"

namespace art {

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

}  // namespace art
