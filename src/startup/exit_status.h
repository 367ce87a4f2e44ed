#pragma once

// The game's exit statuses besides 0, as the manual page gives them: for a game that cannot
// start or go on (no window can be opened, the display has too few colours, the system allows
// too few open files or too little memory), and for a command line the game does not take.
inline constexpr int kExitCannotStart = 1;
inline constexpr int kExitUsage = 2;
