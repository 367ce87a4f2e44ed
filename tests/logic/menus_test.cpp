#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "game_fixture.h"

namespace {

using ::testing::ElementsAre;

std::vector<std::string> Lines(const std::string& prompt) {
    std::vector<std::string> lines(1);
    for (const char c : prompt) {
        if (c == '\r') {
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

bool SameState(const GameState& a, const GameState& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

using Menus = GameTest;
INSTANTIATE_FOR_EVERY_DELIVERY(Menus);

TEST_P(Menus, AboutShowsThirteenLines) {
    sim.ClickAbout();
    ASSERT_EQ(sim.boxes().size(), 1u);
    const BoxRecord& box = sim.boxes()[0];
    EXPECT_EQ(box.style, kBoxOk);
    EXPECT_EQ(box.title, std::nullopt);
    const std::vector<std::string> lines = Lines(box.prompt);
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[0], "Turfwrath");
    EXPECT_EQ(lines[2], "Version 1.0");
    EXPECT_EQ(lines[12],
              "If you have any ideas for the improvement of this product, please keep them to "
              "yourself.");
    for (const std::size_t blank : {1u, 3u, 5u, 9u, 11u}) {
        EXPECT_EQ(lines[blank], "") << blank;
    }
    for (const std::size_t credit : {4u, 6u, 7u, 8u, 10u}) {
        EXPECT_NE(lines[credit], "") << credit;
        EXPECT_NE(lines[credit].find("Turfwrath team"), std::string::npos)
            << "credit line " << credit << ": " << lines[credit];
    }
}

TEST_P(Menus, HelpShowsItsSecondBoxOnlyAfterTheFirstIsClosed) {
    sim.ClickHelp();
    ASSERT_EQ(sim.boxes().size(), 2u);
    const BoxRecord& first = sim.boxes()[0];
    const BoxRecord& second = sim.boxes()[1];
    EXPECT_EQ(Lines(first.prompt).size(), 7u);
    EXPECT_EQ(Lines(first.prompt)[0], "How to play Turfwrath:");
    EXPECT_EQ(Lines(first.prompt)[6].substr(0, 38), "Easy as it sounds, there are added com");
    EXPECT_EQ(second.prompt,
              "And that's all there is to it! There are fifteen fun filled levels of lawnmower "
              "action to work through - see if you can make it! Good luck!");
    EXPECT_EQ(second.depth, 1) << "not opened from inside the first";
    EXPECT_GE(second.atMs, first.atMs + 1000);
    for (const BoxRecord& box : sim.boxes()) {
        EXPECT_EQ(box.style, kBoxOk);
        EXPECT_EQ(box.title, std::nullopt);
    }
}

TEST_P(Menus, QuitAnsweredNoLeavesARunGoingOn) {
    StartGame(sim, Option::OptGuarantee);
    ASSERT_TRUE(sim.ClickMow());
    sim.Advance(3 * kMowTickMs);
    const GameState before = sim.state();
    sim.SetYesNoAnswer(kAnswerNo);
    sim.SetThinkTime(0);
    sim.ClearLog();
    sim.ClickQuit();
    sim.ClickAbout();
    sim.ClickHelp();
    EXPECT_TRUE(SameState(before, sim.state()));
    EXPECT_EQ(sim.LogMatching("box ").size(), sim.log().size()) << "nothing but the boxes";
    EXPECT_EQ(sim.boxes()[1].prompt, "Are you sure you want to quit?");
    EXPECT_EQ(sim.boxes()[1].title, "Quit?");
    EXPECT_EQ(sim.boxes()[1].style, kBoxYesNoQuestion);
    EXPECT_FALSE(sim.ended());
    ASSERT_TRUE(
        sim.AdvanceUntil([this] { return !sim.timerEnabled(Timer::TmrMow); }, 30 * kMowTickMs));
    EXPECT_EQ(CurrentLevel(sim.state()), 2);
}

TEST_P(Menus, QuitAnsweredYesEndsTheProgramAtOnceMidRun) {
    StartGame(sim, Option::OptGuarantee);
    ASSERT_TRUE(sim.ClickMow());
    sim.Advance(3 * kMowTickMs);
    sim.SetYesNoAnswer(kAnswerYes);
    sim.ClearLog();
    sim.ClickQuit();
    EXPECT_TRUE(sim.ended());
    sim.Advance(5000);
    EXPECT_EQ(sim.log().back(), "end");
    EXPECT_EQ(sim.state().Counter, sim.LogMatching("show ImgGrass").size() + 3)
        << "no step after the end";
}

}  // namespace
