#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "game_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

bool RowGoesRight(int tile) {
    return tile <= 5 || (tile >= 11 && tile <= 15) || tile >= 21;
}

std::string MowerFor(int tile) {
    return RowGoesRight(tile) ? "\\lawnmower.bmp" : "\\lawnmower 2.bmp";
}

std::string PrepareText(int level) {
    return "Prepare for Level " + std::to_string(level) + " ...";
}

std::string ClearedText(int level) {
    return "Level " + std::to_string(level) + " cleared ...\r\rFor Level " +
           std::to_string(level + 1) + " click 'Mow the Lawn!'";
}

bool Contains(const std::vector<std::string>& log, const std::vector<std::string>& run) {
    return std::search(log.begin(), log.end(), run.begin(), run.end()) != log.end();
}

using MowingRun = GameTest;
INSTANTIATE_FOR_EVERY_DELIVERY(MowingRun);

TEST_P(MowingRun, OneLevelTileByTileWithTheRowsMowerPictures) {
    StartGame(sim, Option::OptGuarantee);
    ASSERT_TRUE(sim.ClickMow());
    ASSERT_EQ(sim.boxes().size(), 1u);
    EXPECT_EQ(sim.boxes()[0].prompt, "Prepare for Level 1 ...");
    EXPECT_EQ(sim.boxes()[0].style, kBoxOk);
    EXPECT_EQ(sim.boxes()[0].title, std::nullopt);
    EXPECT_TRUE(sim.timerEnabled(Timer::TmrMow));
    EXPECT_THAT(sim.visibleTiles(), IsEmpty());

    for (int step = 1; step <= 23; ++step) {
        SCOPED_TRACE(step);
        sim.Advance(kMowTickMs - 1);
        EXPECT_EQ(sim.state().Counter, step - 1) << "a step came early";
        sim.Advance(1);
        EXPECT_EQ(sim.state().Counter, step);
        EXPECT_THAT(sim.visibleTiles(), ElementsAre(step));
        EXPECT_EQ(sim.tilePicture(step), MowerFor(step));
    }
    sim.ClearLog();
    sim.Advance(kMowTickMs);
    EXPECT_THAT(sim.log(),
                ElementsAre("tick TmrMow", "hide ImgGrass23", "show ImgGrass24", "disable TmrMow",
                            "box " + ClearedText(1), "hide ImgGrass24"));
    EXPECT_EQ(sim.boxes().back().prompt,
              "Level 1 cleared ...\r\rFor Level 2 click 'Mow the Lawn!'");
    EXPECT_THAT(sim.visibleTiles(), IsEmpty());
    EXPECT_EQ(sim.state().Counter, 0);
    EXPECT_EQ(sim.state().Level1, kFalse);
    EXPECT_EQ(sim.state().Level2, kTrue);
    EXPECT_FALSE(sim.timerEnabled(Timer::TmrMow));
}

TEST_P(MowingRun, GuaranteedWinClearsFifteenLevelsToTheBlankLawn) {
    StartGame(sim, Option::OptGuarantee);
    for (int level = 1; level <= 15; ++level) {
        SCOPED_TRACE(level);
        const std::size_t before = sim.boxes().size();
        MowUntilStopped(sim);
        std::vector<std::string> expected = {PrepareText(level)};
        if (level < 15) {
            expected.push_back(ClearedText(level));
        }
        EXPECT_EQ(Prompts(sim, before), expected);
    }
    EXPECT_EQ(sim.draws(), 0);
    EXPECT_TRUE(sim.timerEnabled(Timer::TmrEnd));
    EXPECT_EQ(sim.state().Counter, 0);
    EXPECT_EQ(CurrentLevel(sim.state()), 0);
    EXPECT_EQ(sim.visibleTiles().size(), 24u);
    std::vector<std::string> end = {"hide ImgGrass24", "enable TmrEnd"};
    for (int tile = 1; tile <= 24; ++tile) {
        end.push_back("show ImgGrass" + std::to_string(tile));
    }
    for (int tile = 1; tile <= 24; ++tile) {
        EXPECT_EQ(sim.tilePicture(tile), "\\blank.bmp") << tile;
        end.push_back("load \\blank.bmp");
        end.push_back("tile " + std::to_string(tile) + " \\blank.bmp");
    }
    EXPECT_TRUE(Contains(sim.log(), end));

    // With no level left, "Mow the Lawn!" neither announces nor starts anything.
    const std::size_t boxes = sim.boxes().size();
    ASSERT_TRUE(sim.ClickMow());
    EXPECT_EQ(sim.boxes().size(), boxes);
    EXPECT_FALSE(sim.timerEnabled(Timer::TmrMow));
}

