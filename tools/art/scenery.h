#pragma once

// The pieces of the window pictures that the title and the victory share: the sky, the sun,
// clouds, the hills and the fence at the end of the lawn, speech bubbles, smoke, the logo.

#include <QColor>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QStringView>
#include <cstdint>

#include "art/style.h"

namespace art {

inline const QRectF kWindowRect(0, 0, kWindowWidth, kWindowHeight);

// A summer sky from the top of the window down to `horizon`.
void drawSky(QPainter& painter, const QColor& top, const QColor& bottom, double horizon);
void drawSun(QPainter& painter, QPointF centre, double radius, double turn, bool face);
// The sun's twelve rays, each a spike standing clear of its disc, turned `turn` degrees
// clockwise from the first, which points to the right; drawn with an outline kSunRayOutline
// wide.
QList<QPainterPath> sunRays(QPointF centre, double radius, double turn);
inline constexpr double kSunRayOutline = 2;
// Three clouds, moved `drift` pixels to the right (they come back in at the left).
void drawClouds(QPainter& painter, double drift, std::uint32_t seed);
// Green hills behind a white picket fence, the fence's foot at `horizon`.
void drawHillsAndFence(QPainter& painter, double horizon, const QColor& hill, const QColor& wood);

// A speech bubble with its tail pointing at `speaker`; the text in our lettering, `unit`
// pixels to a grid step.
void drawBubble(QPainter& painter, const QRectF& box, QPointF speaker, QStringView text,
                double unit);
// Stars circling a dazed head.
void drawDizzy(QPainter& painter, QPointF centre, double turn);
// Puffs of grey smoke rising from `from`.
void drawSmokeWisps(QPainter& painter, QPointF from, int count, Rng& rng);
// A ball of fire, red outside and yellow at its heart.
void drawFireball(QPainter& painter, QPointF centre, double size, Rng& rng);
// The white-hot flash of an explosion over the whole window.
void drawFlash(QPainter& painter, QPointF centre, Rng& rng);

// The logo: TURF in fresh green, WRATH in flames, each letter tilted a little; `size` is the
// lettering's unit, `squash` its height against its width (1 at rest).
void drawLogo(QPainter& painter, QPointF centre, double size, double squash);
// Where the logo at rest reaches, its rims and shadows included.
QRectF logoBounds(QPointF centre, double size);
// A red ribbon for the subtitle, its ends folded back, showing the first `shown` characters.
void drawBanner(QPainter& painter, QPointF centre, QStringView subtitle, int shown);
// Where the ribbon reaches, its folded ends and outlines included.
QRectF bannerBounds(QPointF centre, QStringView subtitle);

}  // namespace art
