#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace art {

// The names of the 48 picture files, as they lie beside the game.
QStringList pictureNames();

// Draws the picture of the given file name ("title 01.bmp", "C.bmp", ...).
QImage drawPicture(const QString& name);

}  // namespace art
