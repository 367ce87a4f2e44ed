#pragma once

#include <QIcon>

// The game's icon, as the launcher names it: at each size it is drawn for, the copy built into
// the program; at any other, the icon theme's once the game is installed, else the built-in
// one. Nothing is looked up or read until the icon is first asked for a size or a picture.
QIcon turfwrathIcon();

// The copies built into the program: the icon theme's files, 16 to 256 pixels, each drawn
// for its size, and each read only when a size it serves is first asked for.
QIcon bundledTurfwrathIcon();
