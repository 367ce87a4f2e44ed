#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "picture_list.h"
#include "sim_platform.h"

// Opens the window, lets the title animation finish, picks a difficulty (or
// none) and confirms a new game. The log starts empty afterwards.
inline void StartGame(SimPlatform& sim, std::optional<Option> difficulty) {
    sim.Load();
    sim.Advance(26 * kTitleTickMs);
    ASSERT_FALSE(sim.timerEnabled(Timer::TmrStartup));
    if (difficulty) {
        sim.SelectOption(*difficulty);
    }
    ASSERT_TRUE(sim.ClickNewGame());
    ASSERT_TRUE(sim.ClickOK());
    sim.ClearLog();
}

// Clicks "Mow the Lawn!" and lets the run go on until the mower has stopped,
// at a rock or at the end of the lawn.
inline void MowUntilStopped(SimPlatform& sim) {
    ASSERT_TRUE(sim.ClickMow());
    ASSERT_TRUE(
        sim.AdvanceUntil([&sim] { return !sim.timerEnabled(Timer::TmrMow); }, 30 * kMowTickMs));
}

// Lets a running explosion play out to its end, or to the end of the program.
inline void FinishExplosion(SimPlatform& sim) {
    ASSERT_TRUE(sim.AdvanceUntil(
        [&sim] { return sim.ended() || !sim.timerEnabled(Timer::TmrBang); }, 60000));
}

// With "Guaranteed Win", clears levels until `level` is current.
inline void ReachLevel(SimPlatform& sim, int level) {
    sim.SelectOption(Option::OptGuarantee);
    while (CurrentLevel(sim.state()) < level) {
        MowUntilStopped(sim);
    }
    sim.ClearLog();
}

// The prompts of the boxes shown so far, from box number `from` on.
inline std::vector<std::string> Prompts(const SimPlatform& sim, std::size_t from = 0) {
    std::vector<std::string> prompts;
    for (std::size_t i = from; i < sim.boxes().size(); ++i) {
        prompts.push_back(sim.boxes()[i].prompt);
    }
    return prompts;
}

// Random numbers for "Easy" such that the `hitStep`th roll finds a rock.
inline std::vector<float> RockAtRoll(int hitStep) {
    std::vector<float> draws(static_cast<std::size_t>(hitStep - 1), 0.5f);
    draws.push_back(0.0f);
    return draws;
}

// A game on the simulated platform, run under each way a platform may treat
// timer ticks while a message box is open.
class GameTest : public ::testing::TestWithParam<TickDelivery> {
  protected:
    SimPlatform sim{GetParam()};
};

inline std::string DeliveryName(const ::testing::TestParamInfo<TickDelivery>& info) {
    return ToString(info.param);
}

#define INSTANTIATE_FOR_EVERY_DELIVERY(Suite)                                                   \
    INSTANTIATE_TEST_SUITE_P(EveryTickDelivery, Suite, ::testing::ValuesIn(kAllTickDeliveries), \
                             DeliveryName)

inline const std::string kUhOh = "Uh oh! You've hit a rock and blown up! Better not do that again!";
inline const std::string kContinue = "Click 'Mow the Lawn' to continue ...";
inline const std::string kAllLivesGone =
    "Oh no! You've used up all your lives! You have failed to mow the lawn. Go and live with the "
    "shame of it.";
inline const std::string kPlayAgain = "Would you like to play again?";
