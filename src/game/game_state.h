#pragma once

#include <cstdint>

// The game's whole memory. One instance lives in Form1; the handlers read and
// write the fields directly. Every field is a 16-bit signed integer, and flags
// hold -1 for true and 0 for false.
struct GameState {
    std::int16_t Counter = 0;
    std::int16_t BangCounter = 0;
    std::int16_t Lives = 0;
    std::int16_t PlayAgain = 0;
    std::int16_t Level1 = 0;
    std::int16_t Level2 = 0;
    std::int16_t Level3 = 0;
    std::int16_t Level4 = 0;
    std::int16_t Level5 = 0;
    std::int16_t Level6 = 0;
    std::int16_t Level7 = 0;
    std::int16_t Level8 = 0;
    std::int16_t Level9 = 0;
    std::int16_t Level10 = 0;
    std::int16_t Level11 = 0;
    std::int16_t Level12 = 0;
    std::int16_t Level13 = 0;
    std::int16_t Level14 = 0;
    std::int16_t Level15 = 0;
    std::int16_t Rock = 0;
};

inline constexpr std::int16_t kTrue = -1;
inline constexpr std::int16_t kFalse = 0;

inline constexpr int kLevelCount = 15;

// Level n's flag, for n from 1 to 15.
std::int16_t& LevelFlag(GameState& state, int level);

// The level being played: the lowest-numbered level whose flag is true, or 0
// when no flag is.
int CurrentLevel(const GameState& state);

// The counters count up by one per tick but never pass the 16-bit limit: a
// counter at 32767 stays there.
std::int16_t Incremented(std::int16_t value);

// Lives count down without a floor of their own, but stop at -32768 rather
// than wrap.
std::int16_t Decremented(std::int16_t value);
