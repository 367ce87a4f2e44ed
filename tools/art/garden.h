#pragma once

// The garden's small things, in the outline style of the rest: daisies, clover, tufts of long
// grass, tulips and the wooden edging of a flower bed. Sizes are in the picture's pixels.

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRectF>

#include "art/style.h"

namespace art {

// A daisy seen from above: white petals round a yellow heart, `radius` to the petals' tips.
void drawDaisy(QPainter& painter, QPointF centre, double radius, double turn);

// A patch of clover: a few three-leaved sprigs scattered round `centre`.
void drawCloverPatch(QPainter& painter, QPointF centre, double radius, Rng& rng);

// A tuft of long, uncut grass: a few outlined blades standing up from `base`.
void drawTuft(QPainter& painter, QPointF base, double height, Rng& rng);

// A tulip on its stem, the stem's foot at `root`.
void drawTulip(QPainter& painter, QPointF root, double height, const QColor& petals, double lean);

// A flower bed: dark soil with tulips and daisies, edged towards the lawn by a wooden board.
// The board runs along the side of `bed` named by `lawnSide`.
enum class Side { Left, Top };
void drawFlowerBed(QPainter& painter, const QRectF& bed, Side lawnSide, Rng& rng);

}  // namespace art
