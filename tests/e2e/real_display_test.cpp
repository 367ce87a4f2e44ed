// The built game on a real X server, played as a person plays it: real
// clicks and key presses, the screen's own pixels compared with the picture
// files the game shows, the boxes read from X and from the accessibility bus.

#include <X11/keysym.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "game_layout.h"
#include "game_on_screen.h"
#include "lawn_run.h"

namespace {

std::string TitleFrame(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "title %02d.bmp", n);
    return name;
}

}  // namespace

TEST_F(GameOnScreen, TitleThenANewGameAndTheWholeFirstLevel) {
    EXPECT_EQ(mainWindow().title, "Turfwrath");
    ASSERT_EQ(mainWindow().geometry.width, layout::kClientWidth);
    ASSERT_GT(mainWindow().geometry.height, layout::kClientHeight) << "no room for a menu bar";

    // The title animation plays forward and ends on its last picture, with
    // nothing else in the client area.
    {
        SCOPED_TRACE("the title animation");
        const PixelMask everything(layout::kClientWidth, layout::kClientHeight);
        std::vector<int> framesSeen;
        const bool ended = PollUntil([&] {
            const ScreenImage seen = grabClientArea();
            if (Compare(seen, picture("title.bmp"), everything, true).none()) {
                return true;
            }
            for (int n = 1; n <= 23; ++n) {
                if (Compare(seen, picture(TitleFrame(n)), everything, true).none()) {
                    if (framesSeen.empty() || framesSeen.back() != n) {
                        framesSeen.push_back(n);
                    }
                    break;
                }
            }
            return false;
        });
        ASSERT_TRUE(ended) << "the animation never ended on \"title.bmp\"";
        EXPECT_FALSE(framesSeen.empty()) << "no picture of the animation showed before its end";
        EXPECT_TRUE(std::is_sorted(framesSeen.begin(), framesSeen.end()))
            << "the animation's pictures showed out of order";
    }

    const auto lawnMask = [this] { return maskWithout({layout::kCmdMow, layout::kLblLives}); };
    const ScreenImage& background = picture("background.bmp");

    // Game > New Game shows the difficulty box over the title, with no
    // difficulty chosen.
    {
        SCOPED_TRACE("New Game");
        ASSERT_NO_FATAL_FAILURE(chooseMenuItem("Game", "New Game"));
        const std::optional<Accessible> frame = waitForShowing("panel", "Select Difficulty Level");
        ASSERT_TRUE(frame) << "the difficulty box did not show";
        EXPECT_EQ(frame->extents.x, clientArea().x + layout::kFrame1.x);
        EXPECT_EQ(frame->extents.y, clientArea().y + layout::kFrame1.y);
        EXPECT_TRUE(waitForScreen(
            picture("title.bmp"), [this] { return maskWithout({layout::kFrame1}); },
            "the title picture around the difficulty box"));
        for (const char* option : {"Guaranteed Win", "Easy", "Medium", "Difficult", "Impossible"}) {
            const auto radio = findShowing("radio button", option);
            ASSERT_TRUE(radio) << option;
            EXPECT_FALSE(radio->checked) << option << " was chosen before the player chose";
        }
    }

    // The player picks "Guaranteed Win" and confirms: the lawn, no mower.
    {
        SCOPED_TRACE("Guaranteed Win, OK");
        clickControl(layout::kOptGuarantee);
        EXPECT_TRUE(PollUntil([&] {
            const auto radio = findShowing("radio button", "Guaranteed Win");
            return radio && radio->checked;
        })) << "the click on \"Guaranteed Win\" did not choose it";
        clickControl(layout::kCmdOK);
        ASSERT_TRUE(waitForScreen(background, lawnMask, "the empty lawn after OK"));
        EXPECT_TRUE(findShowing("push button", "Mow the Lawn!"));
        EXPECT_TRUE(findShowing("label", "Number of lives = 3"));
    }

    // What the lawn shows at each step of a run, made before the run starts.
    const std::vector<ScreenImage> steps = LawnSteps(
        background, [this](const char* name) -> const ScreenImage& { return picture(name); });

    // "Mow the Lawn!" announces the level; the mower waits for the box.
    {
        SCOPED_TRACE("Mow the Lawn!");
        clickControl(layout::kCmdMow);
        const SeenBox box = waitForBox();
        EXPECT_EQ(box.title, "Turfwrath");
        EXPECT_EQ(box.texts, std::vector<std::string>{"Prepare for Level 1 ..."});
        EXPECT_EQ(box.buttons, std::vector<std::string>{"OK"});
        EXPECT_TRUE(Compare(grabClientArea(), background, lawnMask(), false).none())
            << "the mower moved while the level's box was open";
        answerBox(box, XK_Return);
    }

    // The mower crosses the lawn, one tile at a time, each tile alone with
    // the mower facing the way its row goes.
    {
        SCOPED_TRACE("the run");
        // Each poll names the step the screen shows, if it shows one; frames
        // caught half drawn show none.
        RunOnScreen run(steps);
        int polls = 0;
        const bool reachedTheEnd = PollUntil([&] {
            ++polls;
            return run.look(grabClientArea(), lawnMask());
        });
        std::vector<int> everyStep(layout::kTileCount);
        std::iota(everyStep.begin(), everyStep.end(), 1);
        EXPECT_EQ(run.seenSteps(), everyStep)
            << "the steps the screen showed, in " << polls << " polls";
        ASSERT_TRUE(reachedTheEnd) << "the mower never stood alone on tile 24: "
                                   << describeScreen(steps.back(), lawnMask());
    }

    // At the end of the lawn the level is cleared; the mower stays on the
    // last tile until the box is closed, and then the lawn is empty.
    {
        SCOPED_TRACE("level cleared");
        const SeenBox box = waitForBox();
        EXPECT_EQ(box.title, "Turfwrath");
        EXPECT_EQ(box.texts, std::vector<std::string>{
                                 "Level 1 cleared ...\n\nFor Level 2 click 'Mow the Lawn!'"});
        EXPECT_EQ(box.buttons, std::vector<std::string>{"OK"});
        EXPECT_TRUE(Compare(grabClientArea(), steps.back(), lawnMask(), false).none())
            << "the mower left tile 24 before the box was closed";
        answerBox(box, XK_Return);
        EXPECT_TRUE(waitForScreen(background, lawnMask, "the empty lawn after the level"));
    }
}

