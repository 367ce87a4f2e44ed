// The installed game on a Windows machine of wine's, on a real X server (Xvfb), played as a
// person plays it: installed silently, started from its install folder, its window found
// through X, real clicks and key presses through XTEST, the screen's pixels compared with the
// picture files it shows. Wine gives no accessibility bus, so the menus are opened with a
// click and walked with the keys, and the boxes are told apart by their titles and by what
// the lawn shows under them.

#include <X11/keysym.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <numeric>
#include <thread>

#include "desktop_session.h"
#include "game_layout.h"
#include "lawn_run.h"
#include "screen_pictures.h"
#include "silent_install.h"
#include "x_display.h"

namespace {

using Clock = std::chrono::steady_clock;

// Every wait is bounded, generously: a loaded machine is slow, a broken game never gets there.
constexpr auto kWaitBound = std::chrono::seconds(60);
constexpr auto kPollInterval = std::chrono::milliseconds(10);
// When the title must show, after the window first appears.
constexpr auto kTitleShown = std::chrono::seconds(12);
// The first title of the menu bar, Game, whatever the font: its caption starts a few pixels
// from the window's left edge and is some thirty wide.
constexpr int kFirstMenuTitleX = 18;

// The files of a folder and its subfolders, each by its path and its inode.
std::map<std::string, ino_t> InstalledFiles(const std::filesystem::path& folder) {
    std::map<std::string, ino_t> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        struct stat status = {};
        if (::stat(entry.path().c_str(), &status) == 0) {
            files[entry.path().lexically_relative(folder).string()] = status.st_ino;
        }
    }
    return files;
}

std::string TitleFrame(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "title %02d.bmp", n);
    return name;
}

class InstalledGameOnScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        m_session = std::make_unique<DesktopSession>();
        m_x = std::make_unique<XDisplay>(m_session->display());
        m_machine =
            std::make_unique<WineMachine>(m_session->folder("windows"), m_session->environment());
        ASSERT_TRUE(InstallSilently(*m_machine));

        // The program the Start menu's entry names: the installed game, nothing of the build on
        // wine's path, no QT_ variable (wine hands none on); its errors into the log file.
        m_machine->start(m_game, {installed::kGame}, m_session->logFile("turfwrath"));
        std::optional<TopLevel> window;
        ASSERT_TRUE(PollUntil([&] { return (window = findMainWindow()).has_value(); }))
            << "the game's window never appeared; " << m_game.describeEnd();
        m_appeared = Clock::now();
        m_window = *window;
        // Its client area fills the window below the menu bar; without a window manager
        // nothing moves it.
        m_client = {m_window.geometry.x,
                    m_window.geometry.y + m_window.geometry.height - layout::kClientHeight,
                    layout::kClientWidth, layout::kClientHeight};
    }

    void TearDown() override {
        m_game.stop();
        if (m_session) {
            const std::string output = ReadTextFile(m_session->logFile("turfwrath"));
            // The game names every failure it meets on a line of its own; its standard error
            // is the log file, so it writes them there.
            EXPECT_EQ(output.find("turfwrath:"), std::string::npos)
                << "the game reported a failure:\n"
                << output;
            if (HasFailure()) {
                std::cerr << "--- the game's output:\n"
                          << output << "--- wine:\n"
                          << (m_machine ? m_machine->log() : "") << m_session->logs();
            }
        }
        m_machine.reset();
        m_x.reset();
        m_session.reset();
    }

    bool PollUntil(const std::function<bool()>& condition,
                   std::chrono::milliseconds bound = kWaitBound) {
        const auto deadline = Clock::now() + bound;
        while (!condition()) {
            // A game that has ended will show nothing more.
            if (Clock::now() >= deadline || !m_game.running()) {
                return false;
            }
            std::this_thread::sleep_for(kPollInterval);
        }
        return true;
    }

    // A picture file as installed, read once.
    const ScreenImage& picture(const std::string& name) {
        auto it = m_pictures.find(name);
        if (it == m_pictures.end()) {
            const std::string file = m_machine->unixPath(installed::kFolder + "\\" + name);
            it = m_pictures.emplace(name, ReadPictureFile(file)).first;
        }
        return it->second;
    }

    std::optional<TopLevel> findMainWindow() {
        for (const TopLevel& window : m_x->viewableTopLevels()) {
            if (window.pid == m_game.pid() && window.transientFor == 0 &&
                !window.overrideRedirect) {
                return window;
            }
        }
        return std::nullopt;
    }

    ScreenImage grabClientArea() { return m_x->grab(m_client); }

    // The client area without the rectangles given and without whatever window lies over it.
    PixelMask maskWithout(const std::vector<ScreenRect>& controls) {
        PixelMask mask(layout::kClientWidth, layout::kClientHeight);
        for (const ScreenRect& control : controls) {
            mask.exclude(control);
        }
        for (const ScreenRect& window : m_x->viewableAbove(m_window.id)) {
            mask.exclude(
                {window.x - m_client.x, window.y - m_client.y, window.width, window.height});
        }
        return mask;
    }

    void clickControl(const ScreenRect& control) {
        m_x->click(m_client.x + control.centerX(), m_client.y + control.centerY());
    }

    // Whether a menu of the game is open: a window of its own that bypasses the window
    // manager. Wine keeps windows of one pixel of that kind for itself.
    bool menuOpen() {
        const auto windows = m_x->viewableTopLevels();
        return std::any_of(windows.begin(), windows.end(), [this](const TopLevel& window) {
            return window.overrideRedirect && window.pid == m_game.pid() &&
                   window.geometry.width > 1 && window.geometry.height > 1;
        });
    }

    // Opens Game with a click on its title and chooses its `n`th item with the keys.
    void chooseGameMenuItem(int n) {
        const int menuBarHeight = m_window.geometry.height - layout::kClientHeight;
        m_x->click(m_window.geometry.x + kFirstMenuTitleX, m_window.geometry.y + menuBarHeight / 2);
        ASSERT_TRUE(PollUntil([this] { return menuOpen(); })) << "the menu Game did not open";
        for (int i = 0; i < n; ++i) {
            m_x->pressKey(XK_Down);
        }
        m_x->pressKey(XK_Return);
        ASSERT_TRUE(PollUntil([this] { return !menuOpen(); }))
            << "the menu Game stayed open after its item " << n << " was chosen";
    }

    // Waits for the game's one open message box.
    std::optional<TopLevel> waitForBox() {
        std::optional<TopLevel> box;
        PollUntil([&] {
            std::vector<TopLevel> boxes;
            for (const TopLevel& window : m_x->viewableTopLevels()) {
                if (window.transientFor == m_window.id && !window.overrideRedirect) {
                    boxes.push_back(window);
                }
            }
            if (boxes.size() == 1) {
                box = boxes.front();
            }
            return box.has_value();
        });
        return box;
    }

    // Presses a key over the box, which takes it however the server hands out the keyboard.
    void pressKeyInBox(const TopLevel& box, XKeySym key) {
        m_x->moveTo(box.geometry.centerX(), box.geometry.y + 2);
        m_x->pressKey(key);
    }
    void answerBox(const TopLevel& box, XKeySym key) {
        pressKeyInBox(box, key);
        EXPECT_TRUE(PollUntil([&] { return !m_x->isViewable(box.id); }))
            << "the box \"" << box.title << "\" stayed open";
    }

    ::testing::AssertionResult waitForScreen(const ScreenImage& expected,
                                             const std::function<PixelMask()>& mask,
                                             const std::string& what) {
        if (PollUntil([&] { return Compare(grabClientArea(), expected, mask(), true).none(); })) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "the client area never showed " << what << ": "
                                             << describeScreen(expected, mask());
    }

    // How the client area differs from `expected` just now; saves what it shows.
    std::string describeScreen(const ScreenImage& expected, const PixelMask& mask) {
        return DescribeDifference(
            grabClientArea(), expected, mask,
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-seen");
    }

    WineMachine& machine() { return *m_machine; }
    const TopLevel& mainWindow() const { return m_window; }
    Clock::time_point appeared() const { return m_appeared; }
    ChildProcess& game() { return m_game; }

  private:
    std::unique_ptr<DesktopSession> m_session;
    std::unique_ptr<XDisplay> m_x;
    std::unique_ptr<WineMachine> m_machine;
    ChildProcess m_game{"turfwrath.exe"};
    std::map<std::string, ScreenImage> m_pictures;
    TopLevel m_window;
    ScreenRect m_client;
    Clock::time_point m_appeared;
};

