#pragma once

// The window's client area, below the menu bar, in pixels: the tiles (game/lawn.h) and the
// controls stand on it, measured from its top-left corner, and a window picture is drawn for
// it.
inline constexpr int kClientAreaWidth = 425;
inline constexpr int kClientAreaHeight = 435;
