#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace art {

// The names of the 48 picture files, as they lie beside the game.
QStringList pictureNames();

// Draws the picture of the given file name ("title 01.bmp", "C.bmp", ...). At `scale` 2 the
// same drawing comes out at twice the size, with a device pixel ratio of 2.
QImage drawPicture(const QString& name, int scale = 1);

// The file that holds a picture drawn at twice the size: "title 01.bmp" gives
// "title 01@2x.png".
QString doubleResolutionName(const QString& name);

}  // namespace art