TEST_F(GameOnScreen, QuitAsksFirstAndEndsTheGameOnYes) {
    // No: the game goes on; the title animation, which the box did not
    // stop, still ends on its last picture.
    ASSERT_NO_FATAL_FAILURE(chooseMenuItem("Game", "Quit"));
    SeenBox box = waitForBox();
    EXPECT_EQ(box.title, "Quit?");
    EXPECT_EQ(box.texts, std::vector<std::string>{"Are you sure you want to quit?"});
    std::vector<std::string> buttons = box.buttons;
    std::sort(buttons.begin(), buttons.end());
    EXPECT_EQ(buttons, (std::vector<std::string>{"No", "Yes"}));
    answerBox(box, XK_Escape);
    EXPECT_TRUE(game().running()) << game().describeEnd();
    EXPECT_TRUE(waitForScreen(
        picture("title.bmp"), [this] { return maskWithout({}); },
        "the end of the title animation"));

    // Yes ends the game at once, with success.
    ASSERT_NO_FATAL_FAILURE(chooseMenuItem("Game", "Quit"));
    box = waitForBox();
    EXPECT_EQ(box.title, "Quit?");
    pressKeyInBox(box, XK_Return);
    const std::optional<int> status = game().waitForExit(kWaitBound);
    ASSERT_TRUE(status) << "the game did not end after Yes";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << game().describeEnd();
}
