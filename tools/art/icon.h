#pragma once

#include <QImage>

namespace art {

// The game's icon, `size` x `size` pixels (16 at least), transparent around its badge: the red
// mower on a striped lawn under a comic burst. Each size is drawn for itself, never scaled
// from another: at 16 and at 32 pixels it is set pixel by pixel, at 22 and 24 built of plain
// shapes on whole pixels, at 48 the mower loses its small details and the burst is small and
// red-tipped, clear of the engine, and from 64 on they have them all. Sizes between are the
// next smaller drawing, centred. Below 16 pixels there is no icon: a null image.
QImage drawIcon(int size);

}  // namespace art
