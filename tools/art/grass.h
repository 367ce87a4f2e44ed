#pragma once

// Long and cut grass, the ground of the lawn and of every meadow in the pictures.

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>

namespace art {

// The texture repeats every 80 pixels, the size of a lawn cell; the lawn of the game
// breaks the repeat with drifts of light and shade, flowers and clover laid over it.
// A cell is drawn at the given scale: at 2 it is 160 pixels square with the blades drawn in
// twice the detail, not enlarged.
enum class Grass { Wild, Mowed };
QImage grassCell(Grass kind, int scale = 1);
// Fills the area with grass whose pattern is fixed to the window's coordinates; `origin` is
// where the painter's (0, 0) lies in the window. The grass is drawn at the scale of the image
// the painter draws on (its device pixel ratio).
void paintGrass(QPainter& painter, const QRectF& area, Grass kind, QPointF origin = {});

}  // namespace art
