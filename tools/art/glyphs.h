#pragma once

#include <QPainterPath>
#include <QStringView>

namespace art {

// Our own lettering: every glyph is a few pen strokes on a grid where capitals stand from
// y = 0 (top) to y = 10 (baseline), small letters from y = 4, and descenders reach y = 13.5.
// The strokes are drawn with a round pen, which gives the fat rounded cartoon letters of the
// game without any font file.
struct Lettering {
    double unit = 1.0;      // pixels per grid step
    double weight = 2.0;    // pen width, in grid steps
    double tracking = 1.5;  // gap between the ink of two letters, in grid steps
};

// The filled outline of the text, with the top of the capitals' ink at y = 0 and the ink
// starting at x = 0. Characters without a glyph are drawn as a gap.
QPainterPath letteringShape(QStringView text, const Lettering& style);

// The width in pixels of the ink of the text.
double letteringWidth(QStringView text, const Lettering& style);

// True when the character has a glyph of its own.
bool hasGlyph(QChar c);

}  // namespace art
