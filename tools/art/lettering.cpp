#include "art/lettering.h"

#include <algorithm>

#include "art/palette.h"
#include "art/style.h"

namespace art {

void drawLettering(QPainter& painter, const QPainterPath& shape, const LetterLook& look) {
    QPainter& p = painter;
    const QRectF box = shape.boundingRect();
    p.save();
    p.setBrush(Qt::NoBrush);
    if (look.rim > 0) {
        QPen rim(look.rimColor, look.outline * 2 + look.rim * 2);
        rim.setJoinStyle(Qt::RoundJoin);
        p.setPen(rim);
        p.drawPath(shape.translated(look.shadow));
        p.drawPath(shape);
    }
    if (!look.shadow.isNull()) {
        QPen pen(look.shadowColor, look.outline * 2);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(look.shadowColor);
        p.drawPath(shape.translated(look.shadow));
    }
    QPen outline(look.outlineColor, look.outline * 2);
    outline.setJoinStyle(Qt::RoundJoin);
    p.setPen(outline);
    p.drawPath(shape);
    p.setPen(Qt::NoPen);
    p.setBrush(verticalGradient(box, look.top, look.bottom));
    p.drawPath(shape);
    // Shine: the top part of the letters, lightened.
    QPainterPath shine;
    shine.addRect(QRectF(box.left() - 2, box.top() - 2, box.width() + 4, box.height() * 0.38 + 2));
    p.setBrush(palette::kLetteringShine);
    p.drawPath(shape.intersected(shine));
    p.restore();
}

QMarginsF letteringReach(const LetterLook& look) {
    // The rim's pen and the outline's are drawn along the edge of the shape, half of each
    // outside it; the shadow's outline is the shape's, moved by the shadow.
    const double round = look.outline + std::max(look.rim, 0.0);
    return {round + std::max(-look.shadow.x(), 0.0), round + std::max(-look.shadow.y(), 0.0),
            round + std::max(look.shadow.x(), 0.0), round + std::max(look.shadow.y(), 0.0)};
}

void drawTextCentred(QPainter& painter, QStringView text, QPointF centre, const Lettering& style,
                     const LetterLook& look) {
    const QPainterPath shape = letteringShape(text, style);
    const QRectF box = shape.boundingRect();
    drawLettering(painter, shape.translated(centre - box.center()), look);
}

}  // namespace art
