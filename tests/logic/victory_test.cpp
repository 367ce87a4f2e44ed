#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "game_fixture.h"

namespace {

using ::testing::ElementsAreArray;

std::string LetterFile(char letter) {
    switch (letter) {
        case '-':
            return "\\blank.bmp";
        case 'a':
            return "\\a1.bmp";
        default:
            return std::string("\\") + letter + ".bmp";
    }
}

// The top row at each of the letter steps, as it scrolls by ('-' is blank).
const char* const kTopRow[16] = {"Congr", "ongra", "ngrat", "gratu", "ratul", "atula",
                                 "tulat", "ulati", "latio", "ation", "tions", "ions!",
                                 "ons!-", "ns!--", "s!---", "!----"};

// What each victory step puts on screen, in order.
std::vector<std::string> ExpectedStep(int step) {
    std::vector<std::string> lines;
    if (step <= 16) {
        if (step == 1) {
            lines = {"hide LblLives", "hide CmdMow", "window \\black.bmp"};
        }
        for (int tile = 1; tile <= 5; ++tile) {
            lines.push_back("tile " + std::to_string(tile) + " " +
                            LetterFile(kTopRow[step - 1][tile - 1]));
        }
        if (step >= 7 && step <= 11) {
            lines.push_back("tile " + std::to_string(step + 9) + " \\blank.bmp");
        }
        if (step >= 6 && step <= 10) {
            lines.push_back("tile " + std::to_string(step + 10) + " \\lawnmower 3.bmp");
        }
    } else if (step == 17) {
        for (int tile = 1; tile <= 24; ++tile) {
            lines.push_back("hide ImgGrass" + std::to_string(tile));
        }
    } else if (step <= 21) {
        lines = {"window \\end 1.bmp"};
    } else if (step <= 25) {
        lines = {"window \\title.bmp"};
    } else if (step <= 29) {
        lines = {"window \\end 2.bmp"};
    } else if (step <= 34) {
        lines = {"window \\end 3.bmp"};
    } else {
        lines = {"box Would you like to play again?", "window \\background.bmp", "show Frame1"};
    }
    return lines;
}

// The log lines that change the screen or ask the player.
std::vector<std::string> ScreenChanges(const std::vector<std::string>& log) {
    std::vector<std::string> lines;
    for (const std::string& line : log) {
        for (const char* prefix : {"tile ", "window ", "show ", "hide ", "box "}) {
            if (line.rfind(prefix, 0) == 0) {
                lines.push_back(line);
            }
        }
    }
    return lines;
}

class Victory : public GameTest {
  protected:
    void SetUp() override {
        StartGame(sim, Option::OptGuarantee);
        ReachLevel(sim, 15);
        MowUntilStopped(sim);
        ASSERT_TRUE(sim.timerEnabled(Timer::TmrEnd));
        sim.ClearLog();
        boxesBefore = sim.boxes().size();
    }

    // The boxes the victory has shown.
    std::vector<std::string> VictoryPrompts() const { return Prompts(sim, boxesBefore); }

    std::size_t boxesBefore = 0;
};
INSTANTIATE_FOR_EVERY_DELIVERY(Victory);

TEST_P(Victory, ThirtyFiveStepsFromTheLettersToTheQuestion) {
    sim.SetYesNoAnswer(kAnswerYes);
    sim.SetThinkTime(0);
    for (int step = 1; step <= 35; ++step) {
        SCOPED_TRACE(step);
        sim.Advance(kEndTickMs);
        if (step < 35) {
            EXPECT_EQ(sim.state().Counter, step);
        }
        const std::vector<std::string> changes = ScreenChanges(sim.log());
        const std::vector<std::string> expected = ExpectedStep(step);
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), changes.begin(), changes.end()))
            << ::testing::PrintToString(changes);
        sim.ClearLog();
    }
    EXPECT_EQ(sim.boxes().back().title, "Quit?");
    EXPECT_EQ(sim.boxes().back().style, kBoxYesNoQuestion);
}

