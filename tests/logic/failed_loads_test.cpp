#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "game_fixture.h"

namespace {

// A game that reads every picture file at least once: the title, a new game
// on "Easy" with a rock on step 7, the rest of the levels on "Guaranteed Win",
// the victory, and Yes to playing again.
void PlayEveryPicture(SimPlatform& sim) {
    sim.SetYesNoAnswer(kAnswerYes);
    sim.Load();
    sim.Advance(26 * kTitleTickMs);
    sim.SelectOption(Option::OptEasy);
    ASSERT_TRUE(sim.ClickNewGame());
    ASSERT_TRUE(sim.ClickOK());
    sim.ScriptRandom(RockAtRoll(7));
    MowUntilStopped(sim);
    FinishExplosion(sim);
    sim.SelectOption(Option::OptGuarantee);
    while (CurrentLevel(sim.state()) != 0) {
        MowUntilStopped(sim);
    }
    ASSERT_TRUE(
        sim.AdvanceUntil([&sim] { return !sim.timerEnabled(Timer::TmrEnd); }, 80 * kEndTickMs));
}

// The log without what a failed load of `file` changes: its error lines and
// the pictures it would have put on view.
std::vector<std::string> WithoutPicturesOf(const std::vector<std::string>& log,
                                           const std::string& file) {
    std::vector<std::string> lines;
    for (const std::string& line : log) {
        const bool setsIt = (line.rfind("tile ", 0) == 0 || line.rfind("window ", 0) == 0) &&
                            line.size() > file.size() &&
                            line.compare(line.size() - file.size(), file.size(), file) == 0 &&
                            line[line.size() - file.size() - 1] == ' ';
        if (!setsIt && line.rfind("error ", 0) != 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

struct Pictures {
    std::string window;
    std::map<int, std::string> tiles;
};

// What the window and tiles show at the end of `log`, as if every picture of
// `file` had left its control as it was.
Pictures ShownWithout(const std::vector<std::string>& log, const std::string& file) {
    Pictures shown;
    for (int tile = 1; tile <= kTileCount; ++tile) {
        shown.tiles[tile] = "(design)";
    }
    for (const std::string& line : log) {
        if (line.rfind("window ", 0) == 0 && line.substr(7) != file) {
            shown.window = line.substr(7);
        } else if (line.rfind("tile ", 0) == 0) {
            const std::size_t space = line.find(' ', 5);
            if (line.substr(space + 1) != file) {
                shown.tiles[std::stoi(line.substr(5, space - 5))] = line.substr(space + 1);
            }
        }
    }
    return shown;
}

using FailedLoads = GameTest;
INSTANTIATE_FOR_EVERY_DELIVERY(FailedLoads);

// Whichever picture cannot be read, the game plays exactly as it would with
// it: every handler goes on with its next step, only the controls meant for
// that picture keep the one they had, and each failed load is reported once.
TEST_P(FailedLoads, AnyMissingPictureChangesNothingButItsControls) {
    SimPlatform clean(GetParam());
    PlayEveryPicture(clean);
    ASSERT_TRUE(clean.errors().empty());
    ASSERT_EQ(clean.state().PlayAgain, kAnswerYes) << "the game reached its end";

    for (const std::string& file : AllPictureFiles()) {
        SCOPED_TRACE(file);
        const auto loads = static_cast<std::size_t>(
            std::count(clean.log().begin(), clean.log().end(), "load " + file));
        ASSERT_GT(loads, 0u) << "the game never reads it";

        SimPlatform failing(GetParam());
        failing.FailLoading(file);
        PlayEveryPicture(failing);

        EXPECT_EQ(WithoutPicturesOf(failing.log(), file), WithoutPicturesOf(clean.log(), file));
        EXPECT_EQ(std::memcmp(&failing.state(), &clean.state(), sizeof(GameState)), 0);
        ASSERT_EQ(failing.errors().size(), loads);
        EXPECT_EQ(failing.errors()[0], "cannot load picture '/sim" + file + "': file not found");

        const Pictures expected = ShownWithout(clean.log(), file);
        EXPECT_EQ(failing.windowPicture(), expected.window);
        for (int tile = 1; tile <= kTileCount; ++tile) {
            EXPECT_EQ(failing.tilePicture(tile), expected.tiles.at(tile)) << "tile " << tile;
        }
    }
}

}  // namespace
