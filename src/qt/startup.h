#pragma once

// How the game starts: what the desktop knows it by, its command line, and its display.

#include <functional>

class QMainWindow;

// Exit statuses besides 0.
inline constexpr int kExitNoDisplay = 1;
inline constexpr int kExitUsage = 2;

// Sets what the desktop and the rest of the program know the game by: the name "Turfwrath"
// (the window and message box titles show it), the version, the organisation, and the
// desktop file name, which is also the Wayland app id and names the icon.
void setApplicationProperties();

// A look at the game's window from outside, once it is built and loaded, right before it is
// first shown: the start-up benchmark (bench/) ends the process after the first frame from
// here. The game itself needs none.
using BeforeFirstShow = std::function<void(QMainWindow& window)>;

// Runs the game and gives the process's exit status: 0 when the game ends, and at once for
// --help and --version, alone, together or beside Qt's options (they need no display);
// kExitNoDisplay, after one line on stderr, when no window can be opened; kExitUsage, after
// one line on stderr, for an option or an argument the game does not take. Qt's own options
// (-platform, -style, ...) are taken.
int runTurfwrath(int argc, char** argv, const BeforeFirstShow& beforeFirstShow = {});
