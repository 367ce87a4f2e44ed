// The lawn of the game, background.bmp: long uncut grass with daisies and clover on the grid
// of the tiles, and a flower bed along its right and bottom edges. The play tiles are
// transparent round what they show, so nothing here needs to repeat with the grid.
#include <QRadialGradient>
#include <cmath>
#include <vector>

#include "art/garden.h"
#include "art/grass.h"
#include "art/palette.h"
#include "art/pictures.h"
#include "art/style.h"

namespace art {

namespace {

// The lawn proper: the grid of the tiles, 5 cells of 80 pixels and the last tile's overlap.
const QRectF kLawn(0, 0, 4 * kCell + kTileWidth, 4 * kCell + kTileHeight);

// The lives label and the Mow button cover the picture down to this row; the rows below it
// show under them across the whole width.
constexpr double kUnderControls = 433;

// Places in the lawn at least `spacing` apart from each other and from `taken`.
std::vector<QPointF> scatter(int count, double spacing, std::vector<QPointF>& taken, Rng& rng) {
    std::vector<QPointF> places;
    for (int tries = 0; tries < count * 40 && static_cast<int>(places.size()) < count; ++tries) {
        const QPointF c(rng.uniform(kLawn.left() + 4, kLawn.right() - 4),
                        rng.uniform(kLawn.top() + 4, kLawn.bottom() - 4));
        bool clear = true;
        for (const QPointF& other : taken) {
            clear = clear && std::hypot(c.x() - other.x(), c.y() - other.y()) >= spacing;
        }
        if (clear) {
            places.push_back(c);
            taken.push_back(c);
        }
    }
    return places;
}

// Light and dark drifts in the grass, much larger than its texture, so the eye finds no grid.
void drawMottling(QPainter& p, Rng& rng) {
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 34; ++i) {
        const QPointF c(rng.uniform(-20, kLawn.right() + 20),
                        rng.uniform(-20, kLawn.bottom() + 20));
        const double r = rng.uniform(26, 60);
        const bool dark = rng.below(2) == 0;
        QRadialGradient drift(c, r);
        const QColor tint = dark ? palette::kDriftDark : palette::kDriftLight;
        drift.setColorAt(0, tint);
        drift.setColorAt(1, palette::withAlpha(tint, 0));
        p.setBrush(QBrush(drift));
        p.drawEllipse(c, r * 1.3, r);
    }
}

}  // namespace

QImage drawLawn(int scale) {
    QImage image = newWindow(scale);
    QPainter p(&image);
    prepare(p);
    paintGrass(p, QRectF(0, 0, kWindowWidth, kWindowHeight), Grass::Wild);
    Rng rng(4242);
    drawMottling(p, rng);

    std::vector<QPointF> taken;
    for (const QPointF& c : scatter(30, 26, taken, rng)) {
        drawTuft(p, c, rng.uniform(11, 15), rng);
    }
    for (const QPointF& c : scatter(14, 40, taken, rng)) {
        drawCloverPatch(p, c, rng.uniform(9, 14), rng);
    }
    // Daisies, alone or two and three together.
    for (const QPointF& c : scatter(26, 24, taken, rng)) {
        const int group = 1 + rng.below(3);
        for (int i = 0; i < group; ++i) {
            const QPointF offset =
                i == 0 ? QPointF() : QPointF(rng.uniform(-9, 9), rng.uniform(-8, 8));
            drawDaisy(p, c + offset, rng.uniform(4.2, 5.6), rng.uniform(0, 40));
        }
    }

    // The bed along the right edge, then the one along the bottom, whose board takes the corner.
    drawFlowerBed(p, QRectF(kLawn.right(), 0, kWindowWidth - kLawn.right(), kLawn.bottom()),
                  Side::Left, rng);
    drawFlowerBed(p, QRectF(0, kLawn.bottom(), kWindowWidth, kWindowHeight - kLawn.bottom()),
                  Side::Top, rng);
    // The long grass leans over the boards here and there.
    for (double y = rng.uniform(6, 20); y < kLawn.bottom() - 6; y += rng.uniform(22, 40)) {
        drawTuft(p, QPointF(kLawn.right() - 2, y), rng.uniform(7, 10), rng);
    }
    for (double x = rng.uniform(6, 20); x < kWindowWidth - 6; x += rng.uniform(22, 40)) {
        drawTuft(p, QPointF(x, kLawn.bottom() + 3), rng.uniform(7, 10), rng);
    }
    // Under the controls the bed ends in a clean edge, its soil's darkest brown, with no
    // crumbs or flowers cut off there.
    p.fillRect(QRectF(0, kUnderControls, kWindowWidth, kWindowHeight - kUnderControls),
               palette::kSoilBottom);
    return image;
}

}  // namespace art
