#pragma once

#include "game_on_screen.h"
#include "looks.h"

// The game on its own desktop under one look, for a test played under each
// (INSTANTIATE_TEST_SUITE_P(Looks, Fixture, ::testing::ValuesIn(AllLooks()),
// LookTestName)). Skipped, saying why, where the look cannot be had.
class GameUnderLook : public GameOnScreen, public ::testing::WithParamInterface<Look> {
  protected:
    void SetUp() override {
        if (const std::optional<std::string> why = GetParam().unavailable()) {
            GTEST_SKIP() << "the look " << GetParam().name << " cannot be played here: " << *why;
        }
        GameOnScreen::SetUp();
    }

    std::vector<std::string> extraEnvironment() override { return GetParam().environment; }
};

inline std::string LookTestName(const ::testing::TestParamInfo<Look>& info) {
    return info.param.name;
}
