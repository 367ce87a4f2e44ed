#pragma once

#include <QImage>

namespace art {

// The game's icon, `size` x `size` pixels (16 at least), transparent around its badge: the red
// mower on a striped lawn under a comic burst. Each size is drawn for itself, never scaled
// from another: at 16 pixels it is set pixel by pixel, at 22 and 24 built of plain shapes on
// whole pixels, up to 48 the mower loses its small details, and from 64 on it has them all.
// Below 16 pixels there is no icon: a null image.
QImage drawIcon(int size);

}  // namespace art
