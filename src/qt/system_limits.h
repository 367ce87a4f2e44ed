#pragma once

#include <chrono>
#include <cstddef>

// The game made ready for a system that holds back what Qt needs (threads, memory, open files,
// an answering session bus), where Qt 6.4 would wait for ever without a word: each step below
// keeps Qt from that wait or says in one line on stderr what is missing (docs/architecture.md).

// The steps below that must come before the QApplication, in their order; call once. The
// drawing thread waits for the first frame (startDrawingThread).
void prepareForSystemLimits();

// From now on, a thread Qt cannot start ends the game at once with one line on stderr and
// status 1, instead of a window that waits for it for ever. Other messages go where they went.
void endOnThreadFailure();

// From now on, memory that runs out where nothing catches it (inside Qt, which ends the
// process on std::bad_alloc) ends the game with one line on stderr and status 1. Any other
// exception nothing catches ends it as before.
void endOnOutOfMemory();

// Asks for less address space, which `ulimit -v` limits: the threads share the process's one
// heap instead of reserving 64 MiB each for heaps of their own.
void reserveLessAddressSpace();

// The open-file limit's soft value raised to its hard one (up to 1024). Gives the limit now in
// effect. Below what the game needs it says so in one line, and Qt is told to draw without X
// shared memory, whose descriptors would then make the window wait for ever.
long raiseOpenFileLimit();

// The threads of Qt's raster engine: one, started now and kept for the whole game, so that
// no large fill later waits for a thread that cannot start (a failure here ends the game at
// once, see endOnThreadFailure). The game starts it once its first frame is on the screen:
// nothing before it fills enough rows to need the thread, and starting one takes a few
// tenths of a millisecond.
void startDrawingThread();

// When DBUS_SESSION_BUS_ADDRESS names a bus that takes the connection and says nothing within
// `timeout`, says so in one line and points D-Bus at no bus: the game goes on without one, and
// so without screen readers, instead of waiting for it without a window.
void skipSilentSessionBus(std::chrono::milliseconds timeout = std::chrono::seconds(2));

// True when `bytes` of address space can be had at this moment. Some of Qt's code takes a large
// buffer without checking that it got one (the icon's every size, handed to X in one piece):
// where the address space is that short, the game leaves such a step out instead.
bool addressSpaceFor(std::size_t bytes);
