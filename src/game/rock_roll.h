#pragma once

#include <cstdint>

// The number of faces of the rock die for each difficulty: a roll of 1, 2 or
// 3 is a rock. "Impossible" has a one-faced die.
inline constexpr int kEasyFaces = 350;
inline constexpr int kMediumFaces = 200;
inline constexpr int kDifficultFaces = 50;
inline constexpr int kImpossibleFaces = 1;

// floor(r * faces + 1) for r in [0, 1): a face from 1 to `faces`.
std::int16_t RockFromDraw(float r, int faces);

// True when the roll hit a rock.
constexpr bool IsRock(std::int16_t rock) {
    return rock >= 1 && rock <= 3;
}