TEST_P(MowingRun, AHitStopsTheMowerAndTheNextRunGoesOnFromTheNextStep) {
    struct Case {
        int level;
        int hitStep;
    };
    for (const Case c : {Case{1, 1}, Case{1, 12}, Case{15, 1}, Case{15, 12}}) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " step " << c.hitStep);
        SimPlatform game(GetParam());
        StartGame(game, std::nullopt);
        ReachLevel(game, c.level);
        game.SelectOption(Option::OptEasy);
        game.ScriptRandom(RockAtRoll(c.hitStep));

        MowUntilStopped(game);
        EXPECT_EQ(game.state().Counter, c.hitStep);
        EXPECT_THAT(game.visibleTiles(), ElementsAre(c.hitStep));
        EXPECT_TRUE(game.timerEnabled(Timer::TmrBang));
        FinishExplosion(game);
        EXPECT_EQ(game.state().Lives, 2);
        EXPECT_THAT(game.visibleTiles(), ElementsAre(c.hitStep));
        EXPECT_EQ(game.tilePicture(c.hitStep), MowerFor(c.hitStep));
        EXPECT_EQ(game.state().Counter, c.hitStep);
        EXPECT_EQ(CurrentLevel(game.state()), c.level);

        game.ClearLog();
        const std::size_t before = game.boxes().size();
        ASSERT_TRUE(game.ClickMow());
        EXPECT_EQ(Prompts(game, before), std::vector<std::string>{PrepareText(c.level)});
        game.Advance(kMowTickMs);
        const std::string left = "ImgGrass" + std::to_string(c.hitStep);
        const std::string next = "ImgGrass" + std::to_string(c.hitStep + 1);
        EXPECT_TRUE(Contains(game.log(), {"tick TmrMow", "hide " + left, "show " + next}));
        ASSERT_TRUE(game.AdvanceUntil([&game] { return !game.timerEnabled(Timer::TmrMow); },
                                      30 * kMowTickMs));
        EXPECT_EQ(game.draws(), 24) << "every step of the level rolled exactly once";
        EXPECT_EQ(game.LogMatching("show ImgGrass").size() -
                      (c.level == 15 ? 24u : 0u),  // the blank lawn after level 15
                  24u - static_cast<std::size_t>(c.hitStep));
    }
}

TEST_P(MowingRun, AHitOnTheLastStepStillClearsTheLevel) {
    StartGame(sim, Option::OptEasy);
    sim.ScriptRandom(RockAtRoll(24));
    // A slow reader: the whole explosion falls due while "Level 1 cleared" is open.
    sim.SetThinkTime(20 * kBangTickMs);
    MowUntilStopped(sim);

    EXPECT_EQ(CurrentLevel(sim.state()), 2);
    EXPECT_EQ(sim.state().Counter, 0);
    EXPECT_THAT(sim.visibleTiles(), IsEmpty());
    const std::vector<std::string> prompts = Prompts(sim);
    if (GetParam() == TickDelivery::HeldBack) {
        // The box held the explosion back until tile 24 was gone: nothing
        // blows up, no life is lost, and the first tick ends the explosion.
        EXPECT_EQ(prompts, (std::vector<std::string>{PrepareText(1), ClearedText(1)}));
        EXPECT_EQ(sim.state().Lives, 3);
        sim.Advance(kBangTickMs);
        EXPECT_FALSE(sim.timerEnabled(Timer::TmrBang));
        EXPECT_EQ(sim.state().BangCounter, 0);
    } else {
        EXPECT_EQ(prompts,
                  (std::vector<std::string>{PrepareText(1), ClearedText(1), kUhOh, kContinue}));
        EXPECT_EQ(sim.boxes()[2].depth, 2) << "the explosion ran inside the level box";
        EXPECT_EQ(sim.state().Lives, 2);
        EXPECT_EQ(sim.labelText(), "Number of lives = 2");
        EXPECT_EQ(sim.tilePicture(24), "\\lawnmower.bmp");
        EXPECT_FALSE(sim.timerEnabled(Timer::TmrBang));
    }
}

