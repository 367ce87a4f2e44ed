#pragma once

#include <QString>

// What a screen reader says for a tile, from the picture file it shows
// ("\lawnmower 2.bmp" is "Mower", "\bang 1.bmp" "Explosion", "\a1.bmp" the
// letter "a"). A picture the game does not name is called by its file's name.
QString spokenTileName(const QString& pictureName);
