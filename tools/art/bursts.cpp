#include "art/bursts.h"

#include <cmath>
#include <numbers>

#include "art/palette.h"
#include "art/style.h"

namespace art {

namespace {

constexpr double kPi = std::numbers::pi;

}  // namespace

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

}  // namespace art
