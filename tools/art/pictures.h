#pragma once

// The pictures of the game, one drawing function each; art.cpp maps file names to them.

#include <QImage>
#include <QString>

namespace art {

QImage newTile();    // 83 x 81, black
QImage newWindow();  // 425 x 435, black

QImage drawLawn();                       // background.bmp
QImage drawMowerTile(bool facingRight);  // lawnmower.bmp, lawnmower 2.bmp
QImage drawPartyMowerTile();             // lawnmower 3.bmp
QImage drawBang(int frame);              // bang 1.bmp to bang 3.bmp
QImage drawLetterTile(QChar letter);     // C.bmp ... !.bmp
QImage drawTitleFrame(int frame);        // title 01.bmp to title 23.bmp; 24 is title.bmp
QImage drawEnd(int picture);             // end 1.bmp to end 3.bmp

}  // namespace art
