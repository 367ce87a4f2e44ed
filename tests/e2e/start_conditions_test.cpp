// The built game started on a desktop that lacks something the game cannot do without, or
// where the bus is not where it usually is: no session bus at all, a silent one where the
// desktop's bus listens, too few open files, too few colours. Each start must end in a window,
// or in one error message and status 1; never in a wait, a crash, or a process left behind.

#include <X11/keysym.h>
#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>
#include <thread>

#include "game_layout.h"
#include "game_on_screen.h"
#include "looks.h"

namespace {

using namespace std::chrono_literals;

// The fewest open files and the least address space the game starts with, as it says in its
// error messages.
constexpr int kOpenFilesNeeded = 32;
constexpr rlim_t kAddressSpaceNeededMiB = 512;

// A refusal comes before the display is opened: a second or so on a loaded machine.
constexpr auto kRefusalBound = std::chrono::seconds(20);

DesktopOptions WithoutBus(int depth = 24) {
    DesktopOptions options;
    options.depth = depth;
    options.bus = false;
    return options;
}

// A socket that listens and never reads, as a bus that hangs leaves it.
class SilentSocket {
  public:
    explicit SilentSocket(const std::string& path) {
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        m_listening =
            m_fd >= 0 &&
            ::bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
            ::listen(m_fd, 16) == 0;
    }
    ~SilentSocket() { ::close(m_fd); }
    bool listening() const { return m_listening; }

  private:
    int m_fd = -1;
    bool m_listening = false;
};

// The processes still running whose environment holds `entry` ("NAME=value"), as every program
// the game starts, and every program those start, inherits it.
std::vector<pid_t> ProcessesWith(const std::string& entry) {
    std::vector<pid_t> found;
    DIR* proc = ::opendir("/proc");
    if (proc == nullptr) {
        return found;
    }
    while (const dirent* item = ::readdir(proc)) {
        const std::string name = item->d_name;
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::ifstream file("/proc/" + name + "/environ", std::ios::binary);
        const std::string environment((std::istreambuf_iterator<char>(file)),
                                      std::istreambuf_iterator<char>());
        // Each entry ends in a NUL; a process that has ended shows none.
        if (environment.find(std::string(1, '\0') + entry + '\0') != std::string::npos ||
            environment.rfind(entry + '\0', 0) == 0) {
            found.push_back(static_cast<pid_t>(std::stoi(name)));
        }
    }
    ::closedir(proc);
    return found;
}

std::string Describe(const std::vector<pid_t>& processes) {
    std::string text;
    for (const pid_t pid : processes) {
        std::string command = ReadTextFile("/proc/" + std::to_string(pid) + "/cmdline");
        std::replace(command.begin(), command.end(), '\0', ' ');
        text += "\n  " + std::to_string(pid) + ": " + command;
    }
    return text;
}

// The game alone on a desktop of its own, its errors read from a pipe and its window found
// through X: for starts that may end before a window, or that need no screen reader.
class StartOnScreen : public testing::Test {
  protected:
    // Makes the desktop; false, with the reason in `m_skipped`, where no X server can be had.
    bool makeDesktop(const DesktopOptions& options) {
        m_x.reset();  // the connection to an earlier desktop's server, before it goes
        m_session.reset();
        try {
            m_session = std::make_unique<DesktopSession>(options);
        } catch (const NoXServer& error) {
            m_skipped = std::string("Xvfb cannot start on this machine: ") + error.what();
            return false;
        }
        m_x = std::make_unique<XDisplay>(m_session->display());
        return true;
    }

    std::vector<std::string> gameEnvironment(const std::vector<std::string>& extra = {}) const {
        std::vector<std::string> environment = m_session->environment();
        environment.push_back("QT_QPA_PLATFORM=xcb");
        environment.insert(environment.end(), extra.begin(), extra.end());
        return environment;
    }

    void startGame(ChildProcess& game, const std::vector<std::string>& environment) {
        game.start({TURFWRATH_GAME}, environment,
                   ChildStreams{ChildStream::null(), ChildStream::pipe()});
    }

