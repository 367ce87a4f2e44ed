#pragma once

#include <QIcon>

// The game's icon, as the launcher names it: the icon theme's once the game is installed,
// else the copies built into the program.
QIcon turfwrathIcon();

// The copies built into the program: the icon theme's files, 16 to 256 pixels, each drawn
// for its size.
QIcon bundledTurfwrathIcon();
