#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game_fixture.h"

namespace {

using ::testing::ElementsAre;

// The log without the timer ticks, which differ between the platforms.
std::vector<std::string> WithoutTicks(const std::vector<std::string>& log) {
    std::vector<std::string> lines;
    for (const std::string& line : log) {
        if (line.rfind("tick ", 0) != 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

using Explosion = GameTest;
INSTANTIATE_FOR_EVERY_DELIVERY(Explosion);

TEST_P(Explosion, SevenTicksOfFireThenALifeIsLostAndTheMowerComesBack) {
    StartGame(sim, Option::OptEasy);
    sim.ScriptRandom(RockAtRoll(7));
    MowUntilStopped(sim);
    ASSERT_EQ(sim.state().Counter, 7);
    sim.ClearLog();

    const char* frames[] = {"\\bang 1.bmp", "\\bang 2.bmp", "\\bang 3.bmp",
                            "\\bang 1.bmp", "\\bang 2.bmp", "\\bang 3.bmp"};
    for (int tick = 1; tick <= 6; ++tick) {
        sim.Advance(kBangTickMs - 1);
        EXPECT_EQ(sim.state().BangCounter, tick - 1);
        sim.Advance(1);
        EXPECT_EQ(sim.tilePicture(7), frames[tick - 1]) << "tick " << tick;
    }
    sim.ClearLog();
    sim.Advance(kBangTickMs);
    EXPECT_THAT(
        WithoutTicks(sim.log()),
        ElementsAre("load \\bang 1.bmp", "tile 7 \\bang 1.bmp", "box " + kUhOh,
                    "label Number of lives = 2", "box " + kContinue, "load \\lawnmower 2.bmp",
                    "tile 7 \\lawnmower 2.bmp", "disable TmrBang"));
    EXPECT_FALSE(sim.timerEnabled(Timer::TmrBang));
    EXPECT_EQ(sim.state().BangCounter, 0);
    EXPECT_EQ(sim.state().Lives, 2);
    EXPECT_THAT(sim.visibleTiles(), ElementsAre(7));
    EXPECT_EQ(sim.state().Counter, 7);
    EXPECT_EQ(CurrentLevel(sim.state()), 1);
    EXPECT_FALSE(sim.timerEnabled(Timer::TmrMow));
    for (const BoxRecord& box : sim.boxes()) {
        EXPECT_EQ(box.style, kBoxOk);
        EXPECT_EQ(box.title, std::nullopt);
    }
}

TEST_P(Explosion, MowingOnAfterAGameOverTakesLivesBelowZero) {
    StartGame(sim, Option::OptImpossible);
    sim.state().Lives = 0;
    MowUntilStopped(sim);
    FinishExplosion(sim);
    EXPECT_EQ(sim.state().Lives, -1);
    EXPECT_EQ(sim.labelText(), "Number of lives = -1");
    EXPECT_EQ(Prompts(sim).back(), kContinue);
    EXPECT_EQ(sim.tilePicture(1), "\\lawnmower.bmp");
}

TEST_P(Explosion, WithoutAVisibleTileItEndsAtOnce) {
    StartGame(sim, std::nullopt);
    sim.SetTimerEnabled(Timer::TmrBang, kTrue);
    sim.Advance(kBangTickMs);
    EXPECT_FALSE(sim.timerEnabled(Timer::TmrBang));
    EXPECT_EQ(sim.state().BangCounter, 0);
    // A tile that turns up afterwards is left alone.
    sim.SetVisible(Control::ImgGrass5, kTrue);
    sim.Advance(10 * kBangTickMs);
    EXPECT_EQ(sim.tilePicture(5), "\\lawnmower.bmp");
    EXPECT_TRUE(sim.boxes().empty());
    EXPECT_EQ(sim.state().Lives, 3);
}

// A rock on the last step, and the "Level cleared" box closed before the
// explosion's seventh tick: tile 24 goes, and the explosion with it, at no
// cost of a life. Where the platform holds ticks back under a box, that is
// every rock on the last step. The next rock blows up as usual.
TEST_P(Explosion, AnExplosionThatLosesItsTileEndsAndTheNextRockBlowsUp) {
    for (const long long thinkMs : {100, 500}) {
        SCOPED_TRACE(thinkMs);
        SimPlatform game(GetParam());
        StartGame(game, Option::OptEasy);
        game.SetThinkTime(thinkMs);
        game.ScriptRandom(RockAtRoll(24));
        MowUntilStopped(game);
        ASSERT_EQ(CurrentLevel(game.state()), 2);
        game.Advance(7 * kBangTickMs);
        EXPECT_FALSE(game.timerEnabled(Timer::TmrBang));
        EXPECT_EQ(game.state().BangCounter, 0);
        EXPECT_EQ(game.state().Lives, 3);
        EXPECT_EQ(Prompts(game).size(), 2u) << "no box for the lost explosion";

        game.ScriptRandom(RockAtRoll(3));
        MowUntilStopped(game);
        FinishExplosion(game);
        EXPECT_EQ(game.state().Lives, 2);
        EXPECT_EQ(game.labelText(), "Number of lives = 2");
        EXPECT_EQ(Prompts(game).back(), kContinue);
        EXPECT_EQ(game.tilePicture(3), "\\lawnmower.bmp");
    }
}

TEST_P(Explosion, MowingOnDuringTheFireCostsOneLifeForBothHits) {
    StartGame(sim, Option::OptImpossible);
    MowUntilStopped(sim);  // a rock on tile 1
    sim.Advance(2 * kBangTickMs);
    sim.SetThinkTime(100);
    ASSERT_TRUE(sim.ClickMow());  // the mower drives on out of the flames
    ASSERT_TRUE(sim.AdvanceUntil([this] { return sim.state().Counter == 2; }, 4 * kMowTickMs));
    EXPECT_FALSE(sim.timerEnabled(Timer::TmrMow)) << "a second rock, on tile 2";
    FinishExplosion(sim);
    EXPECT_EQ(sim.state().Lives, 2);
    EXPECT_EQ(sim.tilePicture(2), "\\lawnmower.bmp");
    EXPECT_NE(sim.tilePicture(1).find("bang"), std::string::npos) << "tile 1 keeps its flames";
}

// The mower picture that comes back after a hit, tile by tile, and the lowest
// visible tile taken when several are on view.
TEST(ExplosionTiles, TheMowerComesBackFacingItsRowsWay) {
    for (int tile = 1; tile <= kTileCount; ++tile) {
        SimPlatform sim;
        StartGame(sim, std::nullopt);
        sim.SetVisible(Tile(tile), kTrue);
        if (tile < kTileCount) {
            sim.SetVisible(Tile(kTileCount), kTrue);
        }
        sim.SetTimerEnabled(Timer::TmrBang, kTrue);
        FinishExplosion(sim);
        const bool rightwards = tile <= 5 || (tile >= 11 && tile <= 15) || tile >= 21;
        EXPECT_EQ(sim.tilePicture(tile), rightwards ? "\\lawnmower.bmp" : "\\lawnmower 2.bmp")
            << tile;
        EXPECT_EQ(sim.LogMatching("tile " + std::to_string(tile) + " ").size(), 8u) << tile;
        EXPECT_TRUE(sim.LogMatching("tile 24 \\bang").empty() || tile == 24);
    }
}

}  // namespace
