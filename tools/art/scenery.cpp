#include "art/scenery.h"

#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/bursts.h"
#include "art/glyphs.h"
#include "art/lettering.h"
#include "art/palette.h"

namespace art {

namespace {

// The logo's lettering: the outline, the light rim outside it and the drop shadow.
constexpr double kLogoOutline = 3.0;
constexpr double kLogoRim = 3.0;
const QPointF kLogoShadow(4, 5);

// Where the i-th letter of the logo stands: its centre moved to its place along the word,
// raised or lowered a little, squashed and tilted.
QTransform logoLetterPlace(int i, double middle, QPointF centre, double size, double squash) {
    const double tilts[] = {-6, 3, -3, 5, -4, 4, -5, 3, 6};
    const double lifts[] = {4, -2, 3, -3, 2, -4, 1, -2, 3};
    QTransform place;
    place.translate(middle, centre.y() + lifts[i] * size / 4);
    place.scale(1, squash);
    place.rotate(tilts[i]);
    return place;
}

}  // namespace

void drawLogo(QPainter& p, QPointF centre, double size, double squash) {
    const QString word = QStringLiteral("TURFWRATH");
    const Lettering type{size, 2.7, 0.9};
    double x = centre.x() - letteringWidth(word, type) / 2;
    for (int i = 0; i < word.size(); ++i) {
        const QString letter = word.mid(i, 1);
        const QPainterPath shape = letteringShape(letter, type);
        const double w = letteringWidth(letter, type);
        const bool turf = i < 4;
        LetterLook look{turf ? palette::kTurfTop : palette::kWrathTop,
                        turf ? palette::kTurfBottom : palette::kWrathBottom, kLogoOutline,
                        kLogoShadow, palette::withAlpha(palette::kInk, 200)};
        look.rim = kLogoRim;
        p.save();
        p.setTransform(logoLetterPlace(i, x + w / 2, centre, size, squash), true);
        drawLettering(p, shape.translated(-shape.boundingRect().center()), look);
        p.restore();
        x += w + type.tracking * size;
    }
}

void drawSky(QPainter& p, const QColor& top, const QColor& bottom, double horizon) {
    const QRectF sky(0, 0, kWindowWidth, horizon + 2);
    p.fillRect(sky, verticalGradient(sky, top, bottom));
}

namespace {

// The sun's rays round its centre, before they are turned and put in place.
QPainterPath raysRoundTheCentre(double radius) {
    QPainterPath rays;
    for (int i = 0; i < 12; ++i) {
        const double a = i * std::numbers::pi / 6;
        QPainterPath ray;
        ray.moveTo(std::cos(a - 0.12) * radius * 1.15, std::sin(a - 0.12) * radius * 1.15);
        ray.lineTo(std::cos(a) * radius * 1.65, std::sin(a) * radius * 1.65);
        ray.lineTo(std::cos(a + 0.12) * radius * 1.15, std::sin(a + 0.12) * radius * 1.15);
        ray.closeSubpath();
        rays.addPath(ray);
    }
    return rays;
}

QTransform sunPlace(QPointF centre, double turn) {
    return QTransform::fromTranslate(centre.x(), centre.y()).rotate(turn);
}

}  // namespace

QList<QPainterPath> sunRays(QPointF centre, double radius, double turn) {
    QList<QPainterPath> rays;
    for (const QPolygonF& ray : raysRoundTheCentre(radius).toSubpathPolygons()) {
        QPainterPath path;
        path.addPolygon(ray);
        path.closeSubpath();
        rays.append(sunPlace(centre, turn).map(path));
    }
    return rays;
}

void drawSun(QPainter& p, QPointF centre, double radius, double turn, bool face) {
    // Drawn round the centre through the painter's transform rather than as the paths of
    // sunRays: mapped paths antialias a pixel here and there differently.
    p.save();
    p.setTransform(sunPlace(centre, turn), true);
    inked(p, raysRoundTheCentre(radius), palette::kSunRay, kSunRayOutline);
    p.restore();
    QPainterPath disc;
    disc.addEllipse(centre, radius, radius);
    inked(p, disc, verticalGradient(disc.boundingRect(), palette::kSunTop, palette::kSunBottom),
          2.4);
    if (face) {
        p.setPen(QPen(palette::kInk, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        for (double dx : {-radius * 0.33, radius * 0.33}) {
            QPainterPath eye;
            eye.moveTo(centre + QPointF(dx - 4, -radius * 0.15));
            eye.quadTo(centre + QPointF(dx, -radius * 0.45),
                       centre + QPointF(dx + 4, -radius * 0.15));
            p.drawPath(eye);
        }
        QPainterPath smile;
        smile.moveTo(centre + QPointF(-radius * 0.4, radius * 0.2));
        smile.quadTo(centre + QPointF(0, radius * 0.65),
                     centre + QPointF(radius * 0.4, radius * 0.2));
        p.drawPath(smile);
        p.setPen(Qt::NoPen);
        p.setBrush(palette::kSunBlush);
        p.drawEllipse(centre + QPointF(-radius * 0.58, radius * 0.2), 4, 3);
        p.drawEllipse(centre + QPointF(radius * 0.58, radius * 0.2), 4, 3);
    }
}

void drawClouds(QPainter& p, double drift, std::uint32_t seed) {
    Rng rng(seed);
    // At a drift of 72, in the title picture, they stand clear of the difficulty box, which
    // covers (120, 64) to (273, 201) at the first New Game: one over the tree, one above the
    // box and one under the sun.
    const QPointF places[] = {{-30, 36}, {133, 31}, {278, 150}};
    for (const QPointF& place : places) {
        const double w = rng.uniform(34, 50);
        double x = place.x() + drift;
        x = std::fmod(x + 80, kWindowWidth + 160) - 80;
        inked(p, puffCloud(QPointF(x, place.y()), w, w * 0.45, 7, rng), palette::kWhite, 2.2);
    }
}

void drawHillsAndFence(QPainter& p, double horizon, const QColor& hill, const QColor& wood) {
    QPainterPath hills;
    hills.setFillRule(Qt::WindingFill);  // where they overlap, one hill, not a hole
    hills.addEllipse(QPointF(90, horizon + 30), 190, 70);
    hills.addEllipse(QPointF(360, horizon + 40), 170, 80);
    // A third between them, so that the hills stand above the fence's top rail all along it
    // and no sky shows through its slots.
    hills.addEllipse(QPointF(235, horizon + 25), 110, 62);
    inked(p, hills.simplified(), hill, 2.4);
    // A picket fence along the end of the lawn.
    QPainterPath fence;
    fence.setFillRule(Qt::WindingFill);
    for (double x = 4; x < kWindowWidth; x += 22) {
        QPainterPath picket;
        picket.moveTo(x, horizon + 4);
        picket.lineTo(x, horizon - 38);
        picket.lineTo(x + 7, horizon - 46);
        picket.lineTo(x + 14, horizon - 38);
        picket.lineTo(x + 14, horizon + 4);
        picket.closeSubpath();
        fence.addPath(picket);
    }
    fence.addRect(QRectF(0, horizon - 30, kWindowWidth, 7));
    fence.addRect(QRectF(0, horizon - 12, kWindowWidth, 7));
    inked(p, fence.simplified(), wood, 2.2);
}

// A speech bubble with its tail pointing at `speaker`.
void drawBubble(QPainter& p, const QRectF& box, QPointF speaker, QStringView text, double unit) {
    QPainterPath bubble;
    bubble.addRoundedRect(box, 16, 16);
    QPainterPath tail;
    // The tail starts inside the bubble at the point nearest the speaker and keeps its width
    // across the way it points, so that it never thins to a sliver.
    const QRectF inner = box.adjusted(14, 10, -14, -10);
    const QPointF base(std::clamp(speaker.x(), inner.left(), inner.right()),
                       std::clamp(speaker.y(), inner.top(), inner.bottom()));
    const QPointF way = speaker - base;
    const double length = std::max(1.0, std::hypot(way.x(), way.y()));
    const QPointF across(-way.y() / length * 10, way.x() / length * 10);
    tail.moveTo(base + across);
    tail.lineTo(speaker);
    tail.lineTo(base - across);
    tail.closeSubpath();
    inked(p, bubble.united(tail), Qt::white, 2.6);
    const Lettering type{unit, 2.2, 1.0};
    const QPainterPath shape = letteringShape(text, type);
    p.fillPath(shape.translated(box.center() - shape.boundingRect().center()), palette::kInk);
}

// Stars and birdies circling a dazed head.
void drawDizzy(QPainter& p, QPointF centre, double turn) {
    for (int i = 0; i < 4; ++i) {
        const double a = turn + i * std::numbers::pi / 2;
        const QPointF c = centre + QPointF(std::cos(a) * 34, std::sin(a) * 9);
        QPainterPath star;
        for (int k = 0; k < 10; ++k) {
            const double b = -std::numbers::pi / 2 + k * std::numbers::pi / 5;
            const double r = k % 2 == 0 ? 7.5 : 3.2;
            const QPointF pt = c + QPointF(std::cos(b) * r, std::sin(b) * r);
            k == 0 ? star.moveTo(pt) : star.lineTo(pt);
        }
        star.closeSubpath();
        inked(p, star, palette::kPartyYellow, 1.6);
    }
}

void drawSmokeWisps(QPainter& p, QPointF from, int count, Rng& rng) {
    for (int i = 0; i < count; ++i) {
        const QPointF c = from + QPointF(rng.uniform(-30, 30), -i * 22 - rng.uniform(0, 8));
        const double r = 10 + i * 3;
        inked(p, puffCloud(c, r, r * 0.8, 6, rng), palette::kWisp, 1.8);
    }
}

// A comic "KA-BOOM" flash over the whole picture.
void drawFlash(QPainter& p, QPointF centre, Rng& rng) {
    QRadialGradient glow(centre, 320);
    glow.setColorAt(0, palette::kWindowFlashCore);
    glow.setColorAt(0.5, palette::kWindowFlashGlow);
    glow.setColorAt(1, palette::kWindowFlashEdge);
    p.fillRect(kWindowRect, glow);
    inked(p, starburst(centre, 90, 190, 16, 4, rng), palette::kBigBurstOrange, 3.5);
    inked(p, starburst(centre, 70, 140, 14, -6, rng), palette::kBigBurstYellow, 3);
    inked(p, starburst(centre, 40, 80, 12, 10, rng), palette::kBigBurstWhite, 0);
}

void drawFireball(QPainter& p, QPointF centre, double size, Rng& rng) {
    inked(p, puffCloud(centre, size, size * 0.9, 11, rng), palette::kFireRed, 3.5);
    inked(p, puffCloud(centre + QPointF(0, 6), size * 0.74, size * 0.66, 9, rng),
          palette::kFireOrange, 0);
    inked(p, puffCloud(centre + QPointF(0, 10), size * 0.44, size * 0.4, 8, rng),
          palette::kFireballYellow, 0);
}

QRectF logoBounds(QPointF centre, double size) {
    const Lettering type{size, 2.7, 0.9};
    const QString word = QStringLiteral("TURFWRATH");
    // What the lettering paints round the ink of a letter and of its shadow: the outline and
    // the rim outside it.
    QPainterPathStroker reach;
    reach.setWidth(2 * (kLogoOutline + kLogoRim));
    reach.setJoinStyle(Qt::RoundJoin);
    double x = centre.x() - letteringWidth(word, type) / 2;
    QRectF bounds;
    for (int i = 0; i < word.size(); ++i) {
        const QString letter = word.mid(i, 1);
        const QPainterPath shape = letteringShape(letter, type);
        const double w = letteringWidth(letter, type);
        const QPainterPath ink = shape.translated(-shape.boundingRect().center());
        const QPainterPath painted =
            reach.createStroke(ink).united(reach.createStroke(ink.translated(kLogoShadow)));
        bounds |= logoLetterPlace(i, x + w / 2, centre, size, 1).map(painted).boundingRect();
        x += w + type.tracking * size;
    }
    return bounds;
}

void drawBanner(QPainter& p, QPointF centre, QStringView subtitle, int shown) {
    const Lettering type{1.45, 2.3, 1.0};
    const QPainterPath full = letteringShape(subtitle, type);
    constexpr double kHeight = 24;
    const double width = full.boundingRect().width() + 40;
    const QRectF band(centre.x() - width / 2, centre.y() - kHeight / 2, width, kHeight);
    // The ends, folded back behind the band, with a notch cut into each.
    for (double side : {-1.0, 1.0}) {
        const double edge = centre.x() + side * width / 2;
        QPainterPath end;
        end.moveTo(edge - side * 14, band.top() + 6);
        end.lineTo(edge + side * 20, band.top() + 6);
        end.lineTo(edge + side * 12, band.center().y() + 6);
        end.lineTo(edge + side * 20, band.bottom() + 6);
        end.lineTo(edge - side * 14, band.bottom() + 6);
        end.closeSubpath();
        inked(p, end, palette::kRibbonEnd, 2.2);
        QPainterPath fold;
        fold.moveTo(edge, band.bottom());
        fold.lineTo(edge - side * 8, band.bottom() + 6);
        fold.lineTo(edge, band.bottom() + 6);
        fold.closeSubpath();
        inked(p, fold, palette::kRibbonFold, 1.6);
    }
    QPainterPath ribbon;
    ribbon.addRoundedRect(band, 3, 3);
    inked(p, ribbon, verticalGradient(band, palette::kRibbonTop, palette::kRibbonBottom), 2.4);
    p.setPen(QPen(palette::kRibbonShine, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(band.topLeft() + QPointF(6, 4), band.topRight() + QPointF(-6, 4));
    if (shown > 0) {
        LetterLook look{
            palette::kWhite, palette::kSubtitleBottom, 1.6, {1.5, 1.5}, palette::kSubtitleShadow};
        // The words are set where they stand in the whole subtitle, so they do not move as
        // more of them come.
        const QPointF place = band.center() - full.boundingRect().center();
        drawLettering(p, letteringShape(subtitle.left(shown), type).translated(place), look);
    }
}

QRectF bannerBounds(QPointF centre, QStringView subtitle) {
    const double width =
        letteringShape(subtitle, Lettering{1.45, 2.3, 1.0}).boundingRect().width() + 40;
    // The folded ends reach 20 pixels past the band and 6 below it; the outlines 1.2 more.
    return QRectF(centre.x() - width / 2 - 22, centre.y() - 14, width + 44, 34);
}

}  // namespace art
