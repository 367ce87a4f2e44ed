#pragma once

#include <QRect>
#include <QSize>

#include "game/client_area.h"

// The window's layout: every control's object name, caption and place, in
// pixels, as the game fixes them. The controls stand in the order the Tab key
// visits them, which is the order MainWindow creates them in. The tiles stand
// on the lawn's grid (game/lawn.h).
namespace window_layout {

// The window is exactly as large as its client area and the menu bar.
inline constexpr QSize kClientArea{kClientAreaWidth, kClientAreaHeight};

struct ControlLayout {
    const char* name;     // the object name, the one the game logic uses
    const char* caption;  // empty for none
    QRect place;          // in the client area, or in Frame1 for the controls it holds
};

inline constexpr ControlLayout kCmdMow{"CmdMow", "Mow the Lawn!", {328, 328, 97, 105}};
inline constexpr ControlLayout kFrame1{"Frame1", "Select Difficulty Level", {120, 64, 153, 137}};

// In Frame1. On screen "Guaranteed Win" stands at the top, though the Tab key
// comes to it last of the five.
inline constexpr ControlLayout kOptEasy{"OptEasy", "Easy", {8, 48, 73, 17}};
inline constexpr ControlLayout kOptMedium{"OptMedium", "Medium", {8, 72, 73, 17}};
inline constexpr ControlLayout kOptDifficult{"OptDifficult", "Difficult", {8, 96, 81, 17}};
inline constexpr ControlLayout kOptImpossible{"OptImpossible", "Impossible", {8, 120, 81, 17}};
inline constexpr ControlLayout kOptGuarantee{"OptGuarantee", "Guaranteed Win", {8, 24, 105, 13}};
// Flush with the right and bottom edges of Frame1.
inline constexpr ControlLayout kCmdOK{"CmdOK", "OK", {112, 112, 41, 25}};

// Its bottom 9 pixels hide those of the bottom row of tiles; CmdMow covers
// its last pixel column.
inline constexpr ControlLayout kLblLives{"LblLives", "", {0, 392, 329, 41}};

}  // namespace window_layout
