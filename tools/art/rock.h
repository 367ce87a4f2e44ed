#pragma once

// The rock hidden in the lawn, the villain of the story.

#include <QPainter>
#include <QPointF>

namespace art {

// The hidden rock of the lawn and its faces: none (a plain rock), eyes shut and smiling
// (content), sly eyes `open` from 0 to 1 (watching), the same with a wide grin (grinning), and
// eyes wide with a drop of sweat (nervous). A `heat` above 0 turns it red-hot, 1 at most.
enum class RockFace { None, Content, Watching, Grinning, Nervous };
void drawRock(QPainter& painter, QPointF ground, double size, RockFace face, double open = 1,
              double heat = 0);

}  // namespace art
