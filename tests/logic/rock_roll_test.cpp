#include "game/rock_roll.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "sim_platform.h"

namespace {

// The smallest r for which the die no longer shows a rock: r * faces >= 3.
float FirstMiss(int faces) {
    float r = 3.0f / static_cast<float>(faces);
    while (static_cast<double>(r) * faces < 3.0) {
        r = std::nextafter(r, 1.0f);
    }
    while (static_cast<double>(std::nextafter(r, 0.0f)) * faces >= 3.0) {
        r = std::nextafter(r, 0.0f);
    }
    return r;
}

const float kJustBelowOne = std::nextafter(1.0f, 0.0f);

struct DieCase {
    const char* name;
    Option option;
    int faces;
};

class RockRollByDifficulty : public ::testing::TestWithParam<DieCase> {};

// Rolls once with the difficulty selected and r scripted; returns the Rock.
std::int16_t RollWith(SimPlatform& sim, Option option, float r) {
    sim.SelectOption(option);
    sim.ScriptRandom({r});
    sim.SetTimerEnabled(Timer::TmrMow, kTrue);
    sim.form().RollForRock();
    return sim.state().Rock;
}

TEST_P(RockRollByDifficulty, RocksAreTheFacesOneToThree) {
    const DieCase& die = GetParam();
    const float firstMiss = FirstMiss(die.faces);
    struct Roll {
        float r;
        std::int16_t rock;
        bool hit;
    };
    const Roll rolls[] = {
        {0.0f, 1, true},
        {std::nextafter(firstMiss, 0.0f), 3, true},
        {firstMiss, 4, false},
        {kJustBelowOne, static_cast<std::int16_t>(die.faces), false},
    };
    for (const Roll& roll : rolls) {
        SCOPED_TRACE(::testing::Message() << die.name << " r=" << roll.r);
        SimPlatform sim;
        EXPECT_EQ(RollWith(sim, die.option, roll.r), roll.rock);
        EXPECT_EQ(sim.timerEnabled(Timer::TmrBang), roll.hit);
        EXPECT_EQ(sim.timerEnabled(Timer::TmrMow), !roll.hit);
    }
}

INSTANTIATE_TEST_SUITE_P(Difficulties, RockRollByDifficulty,
                         ::testing::Values(DieCase{"Easy", Option::OptEasy, 350},
                                           DieCase{"Medium", Option::OptMedium, 200},
                                           DieCase{"Difficult", Option::OptDifficult, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RockRoll, ImpossibleAlwaysHitsFaceOne) {
    for (const float r : {0.0f, 0.5f, kJustBelowOne}) {
        SimPlatform sim;
        EXPECT_EQ(RollWith(sim, Option::OptImpossible, r), 1) << "r=" << r;
        EXPECT_TRUE(sim.timerEnabled(Timer::TmrBang));
    }
}

TEST(RockRoll, AHitStopsTheMowerBeforeStartingTheExplosion) {
    SimPlatform sim;
    RollWith(sim, Option::OptImpossible, 0.0f);
    EXPECT_THAT(sim.log(), ::testing::ElementsAre("enable TmrMow", "seed", "random 0",
                                                  "disable TmrMow", "enable TmrBang"));
}

TEST(RockRoll, EveryDrawIsPrecededByItsOwnReseeding) {
    SimPlatform sim;
    sim.SelectOption(Option::OptEasy);
    for (int i = 0; i < 3; ++i) {
        sim.form().RollForRock();
    }
    EXPECT_THAT(sim.log(), ::testing::ElementsAre("seed", "random 0.5", "seed", "random 0.5",
                                                  "seed", "random 0.5"));
}

TEST(RockRoll, GuaranteedWinOrNoDifficultyDrawsNothing) {
    for (const bool guaranteed : {true, false}) {
        SimPlatform sim;
        if (guaranteed) {
            sim.SelectOption(Option::OptGuarantee);
        }
        sim.state().Rock = 2;  // left over from an earlier roll
        sim.SetTimerEnabled(Timer::TmrMow, kTrue);
        sim.form().RollForRock();
        EXPECT_EQ(sim.state().Rock, 2) << "guaranteed=" << guaranteed;
        EXPECT_EQ(sim.draws(), 0);
        EXPECT_EQ(sim.seeds(), 0);
        EXPECT_TRUE(sim.timerEnabled(Timer::TmrMow));
        EXPECT_FALSE(sim.timerEnabled(Timer::TmrBang));
    }
}

}  // namespace
