#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

// A Windows icon file (.ico) of the pictures given, one entry each, the smallest first, each
// held as a PNG file, which Windows takes at every size since Vista: the icon of the game's
// executable, one entry for each size the icon is drawn at (cmake/icons.cmake). Empty where a
// picture is not square, larger than 256 pixels or cannot be written.
QByteArray icoFile(const QList<QImage>& pictures);
