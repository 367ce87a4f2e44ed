#pragma once

#include <functional>

class QWidget;

// Runs `then` once, right after the first frame of `contents` has been painted and flushed to
// the window system: for what the first frame does not need and should not wait for. The
// first Paint event of `contents` is seen on its way in, and `then` runs from a queued call,
// once the event loop has finished that frame.
void afterFirstFrame(QWidget* contents, std::function<void()> then);

class QMainWindow;

// The rest of the start, once the window's first frame is on the screen: the window system is
// handed the window's icon only then (docs/performance.md), and the message boxes, which come
// later, take the application's. Where the address space is limited (system_limits.h), Qt's
// drawing thread is started then, and the icon is left out, with an error message, where the
// one buffer Qt's X platform copies every size into without checking it got it would not fit
// (docs/workarounds.md#icon-buffer).
void finishStartAfterFirstFrame(QMainWindow& window);
