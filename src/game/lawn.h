#pragma once

#include <array>

// The lawn: 24 tiles on a five-by-five grid of 80-pixel cells, numbered along
// the mower's serpentine path. The bottom-right cell holds the Mow button.
struct LawnTile {
    int row;                   // 1 to 5, top to bottom
    int column;                // 1 to 5, left to right
    int left;                  // pixels from the left of the client area
    int top;                   // pixels from the top of the client area
    const char* mowerPicture;  // the mower picture this tile carries
};

inline constexpr int kCellSize = 80;
// A tile is a little larger than its cell: it overlaps its right-hand neighbour by 3 pixels and
// the row below by 1. A tile picture is drawn for it.
inline constexpr int kTileWidth = 83;
inline constexpr int kTileHeight = 81;

inline constexpr const char* kMowerRight = "\\lawnmower.bmp";
inline constexpr const char* kMowerLeft = "\\lawnmower 2.bmp";

// Tile n's place, for n from 1 to 24.
const LawnTile& LawnTileAt(int n);
