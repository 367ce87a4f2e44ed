#include "art/rock.h"

#include <algorithm>

#include "art/palette.h"
#include "art/style.h"

namespace art {

void drawRock(QPainter& painter, QPointF ground, double size, RockFace face, double open,
              double heat) {
    QPainter& p = painter;
    p.save();
    p.translate(ground);
    p.scale(size, size);
    p.setPen(Qt::NoPen);
    p.setBrush(palette::kRockShadow);
    p.drawEllipse(QPointF(0, 0), 20, 4);
    QPainterPath rock;
    rock.moveTo(-19, 0);
    rock.cubicTo(-21, -12, -12, -20, -2, -19);
    rock.cubicTo(10, -20, 19, -12, 19, 0);
    rock.closeSubpath();
    const auto glowing = [heat](const QColor& cold, const QColor& hot) {
        const double t = std::clamp(heat, 0.0, 1.0);
        return QColor::fromRgbF(cold.redF() + (hot.redF() - cold.redF()) * t,
                                cold.greenF() + (hot.greenF() - cold.greenF()) * t,
                                cold.blueF() + (hot.blueF() - cold.blueF()) * t);
    };
    inked(
        p, rock,
        verticalGradient(QRectF(-20, -20, 40, 20), glowing(palette::kRockTop, palette::kHotRockTop),
                         glowing(palette::kRockBottom, palette::kHotRockBottom)),
        2);
    p.setPen(QPen(palette::kRockShine, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-12, -13), QPointF(-6, -16));
    p.setPen(QPen(palette::kRockCrack, 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, -4), QPointF(12, -8));
    const QPointF eyes[] = {QPointF(-7, -10), QPointF(3, -10)};
    switch (face) {
        case RockFace::None:
            break;
        case RockFace::Content: {
            // Eyes shut in bliss, and a small smile.
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(palette::kInk, 1.6, Qt::SolidLine, Qt::RoundCap));
            for (const QPointF& c : eyes) {
                QPainterPath lid;
                lid.moveTo(c + QPointF(-3.2, -0.8));
                lid.quadTo(c + QPointF(0, 2.4), c + QPointF(3.2, -0.8));
                p.drawPath(lid);
            }
            QPainterPath smile;
            smile.moveTo(-5.5, -4.6);
            smile.quadTo(-2, -2.2, 1.5, -4.6);
            p.drawPath(smile);
            p.setPen(Qt::NoPen);
            p.setBrush(palette::kBlush);
            p.drawEllipse(QPointF(-12, -6), 2.4, 1.5);
            p.drawEllipse(QPointF(8, -6), 2.4, 1.5);
            break;
        }
        case RockFace::Watching:
        case RockFace::Grinning: {
            // Sly half-open eyes, looking to the left at whoever comes.
            const double lid = std::clamp(open, 0.0, 1.0);
            for (const QPointF& c : eyes) {
                QPainterPath eye = ellipse(c, 3.6, 3.2 * lid + 0.4);
                inked(p, eye, palette::kSlyEye, 1.2);
                p.setPen(Qt::NoPen);
                p.setBrush(palette::kInk);
                p.drawPath(eye.intersected(ellipse(c + QPointF(-1.5, 0.4), 1.8, 2.2)));
                p.setPen(QPen(palette::kInk, 1.8, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(c + QPointF(-4, -3.2 * lid - 1.0), c + QPointF(4, -3.2 * lid + 0.8));
            }
            if (face == RockFace::Grinning) {
                QPainterPath grin;
                grin.moveTo(-10, -4.5);
                grin.quadTo(-2, 0.5, 8, -5.5);
                grin.quadTo(-2, -2.5, -10, -4.5);
                inked(p, grin, Qt::white, 1.3);
            }
            break;
        }
        case RockFace::Nervous: {
            // Wide eyes on whoever stands to the left, a wobbly mouth and a drop of sweat.
            for (const QPointF& c : eyes) {
                inked(p, ellipse(c + QPointF(0, -1), 3.4, 4.0), Qt::white, 1.2);
                p.setPen(Qt::NoPen);
                p.setBrush(palette::kInk);
                p.drawEllipse(c + QPointF(-1.4, -0.6), 1.5, 1.7);
            }
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(palette::kInk, 1.3, Qt::SolidLine, Qt::RoundCap));
            QPainterPath mouth;
            mouth.moveTo(-7, -3.4);
            mouth.cubicTo(-5, -5, -3, -2, -1, -3.6);
            mouth.cubicTo(1, -5, 3, -2, 4.5, -3.6);
            p.drawPath(mouth);
            QPainterPath drop;
            drop.moveTo(12, -19);
            drop.cubicTo(14.5, -15, 15, -13, 12, -12.2);
            drop.cubicTo(9, -13, 9.5, -15, 12, -19);
            inked(p, drop, palette::kSweat, 1.1);
            break;
        }
    }
    p.restore();
}

}  // namespace art
