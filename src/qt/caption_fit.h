#pragma once

#include <QFont>
#include <QList>
#include <QRect>

class QAbstractButton;
class QGroupBox;

// Where the style puts the box's title, in the box's own coordinates.
QRect groupBoxTitleRect(const QGroupBox* box);

// The difficulty box has fixed places for its title and its captions, laid
// out for a small dialog font. The five radio buttons take one size: the
// player's font where every one of their captions fits its place, otherwise
// the largest size of the same font at which all five fit. The box's title
// and OK each keep the player's font where it fits, or take the largest size
// at which they do; the menus and the label keep the player's size. A size is
// computed at once from font metrics: text grows in proportion to the font's
// pixel size, so two measurements give the size that fits.
//
// Call again when the player's font changes: each control is then given its
// size afresh.
void fitDifficultyCaptions(QGroupBox* box, const QList<QAbstractButton*>& controls,
                           const QFont& playerFont);