    // The game's main window, once it is mapped; nothing if the game ends first or the bound
    // passes.
    std::optional<TopLevel> waitForWindow(ChildProcess& game) {
        const auto deadline = std::chrono::steady_clock::now() + kWaitBound;
        while (std::chrono::steady_clock::now() < deadline && game.running()) {
            for (const TopLevel& window : m_x->viewableTopLevels()) {
                if (window.pid == game.pid() && window.transientFor == 0 &&
                    !window.overrideRedirect && window.title == "Turfwrath") {
                    return window;
                }
            }
            std::this_thread::sleep_for(10ms);
        }
        return std::nullopt;
    }

    // Closes the window as a window manager would, and wants the game to end with status 0.
    void closeAndWantSuccess(ChildProcess& game, const TopLevel& window) {
        m_x->closeWindow(window.id);
        const std::optional<int> status = game.waitForExit(kWaitBound);
        ASSERT_TRUE(status) << "the game did not end when its window was closed";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << game.describeEnd();
    }

    // Waits for the game to end and wants status 1 and exactly `message` on stderr.
    void wantRefusal(ChildProcess& game, const std::string& message) {
        const std::optional<int> status = game.waitForExit(kRefusalBound);
        ASSERT_TRUE(status) << "the game neither started nor ended: " << game.describeEnd()
                            << "; it wrote:\n"
                            << game.text(ChildOutput::Errors);
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << game.describeEnd();
        EXPECT_EQ(game.text(ChildOutput::Errors), message);
    }

    std::unique_ptr<DesktopSession> m_session;
    std::unique_ptr<XDisplay> m_x;
    std::string m_skipped;
};

// Where no bus is named, libdbus and GLib look where the desktop's bus listens
// ($XDG_RUNTIME_DIR/bus): a socket there that takes the connection and says nothing is named
// and left out, within the two seconds the game gives every bus, and the window comes.
TEST_F(StartOnScreen, ASilentBusWhereTheDesktopsBusListensIsLeftOut) {
    if (!makeDesktop(WithoutBus())) {
        GTEST_SKIP() << m_skipped;
    }
    const std::string socket = (m_session->runtimeFolder() / "bus").string();
    const SilentSocket bus(socket);
    ASSERT_TRUE(bus.listening()) << std::strerror(errno);

    ChildProcess game("turfwrath");
    const auto started = std::chrono::steady_clock::now();
    startGame(game, gameEnvironment());
    const std::optional<TopLevel> window = waitForWindow(game);
    ASSERT_TRUE(window) << "no window; " << game.describeEnd() << "; the game wrote:\n"
                        << game.text(ChildOutput::Errors);
    RecordProperty("window_after_ms",
                   static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now() - started)
                                        .count()));
    closeAndWantSuccess(game, *window);
    EXPECT_EQ(game.text(ChildOutput::Errors),
              "turfwrath: the session bus (unix:path=" + socket +
                  ", where the desktop's bus listens) did not answer within 2000 ms: the game "
                  "goes on without it, unseen by screen readers\n");
}

// With no bus named and none where the desktop's listens, libdbus (and GLib, under GNOME's look)
// would autolaunch one on X: a dbus-launch and a dbus-daemon, that outlived the game. The game
// starts none: once it has ended, nothing it started, directly or not, runs on, and dbus-launch,
// which leaves the bus's address in the home (~/.dbus/session-bus), never ran. (Without the
// package dbus-x11, which scripts/install-deps installs, libdbus could not autolaunch at all.)
TEST_F(StartOnScreen, WithoutASessionBusNothingIsStartedOrLeftBehind) {
    if (!makeDesktop(WithoutBus())) {
        GTEST_SKIP() << m_skipped;
    }
    for (const Look& look : AllLooks()) {
        if (look.unavailable()) {
            continue;
        }
        SCOPED_TRACE(look.name);
        const std::string marker =
            "TURFWRATH_TEST_START=" + std::to_string(::getpid()) + "-" + look.name;
        std::vector<std::string> environment = gameEnvironment(look.environment);
        environment.push_back(marker);
        environment.push_back("QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1");

        ChildProcess game("turfwrath");
        startGame(game, environment);
        const std::optional<TopLevel> window = waitForWindow(game);
        ASSERT_TRUE(window) << "no window; " << game.describeEnd() << "; the game wrote:\n"
                            << game.text(ChildOutput::Errors);
        ASSERT_NO_FATAL_FAILURE(closeAndWantSuccess(game, *window));
        EXPECT_EQ(game.text(ChildOutput::Errors), "");

        // A process that is on its way out may still be listed for a moment.
        std::vector<pid_t> left = ProcessesWith(marker);
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!left.empty() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(20ms);
            left = ProcessesWith(marker);
        }
        EXPECT_TRUE(left.empty()) << "left behind by the game:" << Describe(left);
        for (const pid_t pid : left) {
            ::kill(pid, SIGKILL);
        }
        EXPECT_FALSE(std::filesystem::exists(m_session->home() / ".dbus"))
            << "dbus-launch ran: it left " << (m_session->home() / ".dbus").string();
    }
}