TEST_P(MowingRun, AHitOnTheLastStepOfLevelFifteenBlowsUpBesideTheVictory) {
    StartGame(sim, std::nullopt);
    ReachLevel(sim, 15);
    sim.SelectOption(Option::OptEasy);
    sim.ScriptRandom(RockAtRoll(24));
    sim.SetYesNoAnswer(kAnswerYes);
    MowUntilStopped(sim);
    EXPECT_TRUE(sim.timerEnabled(Timer::TmrEnd));
    EXPECT_TRUE(sim.timerEnabled(Timer::TmrBang));
    EXPECT_EQ(sim.visibleTiles().size(), 24u);

    // The explosion takes the lowest visible tile, the first of the lawn.
    ASSERT_TRUE(sim.AdvanceUntil([this] { return sim.state().BangCounter == 1; }, 7 * kBangTickMs));
    EXPECT_EQ(sim.tilePicture(1), "\\bang 1.bmp");
    ASSERT_TRUE(sim.AdvanceUntil(
        [this] { return !sim.timerEnabled(Timer::TmrEnd) && !sim.timerEnabled(Timer::TmrBang); },
        60000));
    const std::vector<std::string> prompts = Prompts(sim);
    EXPECT_EQ(std::count(prompts.begin(), prompts.end(), kUhOh), 1);
    EXPECT_EQ(std::count(prompts.begin(), prompts.end(), kContinue), 1);
    EXPECT_EQ(prompts.back(), kPlayAgain);
    EXPECT_EQ(sim.state().Lives, 2);
    EXPECT_TRUE(sim.visible(Control::Frame1));
}

TEST_P(MowingRun, ImpossibleLosesThreeLivesInThreeRunsThenAsksToPlayAgain) {
    for (const std::int16_t answer : {kAnswerYes, kAnswerNo}) {
        SCOPED_TRACE(answer);
        SimPlatform game(GetParam());
        StartGame(game, Option::OptImpossible);
        game.SetYesNoAnswer(answer);
        for (int run = 1; run <= 3; ++run) {
            MowUntilStopped(game);
            EXPECT_THAT(game.visibleTiles(), ElementsAre(run)) << "run " << run;
            FinishExplosion(game);
        }
        const std::vector<std::string> expected = {
            PrepareText(1), kUhOh,          kContinue, PrepareText(1), kUhOh,
            kContinue,      PrepareText(1), kUhOh,     kAllLivesGone,  kPlayAgain};
        EXPECT_EQ(Prompts(game), expected);
        EXPECT_EQ(game.boxes().back().style, kBoxYesNoQuestion);
        EXPECT_EQ(game.boxes().back().title, "Quit?");
        EXPECT_EQ(game.labelText(), "Number of lives = 0");
        if (answer == kAnswerYes) {
            EXPECT_FALSE(game.ended());
            EXPECT_EQ(game.state().PlayAgain, kAnswerYes);
            EXPECT_TRUE(game.visible(Control::Frame1));
            EXPECT_THAT(game.visibleTiles(), ElementsAre(3));
            EXPECT_EQ(game.tilePicture(3), "\\bang 1.bmp");
            EXPECT_EQ(game.state().BangCounter, 0);
        } else {
            EXPECT_TRUE(game.ended());
            EXPECT_EQ(game.log().back(), "end") << "nothing ran after the program ended";
            EXPECT_TRUE(game.timerEnabled(Timer::TmrBang));
        }
    }
}

TEST_P(MowingRun, WithNoDifficultyChosenNoRockIsEverHit) {
    StartGame(sim, std::nullopt);
    sim.state().Rock = 7;
    MowUntilStopped(sim);
    EXPECT_EQ(CurrentLevel(sim.state()), 2);
    EXPECT_EQ(sim.draws(), 0);
    EXPECT_EQ(sim.seeds(), 0);
    EXPECT_EQ(sim.state().Rock, 7);
}

TEST_P(MowingRun, ADifficultyChosenDuringARunCountsFromTheNextStep) {
    StartGame(sim, Option::OptGuarantee);
    ASSERT_TRUE(sim.ClickNewGame());  // the box is on view again, and stays so
    ASSERT_TRUE(sim.ClickMow());
    sim.Advance(5 * kMowTickMs);
    EXPECT_EQ(sim.draws(), 0);
    sim.SelectOption(Option::OptImpossible);
    sim.Advance(kMowTickMs);
    EXPECT_EQ(sim.state().Counter, 6);
    EXPECT_EQ(sim.draws(), 1);
    EXPECT_FALSE(sim.timerEnabled(Timer::TmrMow));
    EXPECT_TRUE(sim.timerEnabled(Timer::TmrBang));
}

