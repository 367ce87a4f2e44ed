#pragma once

// The shared drawing kit of the game's artwork, so that every picture keeps one cartoon style:
// the sizes of the pictures, a seeded generator, bold outlines and the small shapes the
// drawings are built of. Its colours are in palette.h; grass, the mower, the rock, bursts and
// lettering each have a header of their own.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <cstdint>

#include "game/client_area.h"
#include "game/lawn.h"

namespace art {

// Sizes of the picture files, and the lawn's grid, as the game fixes them: a tile picture is
// drawn for a tile, a window picture for the client area.
using ::kTileHeight;
using ::kTileWidth;
inline constexpr int kWindowWidth = kClientAreaWidth;
inline constexpr int kWindowHeight = kClientAreaHeight;
inline constexpr int kCell = kCellSize;

// The play tiles (the mowers and the explosion laid over the lawn) are transparent along their
// edges: the outer kTileClearEdge pixels of every side, which take in the strips a tile shares
// with its neighbours, so that a tile shows the lawn under it there wherever it stands. The
// drawing fades out over the kTileFade pixels inside that.
inline constexpr int kTileClearEdge = 3;
inline constexpr int kTileFade = 3;
// Along the bottom the clear edge is as tall as the strip the lives label covers in the bottom
// row of tiles (from y 392 of the window to the lawn's foot at 401), so that a play tile shows
// all it shows in every row and the label cuts nothing off.
inline constexpr int kTileClearFoot = 9;

// A small seeded generator (xorshift32), so that every build draws the same pictures.
class Rng {
  public:
    explicit Rng(std::uint32_t seed) : state_(seed == 0 ? 0x9e3779b9u : seed) {}
    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // A number in [low, high).
    double uniform(double low, double high) {
        return low + (high - low) * (static_cast<double>(next() >> 8) / 16777216.0);
    }
    // A whole number in [0, count).
    int below(int count) { return static_cast<int>(next() % static_cast<std::uint32_t>(count)); }

  private:
    std::uint32_t state_;
};

// A painter on the image with antialiasing switched on.
void prepare(QPainter& painter);

// Fills the shape and draws the bold dark outline around it.
void inked(QPainter& painter, const QPainterPath& shape, const QBrush& fill, double outline);

// A vertical gradient from top to bottom of the rectangle.
QBrush verticalGradient(const QRectF& rect, const QColor& top, const QColor& bottom);

// Small shapes the drawings are built of: an angle in degrees as radians, a line drawn as a
// round-ended tube of the given width, an ellipse and a rounded rectangle.
double rad(double degrees);
QPainterPath tube(const QPainterPath& line, double width);
QPainterPath ellipse(QPointF c, double rx, double ry);
QPainterPath roundedRect(const QRectF& r, double radius);

}  // namespace art
