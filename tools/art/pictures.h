#pragma once

// The pictures of the game, one drawing function each; art.cpp maps file names to them.
//
// Every function draws in the picture's own pixel coordinates (a tile is 83 x 81) and takes
// the scale to render at: 2 gives an image of twice the size, with the same drawing in twice
// the detail. The image carries the scale as its device pixel ratio, so the painters on it
// keep working in the picture's coordinates.

#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QRectF>
#include <QString>

namespace art {

QImage newTile(int scale);       // 83 x 81, black
QImage newClearTile(int scale);  // 83 x 81, transparent: blank.bmp, and the play tiles' ground
QImage newWindow(int scale);     // 425 x 435, black

QImage drawLawn(int scale);                         // background.bmp
QImage drawMowerTile(bool facingRight, int scale);  // lawnmower.bmp, lawnmower 2.bmp
QImage drawPartyMowerTile(int scale);               // lawnmower 3.bmp
QImage drawBang(int frame, int scale);              // bang 1.bmp to bang 3.bmp
QImage drawLetterTile(QChar letter, int scale);     // C.bmp ... !.bmp
QImage drawTitleFrame(int frame, int scale);        // title 01.bmp to title 23.bmp; 24 is title.bmp
QImage drawEnd(int picture, int scale);             // end 1.bmp to end 3.bmp

// Where the logo and its subtitle stand in title.bmp, their rims and shadows included.
QRectF titleLetteringArea();

// The sunset of end 3.bmp: the sun's rays and what stands in front of them, the hills and the
// lawn, each with the outline it is drawn with.
struct Sunset {
    QList<QPainterPath> rays;
    QPainterPath front;
};
Sunset sunsetLayout();

}  // namespace art
