#pragma once

// Comic bursts, puffy clouds, twinkles and confetti.

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include "art/style.h"

namespace art {

// A jagged comic burst.
QPainterPath starburst(QPointF centre, double inner, double outer, int points, double turn,
                       Rng& rng);
// A billowing cloud of overlapping puffs.
QPainterPath puffCloud(QPointF centre, double radiusX, double radiusY, int puffs, Rng& rng);
// A four-pointed twinkle.
void drawTwinkle(QPainter& painter, QPointF centre, double size, const QColor& color);

// Confetti strips and dots in the area.
void drawConfetti(QPainter& painter, const QRectF& area, int count, Rng& rng, double size = 1);

}  // namespace art