TEST_F(InstalledGameOnScreen, TitleThenANewGameTheWholeFirstLevelAndQuit) {
    EXPECT_EQ(mainWindow().title, "Turfwrath");
    ASSERT_EQ(mainWindow().geometry.width, layout::kClientWidth);
    ASSERT_GT(mainWindow().geometry.height, layout::kClientHeight) << "no room for a menu bar";
    const PixelMask everything(layout::kClientWidth, layout::kClientHeight);

    // The title animation plays forward; 12 s after the window appeared, its client area is
    // title.bmp, pixel for pixel: the game shows the picture unscaled at wine's 96 dpi, on a
    // screen of 24-bit colour, which keeps every colour of it.
    {
        SCOPED_TRACE("the title");
        std::vector<int> framesSeen;
        PollUntil(
            [&] {
                if (Clock::now() >= appeared() + kTitleShown) {
                    return true;
                }
                const ScreenImage seen = grabClientArea();
                for (int n = 1; n <= 23; ++n) {
                    if (Compare(seen, picture(TitleFrame(n)), everything, true).none()) {
                        if (framesSeen.empty() || framesSeen.back() != n) {
                            framesSeen.push_back(n);
                        }
                        break;
                    }
                }
                return false;
            },
            kTitleShown + kWaitBound);
        ASSERT_TRUE(game().running()) << game().describeEnd();
        EXPECT_TRUE(Compare(grabClientArea(), picture("title.bmp"), everything, false).none())
            << "12 s after the window appeared: "
            << describeScreen(picture("title.bmp"), everything);
        EXPECT_FALSE(framesSeen.empty()) << "no picture of the animation showed before its end";
        EXPECT_TRUE(std::is_sorted(framesSeen.begin(), framesSeen.end()))
            << "the animation's pictures showed out of order";
    }

    const auto lawnMask = [this] { return maskWithout({layout::kCmdMow, layout::kLblLives}); };
    const ScreenImage& background = picture("background.bmp");

    // Game > New Game: the difficulty box over the title.
    {
        SCOPED_TRACE("New Game");
        ASSERT_NO_FATAL_FAILURE(chooseGameMenuItem(1));
        // The menu closes before the game has painted the box: wait for it, then for the
        // title all around it.
        EXPECT_TRUE(PollUntil([&] {
            return !Compare(grabClientArea(), picture("title.bmp"), everything, true,
                            layout::kFrame1)
                        .none();
        })) << "no difficulty box over the title";
        EXPECT_TRUE(waitForScreen(
            picture("title.bmp"), [this] { return maskWithout({layout::kFrame1}); },
            "the title picture around the difficulty box"));
    }

    // "Guaranteed Win", OK: the lawn, no mower.
    {
        SCOPED_TRACE("Guaranteed Win, OK");
        clickControl(layout::kOptGuarantee);
        clickControl(layout::kCmdOK);
        ASSERT_TRUE(waitForScreen(background, lawnMask, "the empty lawn after OK"));
    }

    const std::vector<ScreenImage> steps = LawnSteps(
        background, [this](const char* name) -> const ScreenImage& { return picture(name); });

    // "Mow the Lawn!" announces the level in a box; the mower waits for it.
    {
        SCOPED_TRACE("Mow the Lawn!");
        clickControl(layout::kCmdMow);
        const std::optional<TopLevel> box = waitForBox();
        ASSERT_TRUE(box) << "no box announced the level";
        EXPECT_EQ(box->title, "Turfwrath");
        EXPECT_TRUE(Compare(grabClientArea(), background, lawnMask(), false).none())
            << "the mower moved while the level's box was open";
        answerBox(*box, XK_Return);
    }

    // The mower crosses the lawn, each of its 24 steps alone on the screen in turn: a
    // Guaranteed Win meets no rock.
    {
        SCOPED_TRACE("the run");
        RunOnScreen run(steps);
        const bool reachedTheEnd =
            PollUntil([&] { return run.look(grabClientArea(), lawnMask()); });
        std::vector<int> everyStep(layout::kTileCount);
        std::iota(everyStep.begin(), everyStep.end(), 1);
        EXPECT_EQ(run.seenSteps(), everyStep) << "the steps the screen showed";
        ASSERT_TRUE(reachedTheEnd) << "the mower never stood alone on tile 24: "
                                   << describeScreen(steps.back(), lawnMask());
    }

    // Level 1 cleared: a box, the mower on the last tile until it is closed, then the lawn.
    {
        SCOPED_TRACE("level cleared");
        const std::optional<TopLevel> box = waitForBox();
        ASSERT_TRUE(box) << "no box at the end of the lawn";
        EXPECT_EQ(box->title, "Turfwrath");
        EXPECT_TRUE(Compare(grabClientArea(), steps.back(), lawnMask(), false).none())
            << "the mower left tile 24 before the box was closed";
        answerBox(*box, XK_Return);
        EXPECT_TRUE(waitForScreen(background, lawnMask, "the empty lawn after the level"));
    }

    // The installer, run again while the game runs, changes nothing (Windows would not let it
    // replace the running game's files): status 1, the game goes on, and each installed file is
    // the one it was (a file removed and written again would be another).
    {
        SCOPED_TRACE("installing again while the game runs");
        const auto before = InstalledFiles(machine().unixPath(installed::kFolder));
        EXPECT_EQ(machine().run({TURFWRATH_SETUP, "/S"}), 1);
        EXPECT_TRUE(game().running()) << game().describeEnd();
        EXPECT_EQ(InstalledFiles(machine().unixPath(installed::kFolder)), before);
        EXPECT_TRUE(machine().readKey(installed::kUninstallKey)) << "the uninstall entry went";
    }

    // Game > Quit asks; Yes ends the game at once, with success.
    {
        SCOPED_TRACE("Quit");
        ASSERT_NO_FATAL_FAILURE(chooseGameMenuItem(2));
        const std::optional<TopLevel> box = waitForBox();
        ASSERT_TRUE(box) << "Quit asked nothing";
        EXPECT_EQ(box->title, "Quit?");
        pressKeyInBox(*box, XK_Return);
        const std::optional<int> status = game().waitForExit(kWaitBound);
        ASSERT_TRUE(status) << "the game did not end after Yes";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << game().describeEnd();
    }
}

}  // namespace