TEST_P(Victory, YesReturnsToTheDifficultyBoxOverTheLawn) {
    sim.SetYesNoAnswer(kAnswerYes);
    ASSERT_TRUE(
        sim.AdvanceUntil([this] { return !sim.timerEnabled(Timer::TmrEnd); }, 80 * kEndTickMs));
    EXPECT_EQ(sim.state().PlayAgain, kAnswerYes);
    EXPECT_EQ(sim.state().Counter, 0);
    EXPECT_EQ(sim.windowPicture(), "\\background.bmp");
    EXPECT_TRUE(sim.visible(Control::Frame1));
    EXPECT_FALSE(sim.visible(Control::CmdMow));
    EXPECT_FALSE(sim.visible(Control::LblLives));
    EXPECT_TRUE(sim.visibleTiles().empty());
    EXPECT_EQ(sim.tilePicture(1), "\\!.bmp");
    for (int tile = 2; tile <= 24; ++tile) {
        EXPECT_EQ(sim.tilePicture(tile), "\\blank.bmp") << tile;
    }
    EXPECT_EQ(VictoryPrompts(), std::vector<std::string>{kPlayAgain}) << "asked once only";
}

TEST_P(Victory, NoEndsTheProgram) {
    sim.SetYesNoAnswer(kAnswerNo);
    sim.Advance(80 * kEndTickMs);
    EXPECT_TRUE(sim.ended());
    EXPECT_EQ(sim.log().back(), "end");
    EXPECT_EQ(sim.state().PlayAgain, kAnswerNo);
}

TEST_P(Victory, TicksWhileTheQuestionIsOpenOnlyCount) {
    sim.SetYesNoAnswer(kAnswerYes);
    sim.SetThinkTime(20 * kEndTickMs);
    ASSERT_TRUE(sim.AdvanceUntil([this] { return !VictoryPrompts().empty(); }, 80 * kEndTickMs));
    // The box has been answered by now, 20 ticks later; the counter went past 35 only where
    // the platform let the victory's own timer tick under its box.
    EXPECT_EQ(sim.LogMatching("tick TmrEnd").size(),
              GetParam() == TickDelivery::DuringBoxes ? 35u + 20u : 35u);
    EXPECT_EQ(VictoryPrompts().size(), 1u);
    EXPECT_EQ(sim.state().Counter, 0);
    EXPECT_FALSE(sim.timerEnabled(Timer::TmrEnd));
}

// New Game during the victory shows the difficulty box while the victory goes
// on; OK ends the victory, so the first run of the new game has Counter to
// itself, even when "Mow the Lawn!" comes before the victory's next tick.
TEST_P(Victory, OkDuringTheVictoryEndsIt) {
    sim.SetYesNoAnswer(kAnswerYes);
    sim.SetThinkTime(0);
    sim.Advance(20 * kEndTickMs);
    ASSERT_TRUE(sim.ClickNewGame());
    sim.Advance(5 * kEndTickMs);
    EXPECT_EQ(sim.state().Counter, 25) << "the victory goes on with the box on view";
    ASSERT_TRUE(sim.ClickOK());
    EXPECT_FALSE(sim.timerEnabled(Timer::TmrEnd));
    EXPECT_EQ(sim.state().Counter, 0);
    EXPECT_EQ(sim.windowPicture(), "\\background.bmp");

    sim.SelectOption(Option::OptGuarantee);
    MowUntilStopped(sim);
    EXPECT_EQ(VictoryPrompts(), (std::vector<std::string>{"Prepare for Level 1 ...",
                                                          "Level 1 cleared ...\r\rFor Level 2 "
                                                          "click 'Mow the Lawn!'"}));
    EXPECT_EQ(sim.LogMatching("show ImgGrass").size(), 24u) << "every step taken once";
    EXPECT_TRUE(sim.visible(Control::CmdMow));
    EXPECT_TRUE(sim.visible(Control::LblLives));
    sim.Advance(80 * kEndTickMs);
    EXPECT_EQ(sim.windowPicture(), "\\background.bmp");
    EXPECT_EQ(VictoryPrompts().size(), 2u) << "the victory never asks";
}

}  // namespace