// Below the open files it needs, under GNOME's look and with its accessibility bridge, the game
// ends at once with one error message and status 1, whatever the limit at which a program can
// start at all (at 3 the dynamic loader itself cannot). Before, it died of SIGTRAP at New Game
// (GLib's wakeup pipe), waited for ever, or filled stderr with the plugin loader's lines.
TEST_F(StartOnScreen, TooFewOpenFilesAreRefusedInOneLine) {
    if (!makeDesktop(DesktopOptions{})) {
        GTEST_SKIP() << m_skipped;
    }
    std::vector<std::string> environment = gameEnvironment(Gtk3Look().environment);
    environment.push_back("QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1");
    for (int limit = 4; limit < kOpenFilesNeeded; ++limit) {
        SCOPED_TRACE("ulimit -n " + std::to_string(limit));
        ChildProcess game("turfwrath");
        game.setLimit(RLIMIT_NOFILE, static_cast<rlim_t>(limit), static_cast<rlim_t>(limit));
        startGame(game, environment);
        wantRefusal(game, "turfwrath: only " + std::to_string(limit) +
                              " files may be open at once (ulimit -n), fewer than the " +
                              std::to_string(kOpenFilesNeeded) + " the game needs\n");
    }
}

// Below the address space it needs (ulimit -v), one error message and status 1: before, at about
// 100 MB Qt 6.8 drew a black window with dozens of warnings and stayed so, and a little more
// loaded no title; GNOME's look, which maps more, had mesa's errors or no thread at 256 MiB.
TEST_F(StartOnScreen, TooLittleAddressSpaceIsRefusedInOneLine) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's game cannot start under any address-space limit";
#endif
    if (!makeDesktop(DesktopOptions{})) {
        GTEST_SKIP() << m_skipped;
    }
    for (const Look& look : AllLooks()) {
        if (look.unavailable()) {
            continue;
        }
        for (const rlim_t kib : {rlim_t{98000}, rlim_t{100000}, rlim_t{102000}, rlim_t{262144},
                                 rlim_t{300000}, (kAddressSpaceNeededMiB << 10) - 1}) {
            SCOPED_TRACE(look.name + ", ulimit -v " + std::to_string(kib));
            ChildProcess game("turfwrath");
            game.setLimit(RLIMIT_AS, kib << 10, kib << 10);
            startGame(game, gameEnvironment(look.environment));
            wantRefusal(game, "turfwrath: only " + std::to_string(kib >> 10) +
                                  " MiB of address space may be used (ulimit -v), less than the " +
                                  std::to_string(kAddressSpaceNeededMiB) + " MiB the game needs\n");
        }
    }
}

// An X screen of fewer than 16 bits a pixel, where Qt cannot paint (a crash in Fusion's group
// box at 8 bits, after 246 QPainter warnings; an abort on Qt 6.11 at 15): one error message and
// status 1, before any window and without a warning of Qt's.
TEST_F(StartOnScreen, ScreensOfFewerThan16BitsAreRefusedInOneLine) {
    for (const int depth : {8, 15}) {
        SCOPED_TRACE("depth " + std::to_string(depth));
        if (!makeDesktop(WithoutBus(depth))) {
            GTEST_SKIP() << m_skipped;
        }
        ChildProcess game("turfwrath");
        startGame(game, gameEnvironment());
        wantRefusal(game, "turfwrath: the display has " + std::to_string(depth) +
                              " bits a pixel, fewer than the 16 the game needs: Qt cannot draw "
                              "the game's window on it\n");
    }
}

// A limit the game needs to start: a resource (ulimit) and its soft and hard value.
struct StartLimit {
    const char* name;
    int resource;
    rlim_t value;
};

