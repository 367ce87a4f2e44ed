#pragma once

// Lettering in the cartoon style, on the shapes of our own lettering (glyphs.h).

#include <QColor>
#include <QMarginsF>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QStringView>

#include "art/glyphs.h"
#include "art/palette.h"

namespace art {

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
// How far the drawing of drawLettering reaches outside the shape on each side: its outline and
// rim all round, and its shadow beyond them.
QMarginsF letteringReach(const LetterLook& look);

// Text centred on a point, in the cartoon style.
void drawTextCentred(QPainter& painter, QStringView text, QPointF centre, const Lettering& style,
                     const LetterLook& look);

}  // namespace art
