#pragma once

#include <functional>

class QWidget;

// Runs `then` once, right after the first frame of `contents` has been painted and flushed to
// the window system: for what the first frame does not need and should not wait for. The
// first Paint event of `contents` is seen on its way in, and `then` runs from a queued call,
// once the event loop has finished that frame.
void afterFirstFrame(QWidget* contents, std::function<void()> then);