// Test names and messages name a limit by its name.
void PrintTo(const StartLimit& limit, std::ostream* out) {
    *out << limit.name;
}

// The fewest open files and the least address space the game asks for are enough for a whole
// level under GNOME's look, its accessibility bridge on the bus, and a quit that ends it with
// status 0.
class GameAtTheLeastItNeeds : public GameOnScreen, public testing::WithParamInterface<StartLimit> {
  protected:
    void SetUp() override {
        if (const std::optional<std::string> why = Gtk3Look().unavailable()) {
            GTEST_SKIP() << "GNOME's look cannot be had here: " << *why;
        }
#if defined(__SANITIZE_ADDRESS__)
        if (GetParam().resource == RLIMIT_AS) {
            GTEST_SKIP() << "AddressSanitizer's game cannot start under any address-space limit";
        }
#endif
        GameOnScreen::SetUp();
    }
    std::vector<std::string> extraEnvironment() override {
        return Gtk3Look().environment;
    }
    void prepareGame(ChildProcess& game) override {
        game.setLimit(GetParam().resource, GetParam().value, GetParam().value);
    }
};

TEST_P(GameAtTheLeastItNeeds, AWholeLevelThenQuit) {
    ASSERT_NO_FATAL_FAILURE(chooseMenuItem("Game", "New Game"));
    ASSERT_TRUE(waitForShowing("panel", "Select Difficulty Level"));
    clickControl(layout::kOptGuarantee);
    ASSERT_TRUE(PollUntil([&] {
        const auto radio = findShowing("radio button", "Guaranteed Win");
        return radio && radio->checked;
    }));
    clickControl(layout::kCmdOK);
    ASSERT_TRUE(PollUntil([&] { return !findShowing("panel", "Select Difficulty Level"); }));
    clickControl(layout::kCmdMow);
    SeenBox box = waitForBox();
    EXPECT_EQ(box.texts, std::vector<std::string>{"Prepare for Level 1 ..."});
    answerBox(box, XK_Return);
    box = waitForBox();
    EXPECT_EQ(box.texts,
              std::vector<std::string>{"Level 1 cleared ...\n\nFor Level 2 click 'Mow the Lawn!'"});
    answerBox(box, XK_Return);

    ASSERT_NO_FATAL_FAILURE(chooseMenuItem("Game", "Quit"));
    box = waitForBox();
    EXPECT_EQ(box.title, "Quit?");
    pressKeyInBox(box, XK_Return);
    const std::optional<int> status = game().waitForExit(kWaitBound);
    ASSERT_TRUE(status) << "the game did not end after Yes";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << game().describeEnd();
}

INSTANTIATE_TEST_SUITE_P(
    Limits, GameAtTheLeastItNeeds,
    testing::Values(StartLimit{"open_files_32", RLIMIT_NOFILE, kOpenFilesNeeded},
                    StartLimit{"open_files_33", RLIMIT_NOFILE, kOpenFilesNeeded + 1},
                    StartLimit{"address_space_512_MiB", RLIMIT_AS, kAddressSpaceNeededMiB << 20}),
    [](const testing::TestParamInfo<StartLimit>& info) { return std::string(info.param.name); });

// At 16 bits a pixel the game plays, its colours reduced: the difficulty box, the group box
// that Qt could not paint at 8, is drawn, and the game quits as usual.
class GameOnA16BitScreen : public GameOnScreen {
  protected:
    DesktopOptions desktopOptions() override {
        DesktopOptions options;
        options.depth = 16;
        return options;
    }
};

TEST_F(GameOnA16BitScreen, TheDifficultyBoxShowsAndTheGameQuits) {
    ASSERT_NO_FATAL_FAILURE(chooseMenuItem("Game", "New Game"));
    EXPECT_TRUE(waitForShowing("panel", "Select Difficulty Level"));
    ASSERT_NO_FATAL_FAILURE(chooseMenuItem("Game", "Quit"));
    const SeenBox box = waitForBox();
    EXPECT_EQ(box.title, "Quit?");
    pressKeyInBox(box, XK_Return);
    const std::optional<int> status = game().waitForExit(kWaitBound);
    ASSERT_TRUE(status) << "the game did not end after Yes";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << game().describeEnd();
}

}  // namespace
