#pragma once

#include <QFont>
#include <QList>
#include <QRect>

class QAbstractButton;
class QGroupBox;

// Where the style puts the box's title, in the box's own coordinates.
QRect groupBoxTitleRect(const QGroupBox* box);

// Where the style lays out what the box holds, inside its frame and below
// its title, in the box's own coordinates.
QRect groupBoxContentsRect(const QGroupBox* box);

// The difficulty box has fixed places for its title and its controls, laid
// out for a small dialog font; fonts at a desktop's usual size need more room
// across ("Guaranteed Win" at 11 points is up to 138 pixels wide, its place
// 105) and some of them more line spacing. So:
//
// - The five radio buttons keep their top-left corners, and each may grow to
//   the right as far as the box's inner edge, or as far as OK for the rows
//   beside it, and downwards into the free rows below it, by as much as its
//   caption needs at the player's font and no more.
// - They share one size of caption: the player's font where every caption
//   fits its room, otherwise the largest size of the same font at which all
//   five do. A caption fits where its button is as wide as the style asks
//   (indicator, text and focus frame) and its letters, with the line centred
//   as the style centres it, lie inside the button and inside the box's frame.
//   The first one's letters and indicator also stand clear of the frame's top
//   line, which a larger title pushes down.
// - The box's title and OK each keep the player's font where it fits, or take
//   the largest size at which it does. The box, OK, the other controls, the
//   menus and the label keep their places, sizes and the player's font.
//
// Sizes go down in whole pixels from the player's, so the letters stay as
// crisp as the font draws them at its own sizes. Call again when the player's
// font changes: each control is then given its place and size afresh.
void fitDifficultyCaptions(QGroupBox* box, const QList<QAbstractButton*>& controls,
                           const QFont& playerFont);
