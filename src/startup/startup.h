#pragma once

// How the game starts: what the desktop knows it by, its command line, and its display.

#include <functional>

#include "startup/exit_status.h"

class QMainWindow;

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
// kExitCannotStart, after an error message on stderr, when the game cannot start (no window
// can be opened, too few colours, too few open files); kExitUsage,
// after an error message on stderr, for an option or an argument the game does not take. Qt's
// own options (-platform, -style, ...) are taken.
//
// A plain Qt start, in these steps, each told in its header:
// 1. the process guard (process_guard.h), first, for the whole run;
// 2. the application's properties and the command line (command_line.h), judged before any
//    display is opened;
// 3. what Qt is told before it starts, which differs by system (platform.h): on Linux the
//    open-file limit raised where it is low, and the game refused (kExitCannotStart) where it
//    stays too low or the address space is too small, GTK's accessibility bridge off, a session
//    bus that does not answer, or none at all, left out (session_bus_probe.h), and the
//    workarounds for a limited address space, only where it is limited (system_limits.h); after
//    the command line, so that --help and --version say nothing of them and answer under any
//    limit;
// 4. the QApplication, which opens the display (the guard turns Qt's fatal message into an
//    error message and status 1 where it cannot), and a display of too few colours refused
//    (screen_depth.h, kExitCannotStart);
// 5. the window, built on the picture folders (qt/picture_folders.h) of the executable's
//    folder (executable_folder.h), loaded and shown; the rest waits for its first frame
//    (after_first_frame.h).
int runTurfwrath(int argc, char** argv, const BeforeFirstShow& beforeFirstShow = {});
