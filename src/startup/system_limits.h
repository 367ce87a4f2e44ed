#pragma once

#include <cstddef>
#include <string>

// Workarounds for resource limits (ulimit) under which Qt would wait for ever without a word,
// or take more than the limit allows. Each is applied only where its limit is set, so a normal
// start applies none of them: there the open-file limit is only read (docs/architecture.md).
// Which Qt versions need each, with the figures and the check that tells whether it still is
// (scripts/qt-check NAME): docs/workarounds.md, under the names given below.

// True where the address space is limited (ulimit -v, RLIMIT_AS). It is the limit under which
// Qt can no longer start a thread, and the one the workarounds below are for.
bool addressSpaceIsLimited();

// Before the QApplication, where the address space is limited:
// - the threads share the process's one heap instead of reserving 64 MiB each for heaps of
//   their own (M_ARENA_MAX): the address space in use was 238 MiB at start and 459 MiB after
//   New Game without it, 108 MiB at both with it (#arena-max);
// - on a Qt whose raster engine hands large fills to a thread pool of Qt Gui's own (Qt 6.8),
//   that pool is turned off (QT_NO_GUI_THREADPOOL), so that no large fill waits for a thread
//   that cannot start: Qt fills on the window's thread instead (#gui-thread-pool).
void prepareForLimitedAddressSpace();

// After the first frame, where the address space is limited and Qt's raster engine hands fills
// of more than about 96 rows to the global thread pool and waits for them (Qt 6.4): the pool's
// one thread, with a small stack, started now and kept for the whole game, so that no large
// fill later (the first comes with New Game) waits for ever for a thread that cannot start.
// Nothing before the first frame fills enough rows to need the thread, and starting one takes a
// few tenths of a millisecond. On Qt 6.8 it does nothing (#global-pool-thread).
void startDrawingThread();

// The open-file limit's soft value raised to its hard one (up to 1024), before Qt starts. True
// where the limit now in effect leaves the game as many descriptors as it needs; below that, an
// error message and false, and the game must not start: under too few, Qt's X platform waits for
// ever for the window's shared memory, and GLib ends the process with SIGTRAP where a thread of
// Qt's finds no descriptor for its wakeup pipe (#open-files).
bool raiseOpenFileLimit();

// True unless the address space is limited to less than the game needs to start, draw and play
// (ulimit -v, RLIMIT_AS); then an error message and false, and the game must not start: just
// below what it needs, Qt draws a black window, or none, and writes dozens of warnings. The
// workarounds above are for the limits above that; what still runs out there ends the game
// through the process guard (process_guard.h).
bool enoughAddressSpace();

// Where the address space is limited, what an error message adds to say so: "; the address space
// is limited to 200 MiB (ulimit -v), which may be too little". Empty where it is not.
std::string addressSpaceNote();

// True when `bytes` of address space can be had at this moment. Some of Qt's code takes a large
// buffer without checking that it got one (the icon's every size, handed to X in one piece):
// where the address space is that short, the game leaves such a step out instead
// (#icon-buffer).
bool addressSpaceFor(std::size_t bytes);