TEST_P(MowingRun, MowDuringARunAnnouncesTheLevelAgainWithoutRestartingIt) {
    StartGame(sim, Option::OptGuarantee);
    ASSERT_TRUE(sim.ClickMow());
    sim.Advance(4 * kMowTickMs);
    ASSERT_TRUE(sim.ClickMow());
    EXPECT_EQ(Prompts(sim), (std::vector<std::string>{PrepareText(1), PrepareText(1)}));
    EXPECT_TRUE(sim.timerEnabled(Timer::TmrMow));
    ASSERT_TRUE(
        sim.AdvanceUntil([this] { return !sim.timerEnabled(Timer::TmrMow); }, 30 * kMowTickMs));
    EXPECT_EQ(sim.LogMatching("show ImgGrass").size(), 24u) << "each tile shown once";
}

// "Mow the Lawn!" clicked late in a run, its box left open until the run is
// over. Where ticks come under the box, the run clears its level meanwhile,
// and closing the box starts nothing: the next level waits for its own box,
// and after level 15 the victory plays alone. Where they are held back, the
// run waits under the box and goes on once it is closed.
TEST_P(MowingRun, AnAnnouncementThatOutlivesItsRunStartsNothing) {
    const bool runEndsUnderTheBox = GetParam() != TickDelivery::HeldBack;
    for (const int level : {1, 14, 15}) {
        SCOPED_TRACE(level);
        SimPlatform game(GetParam());
        StartGame(game, std::nullopt);
        ReachLevel(game, level);
        game.SetYesNoAnswer(kAnswerYes);
        game.SetThinkTime(0);
        ASSERT_TRUE(game.ClickMow());
        game.Advance(20 * kMowTickMs);
        game.SetThinkTime(12 * kMowTickMs);
        ASSERT_TRUE(game.ClickMow());  // the box stays open for the run's last four steps and more
        game.SetThinkTime(0);

        if (!runEndsUnderTheBox) {
            EXPECT_TRUE(game.timerEnabled(Timer::TmrMow));
            ASSERT_TRUE(game.AdvanceUntil([&game] { return !game.timerEnabled(Timer::TmrMow); },
                                          8 * kMowTickMs));
        }
        EXPECT_FALSE(game.timerEnabled(Timer::TmrMow));
        EXPECT_EQ(CurrentLevel(game.state()), level < 15 ? level + 1 : 0);
        const std::size_t boxes = game.boxes().size();
        if (level < 15) {
            game.Advance(10000);
            EXPECT_THAT(game.visibleTiles(), IsEmpty()) << "no run without its box";
            EXPECT_EQ(game.boxes().size(), boxes);
            MowUntilStopped(game);
            ASSERT_FALSE(Prompts(game, boxes).empty());
            EXPECT_EQ(Prompts(game, boxes)[0], PrepareText(level + 1));
            EXPECT_EQ(CurrentLevel(game.state()), level + 1 < 15 ? level + 2 : 0);
        } else {
            ASSERT_TRUE(game.AdvanceUntil([&game] { return !game.timerEnabled(Timer::TmrEnd); },
                                          80 * kEndTickMs));
            EXPECT_EQ(Prompts(game, boxes), std::vector<std::string>{kPlayAgain});
            EXPECT_THAT(game.visibleTiles(), IsEmpty());
            EXPECT_EQ(game.state().Counter, 0);
            EXPECT_TRUE(game.visible(Control::Frame1));
        }
    }
}

TEST_P(MowingRun, ACounterAtTheLimitStaysThereAndShowsNothing) {
    StartGame(sim, Option::OptImpossible);
    sim.state().Counter = 32767;
    sim.SetTimerEnabled(Timer::TmrMow, kTrue);
    sim.Advance(3 * kMowTickMs);
    EXPECT_EQ(sim.state().Counter, 32767);
    EXPECT_THAT(sim.visibleTiles(), IsEmpty());
    EXPECT_EQ(sim.draws(), 0);
    EXPECT_TRUE(sim.timerEnabled(Timer::TmrMow));
}

}  // namespace
