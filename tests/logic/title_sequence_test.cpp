#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "game_fixture.h"

namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

std::string TitleFrame(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "\\title %02d.bmp", number);
    return name;
}

using TitleSequence = GameTest;
INSTANTIATE_FOR_EVERY_DELIVERY(TitleSequence);

TEST_P(TitleSequence, LoadShowsTheFirstTitlePictureAndHidesEverythingElse) {
    sim.Load();
    std::vector<std::string> expected = {"load \\title 01.bmp", "window \\title 01.bmp",
                                         "hide Frame1",         "hide LblLives",
                                         "hide CmdMow",         "enable TmrStartup"};
    for (int tile = 1; tile <= 24; ++tile) {
        expected.push_back("hide ImgGrass" + std::to_string(tile));
    }
    EXPECT_THAT(sim.log(), ElementsAreArray(expected));
    EXPECT_THAT(sim.visibleTiles(), IsEmpty());
    EXPECT_EQ(sim.state().Counter, 0);
    EXPECT_EQ(sim.state().Lives, 0);
    EXPECT_EQ(CurrentLevel(sim.state()), 0);
}

TEST_P(TitleSequence, TwentySixTicksEndingOnTheTitleScreen) {
    sim.Load();
    sim.ClearLog();
    for (int tick = 1; tick <= 26; ++tick) {
        SCOPED_TRACE(tick);
        sim.Advance(kTitleTickMs);
        const int frame = tick <= 13 ? tick + 1 : tick <= 17 ? 15 : tick - 2;
        const std::string expected = tick == 26 ? "\\title.bmp" : TitleFrame(frame);
        EXPECT_EQ(sim.LogMatching("load "), std::vector<std::string>{"load " + expected});
        EXPECT_EQ(sim.windowPicture(), expected);
        EXPECT_EQ(sim.state().Counter, tick == 26 ? 0 : tick);
        sim.ClearLog();
    }
    EXPECT_FALSE(sim.timerEnabled(Timer::TmrStartup));
    sim.Advance(5000);
    EXPECT_THAT(sim.log(), IsEmpty()) << "no tick after the last";
}

TEST_P(TitleSequence, AMissingFrameIsSkippedAndTheAnimationGoesOn) {
    sim.FailLoading("\\title 04.bmp");
    sim.Load();
    sim.Advance(3 * kTitleTickMs);
    EXPECT_EQ(sim.state().Counter, 3) << "the tick counted before its load failed";
    EXPECT_EQ(sim.windowPicture(), "\\title 03.bmp");
    EXPECT_EQ(sim.errors().size(), 1u);
    sim.Advance(kTitleTickMs);
    EXPECT_EQ(sim.windowPicture(), "\\title 05.bmp");
}

TEST_P(TitleSequence, AMissingFirstPictureLeavesTheWindowBlackAndLoadGoesOn) {
    sim.FailLoading("\\title 01.bmp");
    sim.Load();
    EXPECT_EQ(sim.errors().size(), 1u);
    EXPECT_EQ(sim.windowPicture(), "");
    EXPECT_FALSE(sim.visible(Control::Frame1));
    EXPECT_FALSE(sim.visible(Control::CmdMow));
    EXPECT_THAT(sim.visibleTiles(), IsEmpty());
    EXPECT_TRUE(sim.timerEnabled(Timer::TmrStartup));
    sim.Advance(kTitleTickMs);
    EXPECT_EQ(sim.windowPicture(), "\\title 02.bmp");
}

TEST_P(TitleSequence, AboutDuringTheAnimationDoesNotStopIt) {
    sim.Load();
    sim.Advance(5 * kTitleTickMs);
    sim.ClickAbout();
    ASSERT_TRUE(sim.AdvanceUntil([this] { return !sim.timerEnabled(Timer::TmrStartup); },
                                 40 * kTitleTickMs));
    EXPECT_EQ(sim.windowPicture(), "\\title.bmp");
    EXPECT_EQ(sim.state().Counter, 0);
}

}  // namespace
