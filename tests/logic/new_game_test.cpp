#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game_fixture.h"

namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

using NewGame = GameTest;
INSTANTIATE_FOR_EVERY_DELIVERY(NewGame);

TEST_P(NewGame, OkLaysOutTheLawnStepByStep) {
    sim.Load();
    sim.Advance(26 * kTitleTickMs);
    sim.ClearLog();
    ASSERT_TRUE(sim.ClickNewGame());
    EXPECT_EQ(sim.log(), std::vector<std::string>{"show Frame1"});
    sim.ClearLog();
    ASSERT_TRUE(sim.ClickOK());

    std::vector<std::string> expected = {
        "disable TmrStartup", "disable TmrBang",       "disable TmrEnd",         "hide Frame1",
        "show LblLives",      "load \\background.bmp", "window \\background.bmp"};
    for (int tile = 1; tile <= 24; ++tile) {
        expected.push_back("hide ImgGrass" + std::to_string(tile));
    }
    for (int tile = 1; tile <= 24; ++tile) {
        const bool rightwards = tile <= 5 || (tile >= 11 && tile <= 15) || tile >= 21;
        const std::string mower = rightwards ? "\\lawnmower.bmp" : "\\lawnmower 2.bmp";
        expected.push_back("load " + mower);
        expected.push_back("tile " + std::to_string(tile) + " " + mower);
    }
    expected.push_back("show CmdMow");
    expected.push_back("label Number of lives = 3");
    EXPECT_THAT(sim.log(), ElementsAreArray(expected));
    EXPECT_EQ(sim.state().Counter, 0);
    EXPECT_EQ(sim.state().Lives, 3);
    EXPECT_EQ(sim.state().Level1, kTrue);
    EXPECT_THAT(sim.visibleTiles(), IsEmpty());
    EXPECT_FALSE(sim.visible(Control::Frame1));
    EXPECT_TRUE(sim.boxes().empty());
}

TEST_P(NewGame, ANewGameAtLevelSevenStartsAgainAtLevelOneWithThreeLives) {
    StartGame(sim, Option::OptImpossible);
    sim.state().Level1 = kFalse;
    sim.state().Level7 = kTrue;
    MowUntilStopped(sim);
    FinishExplosion(sim);
    ASSERT_EQ(sim.labelText(), "Number of lives = 2");
    ASSERT_TRUE(sim.ClickNewGame());
    ASSERT_TRUE(sim.ClickOK());
    EXPECT_EQ(sim.labelText(), "Number of lives = 3");
    ASSERT_TRUE(sim.ClickMow());
    EXPECT_EQ(sim.boxes().back().prompt, "Prepare for Level 1 ...");
}

// A new game confirmed during the title animation ends the animation, so the
// lawn stays on view and a run has the step counter to itself.
TEST_P(NewGame, OkDuringTheTitleAnimationEndsIt) {
    sim.Load();
    sim.Advance(3 * kTitleTickMs);
    sim.SelectOption(Option::OptGuarantee);
    ASSERT_TRUE(sim.ClickNewGame());
    ASSERT_TRUE(sim.ClickOK());
    EXPECT_FALSE(sim.timerEnabled(Timer::TmrStartup));
    MowUntilStopped(sim);
    EXPECT_EQ(sim.LogMatching("show ImgGrass").size(), 24u);
    EXPECT_EQ(CurrentLevel(sim.state()), 2);
    sim.Advance(10000);
    EXPECT_EQ(sim.windowPicture(), "\\background.bmp");
}

// A new game confirmed while an explosion burns, or after one has lost its
// tile and only counts, ends it: the next rock blows up as it should.
TEST_P(NewGame, OkEndsAnExplosionUnderWay) {
    for (const int ticksBeforeOk : {3, 20}) {
        SCOPED_TRACE(ticksBeforeOk);
        SimPlatform game(GetParam());
        StartGame(game, Option::OptImpossible);
        MowUntilStopped(game);
        game.Advance(ticksBeforeOk * kBangTickMs);
        ASSERT_TRUE(game.ClickNewGame());
        ASSERT_TRUE(game.ClickOK());
        EXPECT_FALSE(game.timerEnabled(Timer::TmrBang));
        EXPECT_EQ(game.state().BangCounter, 0);

        MowUntilStopped(game);
        FinishExplosion(game);
        EXPECT_EQ(game.state().Lives, 2);
        EXPECT_EQ(Prompts(game).back(), kContinue);
    }
}

TEST_P(NewGame, OkDuringARunLetsItGoOnFromTileOneUnderLevelOne) {
    StartGame(sim, Option::OptGuarantee);
    ReachLevel(sim, 4);
    ASSERT_TRUE(sim.ClickMow());
    sim.Advance(5 * kMowTickMs);
    ASSERT_TRUE(sim.ClickNewGame());
    ASSERT_TRUE(sim.ClickOK());
    sim.Advance(kMowTickMs);
    EXPECT_EQ(sim.state().Counter, 1);
    EXPECT_TRUE(sim.visible(Control::ImgGrass1));
    ASSERT_TRUE(
        sim.AdvanceUntil([this] { return !sim.timerEnabled(Timer::TmrMow); }, 30 * kMowTickMs));
    EXPECT_EQ(sim.boxes().back().prompt,
              "Level 1 cleared ...\r\rFor Level 2 click 'Mow the Lawn!'");
}

// A picture that cannot be read is reported once per load, leaves its control
// with the picture it had, and the set-up goes on to the end.
TEST_P(NewGame, AMissingPictureLeavesItsControlAsItWasAndTheSetUpGoesOn) {
    sim.Load();
    sim.Advance(26 * kTitleTickMs);
    sim.FailLoading("\\background.bmp");
    sim.FailLoading("\\lawnmower 2.bmp");
    ASSERT_TRUE(sim.ClickNewGame());
    ASSERT_TRUE(sim.ClickOK());
    ASSERT_EQ(sim.errors().size(), 11u) << "the background, and ten tiles of rows 2 and 4";
    EXPECT_EQ(sim.errors()[0], "cannot load picture '/sim\\background.bmp': file not found");
    EXPECT_EQ(sim.errors()[1], "cannot load picture '/sim\\lawnmower 2.bmp': file not found");
    EXPECT_EQ(sim.windowPicture(), "\\title.bmp");
    for (int tile = 1; tile <= 24; ++tile) {
        const bool leftwards = (tile >= 6 && tile <= 10) || (tile >= 16 && tile <= 20);
        EXPECT_EQ(sim.tilePicture(tile), leftwards ? "(design)" : "\\lawnmower.bmp") << tile;
    }
    EXPECT_TRUE(sim.visible(Control::CmdMow));
    EXPECT_FALSE(sim.visible(Control::Frame1));
    EXPECT_EQ(sim.state().Lives, 3);
    EXPECT_EQ(sim.state().Level1, kTrue);
    EXPECT_EQ(sim.labelText(), "Number of lives = 3");

    sim.StopFailing();
    ASSERT_TRUE(sim.ClickNewGame());
    ASSERT_TRUE(sim.ClickOK());
    EXPECT_EQ(sim.errors().size(), 11u);
    EXPECT_EQ(sim.windowPicture(), "\\background.bmp");
    EXPECT_EQ(sim.tilePicture(7), "\\lawnmower 2.bmp");
}

}  // namespace
