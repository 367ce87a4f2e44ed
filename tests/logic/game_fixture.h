#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "sim_platform.h"

// A game on the simulated platform, run under each way a platform may treat
// timer ticks while a message box is open.
class GameTest : public ::testing::TestWithParam<TickDelivery> {
protected:
    SimPlatform sim{GetParam()};

    // Opens the window, lets the title animation finish, picks a difficulty
    // (or none) and confirms a new game. The log starts empty afterwards.
    void StartGame(std::optional<Option> difficulty) {
        sim.Load();
        sim.Advance(26 * 250);
        ASSERT_FALSE(sim.timerEnabled(Timer::TmrStartup));
        if (difficulty) {
            sim.SelectOption(*difficulty);
        }
        ASSERT_TRUE(sim.ClickNewGame());
        ASSERT_TRUE(sim.ClickOK());
        sim.ClearLog();
    }

    // Clicks "Mow the Lawn!" and lets the run go on until the mower is
    // stopped, by a rock or by the end of the lawn.
    void MowUntilStopped() {
        ASSERT_TRUE(sim.ClickMow());
        ASSERT_TRUE(sim.AdvanceUntil([this] { return !sim.timerEnabled(Timer::TmrMow); },
                                     30 * 250));
    }

    // Lets a running explosion play out to its end.
    void FinishExplosion() {
        ASSERT_TRUE(sim.AdvanceUntil([this] { return !sim.timerEnabled(Timer::TmrBang); }, 60000));
    }

    // Prompts of the boxes shown so far, from the index `from` on.
    std::vector<std::string> Prompts(std::size_t from = 0) const {
        std::vector<std::string> prompts;
        for (std::size_t i = from; i < sim.boxes().size(); ++i) {
            prompts.push_back(sim.boxes()[i].prompt);
        }
        return prompts;
    }
};

inline std::string DeliveryName(const ::testing::TestParamInfo<TickDelivery>& info) {
    return ToString(info.param);
}

#define INSTANTIATE_FOR_EVERY_DELIVERY(Suite)                                            \
    INSTANTIATE_TEST_SUITE_P(EveryTickDelivery, Suite, ::testing::ValuesIn(kAllTickDeliveries), \
                             DeliveryName)
