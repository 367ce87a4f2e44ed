#include "game/game_state.h"

#include <array>
#include <cassert>
#include <limits>

namespace {

constexpr std::array<std::int16_t GameState::*, kLevelCount> kLevelFlags = {
    &GameState::Level1,  &GameState::Level2,  &GameState::Level3,  &GameState::Level4,
    &GameState::Level5,  &GameState::Level6,  &GameState::Level7,  &GameState::Level8,
    &GameState::Level9,  &GameState::Level10, &GameState::Level11, &GameState::Level12,
    &GameState::Level13, &GameState::Level14, &GameState::Level15,
};

}  // namespace

std::int16_t& LevelFlag(GameState& state, int level) {
    assert(level >= 1 && level <= kLevelCount);
    return state.*kLevelFlags[static_cast<std::size_t>(level - 1)];
}

int CurrentLevel(const GameState& state) {
    for (int level = 1; level <= kLevelCount; ++level) {
        if (state.*kLevelFlags[static_cast<std::size_t>(level - 1)] == kTrue) {
            return level;
        }
    }
    return 0;
}

std::int16_t Incremented(std::int16_t value) {
    if (value == std::numeric_limits<std::int16_t>::max()) {
        return value;
    }
    return static_cast<std::int16_t>(value + 1);
}

std::int16_t Decremented(std::int16_t value) {
    if (value == std::numeric_limits<std::int16_t>::min()) {
        return value;
    }
    return static_cast<std::int16_t>(value - 1);
}
