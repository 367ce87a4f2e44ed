#pragma once

// The shared drawing kit of the game's artwork: colours, outlines, grass, the mower and the
// pieces of explosions and parties, so that every picture keeps one cartoon style.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <cstdint>

#include "art/glyphs.h"
#include "art/palette.h"

namespace art {

// Sizes of the picture files, and the lawn's grid.
inline constexpr int kTileWidth = 83;
inline constexpr int kTileHeight = 81;
inline constexpr int kWindowWidth = 425;
inline constexpr int kWindowHeight = 435;
inline constexpr int kCell = 80;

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

// Grass. The texture repeats every 80 pixels, the size of a lawn cell; the lawn of the game
// breaks the repeat with drifts of light and shade, flowers and clover laid over it.
// A cell is drawn at the given scale: at 2 it is 160 pixels square with the blades drawn in
// twice the detail, not enlarged.
enum class Grass { Wild, Mowed };
QImage grassCell(Grass kind, int scale = 1);
// Fills the area with grass whose pattern is fixed to the window's coordinates; `origin` is
// where the painter's (0, 0) lies in the window. The grass is drawn at the scale of the image
// the painter draws on (its device pixel ratio).
void paintGrass(QPainter& painter, const QRectF& area, Grass kind, QPointF origin = {});

// The mower: a red push mower with a yellow grass bag, a face on its engine and its handle
// trailing behind. At scale 1 it is about 80 pixels long and 70 high.
enum class Mood { Determined, Happy, Dazed, Angry, Cool, Party };
struct MowerPose {
    QPointF ground;  // the point on the ground under the middle of the deck
    double scale = 1.0;
    bool facingRight = true;
    Mood mood = Mood::Determined;
    double tilt = 0;       // degrees, nose up when positive
    double wheelTurn = 0;  // degrees
    bool shadow = true;
    bool sooty = false;
    bool bandage = false;
    bool partyHat = false;
    bool partyHorn = false;
    bool bag = true;
    bool brokenHandle = false;
    bool smallSize = false;  // fewer details, for the window icon
};
void drawMower(QPainter& painter, const MowerPose& pose);

// A loose mower wheel, and a bolt: pieces flying off an explosion.
void drawWheel(QPainter& painter, QPointF centre, double radius, double turn);
void drawBolt(QPainter& painter, QPointF centre, double size, double turn);
void drawHandlePiece(QPainter& painter, QPointF centre, double length, double turn);
void drawSpring(QPainter& painter, QPointF centre, double size, double turn);

// A jagged comic burst.
QPainterPath starburst(QPointF centre, double inner, double outer, int points, double turn,
                       Rng& rng);
// A billowing cloud of overlapping puffs.
QPainterPath puffCloud(QPointF centre, double radiusX, double radiusY, int puffs, Rng& rng);
// A four-pointed twinkle.
void drawTwinkle(QPainter& painter, QPointF centre, double size, const QColor& color);

// Confetti strips and dots in the area.
void drawConfetti(QPainter& painter, const QRectF& area, int count, Rng& rng, double size = 1);

// The hidden rock of the lawn and its faces: none (a plain rock), eyes shut and smiling
// (content), sly eyes `open` from 0 to 1 (watching), the same with a wide grin (grinning), and
// eyes wide with a drop of sweat (nervous). A `heat` above 0 turns it red-hot, 1 at most.
enum class RockFace { None, Content, Watching, Grinning, Nervous };
void drawRock(QPainter& painter, QPointF ground, double size, RockFace face, double open = 1,
              double heat = 0);

// Lettering in the cartoon style: a fill that runs from `top` to `bottom`, a dark outline,
// a drop shadow and a shine.
struct LetterLook {
    QColor top;
    QColor bottom;
    double outline = 3;
    QPointF shadow = {3, 3};
    QColor shadowColor = palette::kLetteringShadow;
    QColor outlineColor = palette::kInk;
    double rim = 0;  // a light rim outside the outline, when not 0
    QColor rimColor = Qt::white;
};
void drawLettering(QPainter& painter, const QPainterPath& shape, const LetterLook& look);

// Text centred on a point, in the cartoon style.
void drawTextCentred(QPainter& painter, QStringView text, QPointF centre, const Lettering& style,
                     const LetterLook& look);

}  // namespace art
