#pragma once

class QWidget;

// The start-up benchmark's finishing line, the same in the game and in the bare window it is
// measured against: the process ends, with status 0, right after the first frame of
// `contents` has been painted and flushed to the platform. The first Paint event of `contents`
// is seen on its way in; the process ends from a queued call, which runs once the event loop
// has finished that frame, painting included, and flushed it.
void quitAfterFirstFrame(QWidget* contents);
