#pragma once

// Whether the screen the window opens on has colours enough for Qt to paint on: Qt's X platform
// finds nothing it can paint into on a screen of 8 bits a pixel, and a group box's frame (the
// difficulty box) then ends the game with SIGSEGV; at 15 bits Qt 6.11 aborts. Asked once the
// display is open and before any window is made; below 16 bits, an error message and false, and
// the game must not go on. Needed on Qt 6.4, 6.8 and 6.11; `scripts/qt-check low-depth` tells
// whether it still is (docs/workarounds.md#low-depth). The offscreen platform and Wayland's give
// 32 bits whatever the display.
bool screenDepthIsEnough();
