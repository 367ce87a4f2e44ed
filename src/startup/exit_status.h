#pragma once

// The game's exit statuses besides 0, as the manual page gives them: for a start that cannot
// open a window, and for a command line the game does not take.
inline constexpr int kExitNoDisplay = 1;
inline constexpr int kExitUsage = 2;
