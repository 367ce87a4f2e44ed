// The game played from the keyboard alone on a real X server, under each
// desktop look: the menu through Alt and the arrows, the difficulty chosen
// with Space and confirmed with Enter, the mower set off with Space.

#include <X11/keysym.h>

#include "game_layout.h"
#include "game_under_look.h"

namespace {

class KeyboardOnScreen : public GameUnderLook {
  protected:
    void SetUp() override {
        GameUnderLook::SetUp();
        if (!IsSkipped() && !HasFatalFailure()) {
            // Without a window manager the keys go to the window under the
            // pointer: it rests on the title picture, clear of the menus and
            // the controls.
            display().moveTo(clientArea().x + layout::kClientWidth - 10, clientArea().y + 10);
        }
    }

    void press(XKeySym key) { display().pressKey(key); }
};

TEST_P(KeyboardOnScreen, NewGameSpaceEnterThenALevelStarts) {
    // Alt puts the keyboard on the menu bar, Down opens Game on its first
    // item, Enter chooses New Game.
    press(XK_Alt_L);
    press(XK_Down);
    ASSERT_TRUE(waitForShowing("menu item", "New Game"))
        << "Alt, Down opened no menu; on the screen:\n"
        << describeWindows();
    press(XK_Return);
    ASSERT_TRUE(waitForShowing("panel", "Select Difficulty Level"))
        << "Enter on New Game showed no difficulty box; on the screen:\n"
        << describeWindows();

    // Space chooses Easy, where the box put the keyboard.
    press(XK_space);
    ASSERT_TRUE(PollUntil([&] {
        const auto easy = findShowing("radio button", "Easy");
        return easy && easy->checked;
    })) << "Space did not choose Easy";

    // Enter is OK: the lawn is laid out for a new game.
    press(XK_Return);
    ASSERT_TRUE(PollUntil([&] { return !findShowing("panel", "Select Difficulty Level"); }))
        << "Enter in the difficulty box was not OK: the box stayed open";
    EXPECT_TRUE(waitForShowing("label", "Number of lives = 3"))
        << "no new game after Enter in the difficulty box; on the screen:\n"
        << describeWindows();

    // The keyboard is on "Mow the Lawn!": Space announces the level, Enter
    // closes the box and the mower sets off.
    press(XK_space);
    const SeenBox box = waitForBox();
    EXPECT_EQ(box.texts, std::vector<std::string>{"Prepare for Level 1 ..."});
    answerBox(box, XK_Return);
    const ScreenImage firstStep = [&] {
        ScreenImage lawn = picture("background.bmp");
        Paste(lawn, picture(layout::MowerPicture(1)), layout::TileRect(1).x, layout::TileRect(1).y);
        return lawn;
    }();
    const auto lawnAlone = [this] { return maskWithout({layout::kCmdMow, layout::kLblLives}); };
    EXPECT_TRUE(waitForScreen(firstStep, lawnAlone, "the mower on the first tile"));
}

INSTANTIATE_TEST_SUITE_P(Looks, KeyboardOnScreen, ::testing::ValuesIn(AllLooks()), LookTestName);

}  // namespace
