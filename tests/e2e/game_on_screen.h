#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop_session.h"
#include "screen_pictures.h"
#include "screen_reader.h"
#include "support/child_process.h"
#include "x_display.h"

// Every wait is bounded, generously: a loaded machine is slow, a broken game
// never gets there.
inline constexpr auto kWaitBound = std::chrono::seconds(60);

// A message box of the game, as the player sees it.
struct SeenBox {
    XWindowId window = 0;
    ScreenRect geometry;
    std::string title;                 // from X, as the window frame would show it
    std::vector<std::string> texts;    // its labels' texts
    std::vector<std::string> buttons;  // its buttons' captions
};

// The built game on a desktop of its own, played with real input: it starts
// the game on a private X server, finds its window through X, clicks and
// types through XTEST, grabs the screen and reads the boxes through the
// accessibility bus. Positions given to it are in the client area.
class GameOnScreen : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Polls `condition` until it holds, `bound` has passed or the game has
    // ended.
    bool PollUntil(const std::function<bool()>& condition,
                   std::chrono::milliseconds bound = kWaitBound);

    // A picture file of the game's folder, read once.
    const ScreenImage& picture(const std::string& name);

    // The game's window as it first appeared, and its client area on the
    // screen; without a window manager nothing moves them.
    const TopLevel& mainWindow() const { return m_window; }
    const ScreenRect& clientArea() const { return m_client; }

    ScreenImage grabClientArea();
    // A mask of the client area without the rectangles given and without
    // whatever other window (a box, a menu) lies over it just now.
    PixelMask maskWithout(const std::vector<ScreenRect>& controls);

    // Clicks the middle of a control of the client area.
    void clickControl(const ScreenRect& control);
    // Clicks a menu title of the menu bar and then one of its items.
    void chooseMenuItem(const std::string& menu, const std::string& item);
    // The showing object with this role and name, as the accessibility
    // tree has it.
    std::optional<Accessible> findShowing(const QString& role, const QString& name);
    std::optional<Accessible> waitForShowing(const QString& role, const QString& name);

    // Waits for the game's one open message box and reads it.
    SeenBox waitForBox();
    // Presses a key (XK_Return, XK_Escape) in the box; answerBox then waits
    // until the box closes.
    void pressKeyInBox(const SeenBox& box, XKeySym key);
    void answerBox(const SeenBox& box, XKeySym key);

    // Waits until the part of the client area that `mask` includes shows
    // `expected`; on failure, says what differed and saves what was seen.
    ::testing::AssertionResult waitForScreen(const ScreenImage& expected,
                                             const std::function<PixelMask()>& mask,
                                             const std::string& what);
    // How the client area differs from `expected` just now; saves what it
    // shows for inspection.
    std::string describeScreen(const ScreenImage& expected, const PixelMask& mask);
    // The windows on the screen, as X and the accessibility bus see them.
    std::string describeWindows();

    ChildProcess& game() { return m_game; }
    XDisplay& display() { return *m_x; }
    DesktopSession& session() { return *m_session; }

    // What a test adds to the game's environment (a platform theme, an icon
    // theme); asked once the desktop is up, before the game starts.
    virtual std::vector<std::string> extraEnvironment() { return {}; }
    // The desktop the game is played on (an X screen of another depth), and what the game is
    // started under (a resource limit): asked before each starts.
    virtual DesktopOptions desktopOptions() { return {}; }
    virtual void prepareGame(ChildProcess& /*game*/) {}

  private:
    std::optional<TopLevel> findMainWindow();
    // Whether a menu's window is open over this point of the screen (or
    // anywhere, for -1, -1).
    bool menuOpenAt(int x, int y);

    std::unique_ptr<DesktopSession> m_session;
    std::unique_ptr<XDisplay> m_x;
    std::unique_ptr<ScreenReader> m_reader;
    ChildProcess m_game{"turfwrath"};
    std::map<std::string, ScreenImage> m_pictures;
    TopLevel m_window;
    ScreenRect m_client;
};
