#include "game/game_state.h"

#include <gtest/gtest.h>

#include "game/form_services.h"
#include "game/lawn.h"

namespace {

TEST(GameState, StartsAllZero) {
    const GameState state;
    EXPECT_EQ(state.Counter, 0);
    EXPECT_EQ(state.Lives, 0);
    EXPECT_EQ(CurrentLevel(state), 0);
}

TEST(GameState, CurrentLevelIsTheLowestFlagThatIsExactlyTrue) {
    GameState state;
    state.Level7 = kTrue;
    state.Level3 = 1;  // not -1: counts as false
    EXPECT_EQ(CurrentLevel(state), 7);
    state.Level2 = kTrue;
    EXPECT_EQ(CurrentLevel(state), 2);
    LevelFlag(state, 2) = kFalse;
    LevelFlag(state, 15) = kTrue;
    EXPECT_EQ(CurrentLevel(state), 7);
}

TEST(GameState, CountersStopAtTheSixteenBitLimits) {
    EXPECT_EQ(Incremented(0), 1);
    EXPECT_EQ(Incremented(-5), -4);
    EXPECT_EQ(Incremented(32766), 32767);
    EXPECT_EQ(Incremented(32767), 32767);
    EXPECT_EQ(Decremented(0), -1);
    EXPECT_EQ(Decremented(-32768), -32768);
}

TEST(Lawn, PathIsSerpentineThroughAdjacentCellsAvoidingTheButton) {
    for (int n = 1; n <= kTileCount; ++n) {
        const LawnTile& tile = LawnTileAt(n);
        SCOPED_TRACE(n);
        EXPECT_EQ(tile.left, (tile.column - 1) * 80);
        EXPECT_EQ(tile.top, (tile.row - 1) * 80);
        EXPECT_FALSE(tile.row == 5 && tile.column == 5) << "the Mow button's cell";
        const bool rightwards = tile.row % 2 == 1;
        EXPECT_STREQ(tile.mowerPicture, rightwards ? "\\lawnmower.bmp" : "\\lawnmower 2.bmp");
        if (n > 1) {
            const LawnTile& last = LawnTileAt(n - 1);
            EXPECT_EQ(std::abs(tile.row - last.row) + std::abs(tile.column - last.column), 1);
        }
    }
    // The ends of the rows: a row change goes one cell straight down.
    EXPECT_EQ(LawnTileAt(5).column, LawnTileAt(6).column);
    EXPECT_EQ(LawnTileAt(20).column, LawnTileAt(21).column);
    EXPECT_EQ(LawnTileAt(24).row, 5);
    EXPECT_EQ(LawnTileAt(24).column, 4);
}

}  // namespace
