#pragma once

#include "x_display.h"

// The window's layout, in pixels of its client area (below the menu bar),
// as the game fixes it. Written out here on its own rather than taken from
// the game's code, so that a wrong table in the game shows.
namespace layout {

inline constexpr int kClientWidth = 425;
inline constexpr int kClientHeight = 435;

inline constexpr ScreenRect kClientArea{0, 0, kClientWidth, kClientHeight};
inline constexpr ScreenRect kCmdMow{328, 328, 97, 105};
inline constexpr ScreenRect kLblLives{0, 392, 329, 41};
inline constexpr ScreenRect kFrame1{120, 64, 153, 137};
// The group box's controls, placed in the client area.
inline constexpr ScreenRect kOptGuarantee{120 + 8, 64 + 24, 105, 13};
inline constexpr ScreenRect kCmdOK{120 + 112, 64 + 112, 41, 25};

inline constexpr int kTileCount = 24;
inline constexpr int kTileWidth = 83;
inline constexpr int kTileHeight = 81;

// Tile n on the mower's serpentine path: rows of five 80-pixel cells, the
// odd rows crossed left to right and the even ones right to left; the last
// row has four tiles beside the Mow button.
constexpr int TileRow(int n) {
    return (n - 1) / 5 + 1;
}
constexpr ScreenRect TileRect(int n) {
    const int row = TileRow(n);
    const int inRow = (n - 1) % 5;
    const int column = row % 2 == 1 ? inRow + 1 : 5 - inRow;
    return {(column - 1) * 80, (row - 1) * 80, kTileWidth, kTileHeight};
}
// The mower faces the way its row is crossed.
constexpr const char* MowerPicture(int n) {
    return TileRow(n) % 2 == 1 ? "lawnmower.bmp" : "lawnmower 2.bmp";
}

static_assert(TileRect(1).x == 0 && TileRect(5).x == 320 && TileRect(6).x == 320 &&
              TileRect(10).x == 0 && TileRect(24).x == 240 && TileRect(24).y == 320);

}  // namespace layout
