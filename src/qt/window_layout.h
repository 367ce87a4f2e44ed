#pragma once

#include <QRect>
#include <QSize>
#include <iterator>
#include <span>

#include "game/client_area.h"
#include "game/form1.h"
#include "game/form_services.h"

// The window's layout: every control's object name, caption and place, in
// pixels, as the game fixes them, its menus and its timers. The controls stand in the
// order the Tab key visits them, which is the order MainWindow creates them
// in. The tiles stand on the lawn's grid (game/lawn.h). MainWindow keeps the
// controls, the options and the timers in arrays by the game's Control,
// Option and Timer: a new one is its enumerator and its row here.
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

// In Frame1, by Option, the order the Tab key visits them in. On screen
// "Guaranteed Win" stands at the top, though the Tab key comes to it last of
// the five.
inline constexpr ControlLayout kOptions[] = {
    {"OptEasy", "Easy", {8, 48, 73, 17}},
    {"OptMedium", "Medium", {8, 72, 73, 17}},
    {"OptDifficult", "Difficult", {8, 96, 81, 17}},
    {"OptImpossible", "Impossible", {8, 120, 81, 17}},
    {"OptGuarantee", "Guaranteed Win", {8, 24, 105, 13}},
};
static_assert(std::size(kOptions) == static_cast<std::size_t>(kOptionCount),
              "one row for each Option");

// Flush with the right and bottom edges of Frame1.
inline constexpr ControlLayout kCmdOK{"CmdOK", "OK", {112, 112, 41, 25}};

// Its bottom 9 pixels hide those of the bottom row of tiles; CmdMow covers
// its last pixel column.
inline constexpr ControlLayout kLblLives{"LblLives", "", {0, 392, 329, 41}};

// The menus, in the order the menu bar shows them, each with its items in
// order: an item's object name, caption and the handler choosing it runs.
// MainWindow creates and connects every row, so a new item is its handler in
// Form1 and its row here. No item has an access key, a shortcut or a
// separator beside it.
struct MenuItemLayout {
    const char* name;
    const char* caption;
    void (Form1::*click)();
};

struct MenuLayout {
    const char* name;
    const char* caption;
    std::span<const MenuItemLayout> items;
};

inline constexpr MenuItemLayout kGameMenuItems[] = {
    {"mnuNew", "New Game", &Form1::mnuNew_Click},
    {"mnuQuit", "Quit", &Form1::mnuQuit_Click},
};

// Help > Help is mnuHelpo.
inline constexpr MenuItemLayout kHelpMenuItems[] = {
    {"mnuAbout", "About", &Form1::mnuAbout_Click},
    {"mnuHelpo", "Help", &Form1::mnuHelpo_Click},
};

inline constexpr MenuLayout kMenus[] = {
    {"mnuGame", "Game", kGameMenuItems},
    {"mnuHelp", "Help", kHelpMenuItems},
};

// The timers, by Timer: the object name and the handler each tick runs. Their
// intervals are the game's (game/timer_intervals.h).
struct TimerLayout {
    const char* name;
    void (Form1::*tick)();
};

inline constexpr TimerLayout kTimers[] = {
    {"TmrStartup", &Form1::TmrStartup_Timer},
    {"TmrMow", &Form1::TmrMow_Timer},
    {"TmrBang", &Form1::TmrBang_Timer},
    {"TmrEnd", &Form1::TmrEnd_Timer},
};
static_assert(std::size(kTimers) == static_cast<std::size_t>(kTimerCount),
              "one row for each Timer");

}  // namespace window_layout
