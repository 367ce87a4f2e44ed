#include "game_on_screen.h"

#include <iostream>
#include <thread>

#include "game_layout.h"

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(10);

std::string Quoted(const std::vector<std::string>& texts) {
    std::string result;
    for (const std::string& text : texts) {
        result += (result.empty() ? "\"" : ", \"") + text + "\"";
    }
    return result.empty() ? "nothing" : result;
}

}  // namespace

void GameOnScreen::SetUp() {
    try {
        m_session = std::make_unique<DesktopSession>(desktopOptions());
    } catch (const NoXServer& error) {
        GTEST_SKIP() << "Xvfb cannot start on this machine, so there is no display to show the "
                        "game on: "
                     << error.what();
    }
    m_x = std::make_unique<XDisplay>(m_session->display());
    m_reader = std::make_unique<ScreenReader>(m_session->busAddress());

    std::vector<std::string> environment = m_session->environment();
    environment.push_back("QT_QPA_PLATFORM=xcb");
    // As when a screen reader runs: Qt offers the game's windows on the
    // accessibility bus.
    environment.push_back("QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1");
    for (std::string& setting : extraEnvironment()) {
        environment.push_back(std::move(setting));
    }
    prepareGame(m_game);
    m_game.start({TURFWRATH_GAME}, environment, m_session->logFile("turfwrath"));

    std::optional<TopLevel> window;
    ASSERT_TRUE(PollUntil([&] { return (window = findMainWindow()).has_value(); }))
        << "the game's window never appeared; " << m_game.describeEnd();
    m_window = *window;
    // The client area fills the window below the menu bar.
    m_client = {m_window.geometry.x,
                m_window.geometry.y + m_window.geometry.height - layout::kClientHeight,
                layout::kClientWidth, layout::kClientHeight};
    ASSERT_TRUE(PollUntil([this] { return m_reader->findApplication(m_game.pid()); }))
        << "the game's windows never appeared on the accessibility bus";
}

void GameOnScreen::TearDown() {
    m_game.stop();
    if (m_session) {
        const std::string output = ReadTextFile(m_session->logFile("turfwrath"));
        // The game names every failure it meets on a line of its own.
        EXPECT_EQ(output.find("turfwrath:"), std::string::npos) << "the game reported a failure:\n"
                                                                << output;
        EXPECT_EQ(output.find("Sanitizer"), std::string::npos) << output;
        if (HasFailure()) {
            std::cerr << "--- the game's output:\n" << output << m_session->logs();
        }
    }
    m_reader.reset();
    m_x.reset();
    m_session.reset();
}

bool GameOnScreen::PollUntil(const std::function<bool()>& condition,
                             std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!condition()) {
        // A game that has ended will show nothing more.
        if (std::chrono::steady_clock::now() >= deadline || !m_game.running()) {
            return false;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    return true;
}

const ScreenImage& GameOnScreen::picture(const std::string& name) {
    auto it = m_pictures.find(name);
    if (it == m_pictures.end()) {
        it = m_pictures
                 .emplace(name, ReadPictureFile(std::string(TURFWRATH_PICTURE_DIR) + "/" + name))
                 .first;
    }
    return it->second;
}

std::optional<TopLevel> GameOnScreen::findMainWindow() {
    for (const TopLevel& window : m_x->viewableTopLevels()) {
        if (window.pid == m_game.pid() && window.transientFor == 0 && !window.overrideRedirect) {
            return window;
        }
    }
    return std::nullopt;
}

ScreenImage GameOnScreen::grabClientArea() {
    return m_x->grab(clientArea());
}

PixelMask GameOnScreen::maskWithout(const std::vector<ScreenRect>& controls) {
    PixelMask mask(layout::kClientWidth, layout::kClientHeight);
    for (const ScreenRect& control : controls) {
        mask.exclude(control);
    }
    for (const ScreenRect& window : m_x->viewableAbove(m_window.id)) {
        mask.exclude({window.x - m_client.x, window.y - m_client.y, window.width, window.height});
    }
    return mask;
}

void GameOnScreen::clickControl(const ScreenRect& control) {
    m_x->click(m_client.x + control.centerX(), m_client.y + control.centerY());
}

std::optional<Accessible> GameOnScreen::findShowing(const QString& role, const QString& name) {
    for (const AccessibleWindow& window : m_reader->showingWindows()) {
        if (window.window.role == role && window.window.name == name) {
            return window.window;
        }
        for (const Accessible& object : window.contents) {
            if (object.role == role && object.name == name) {
                return object;
            }
        }
    }
    return std::nullopt;
}

std::optional<Accessible> GameOnScreen::waitForShowing(const QString& role, const QString& name) {
    std::optional<Accessible> found;
    PollUntil([&] { return (found = findShowing(role, name)).has_value(); });
    return found;
}

bool GameOnScreen::menuOpenAt(int x, int y) {
    for (const TopLevel& window : m_x->viewableTopLevels()) {
        // Qt marks a menu's window as a menu only when it first opens; that
        // it bypasses the window manager stays true.
        if (window.overrideRedirect && (x < 0 || window.geometry.contains(x, y))) {
            return true;
        }
    }
    return false;
}

void GameOnScreen::chooseMenuItem(const std::string& menu, const std::string& item) {
    const std::optional<Accessible> title =
        waitForShowing("menu item", QString::fromStdString(menu));
    ASSERT_TRUE(title) << "no menu \"" << menu << "\" in the menu bar";
    m_x->click(title->extents.centerX(), title->extents.centerY());
    // The item is clicked once its menu's window is on the screen under it.
    std::optional<Accessible> entry;
    ASSERT_TRUE(PollUntil([&] {
        entry = findShowing("menu item", QString::fromStdString(item));
        return entry && menuOpenAt(entry->extents.centerX(), entry->extents.centerY());
    })) << "the menu \""
        << menu << "\" did not open with an item \"" << item << "\"; on the screen:\n"
        << describeWindows();
    m_x->click(entry->extents.centerX(), entry->extents.centerY());
    ASSERT_TRUE(PollUntil([&] { return !menuOpenAt(-1, -1); }))
        << "the menu \"" << menu << "\" stayed open after \"" << item << "\" was clicked";
}

SeenBox GameOnScreen::waitForBox() {
    SeenBox box;
    const bool shown = PollUntil([&] {
        std::vector<TopLevel> boxes;
        for (const TopLevel& window : m_x->viewableTopLevels()) {
            if (window.transientFor == m_window.id && !window.overrideRedirect) {
                boxes.push_back(window);
            }
        }
        if (boxes.size() != 1) {
            return false;
        }
        for (const AccessibleWindow& window : m_reader->showingWindows()) {
            // Qt offers a message box as an alert; other dialogs as dialogs.
            if (window.window.role != "alert message" && window.window.role != "alert" &&
                window.window.role != "dialog") {
                continue;
            }
            box = SeenBox{boxes.front().id, boxes.front().geometry, boxes.front().title, {}, {}};
            for (const Accessible& object : window.contents) {
                if (object.role == "label" && !object.name.isEmpty()) {
                    box.texts.push_back(object.name.toStdString());
                } else if (object.role == "push button") {
                    box.buttons.push_back(object.name.toStdString());
                }
            }
            return !box.texts.empty() && !box.buttons.empty();
        }
        return false;
    });
    if (!shown) {
        ADD_FAILURE() << "no message box of the game showed; " << m_game.describeEnd()
                      << "; on the screen:\n"
                      << describeWindows();
    }
    return box;
}

void GameOnScreen::pressKeyInBox(const SeenBox& box, XKeySym key) {
    // Over the box, the key reaches it however the server hands out the
    // keyboard.
    m_x->moveTo(box.geometry.centerX(), box.geometry.y + 2);
    m_x->pressKey(key);
}

void GameOnScreen::answerBox(const SeenBox& box, XKeySym key) {
    pressKeyInBox(box, key);
    EXPECT_TRUE(PollUntil([&] { return !m_x->isViewable(box.window); }))
        << "the box with " << Quoted(box.texts) << " stayed open";
}

std::string GameOnScreen::describeWindows() {
    const auto place = [](const ScreenRect& r) {
        return std::to_string(r.width) + "x" + std::to_string(r.height) + " at " +
               std::to_string(r.x) + ", " + std::to_string(r.y);
    };
    std::string text;
    for (const TopLevel& window : m_x->viewableTopLevels()) {
        text += "  X window \"" + window.title + "\", " + place(window.geometry) + ",";
        for (const std::string& type : window.types) {
            text += " " + type;
        }
        text += window.transientFor != 0 ? ", over another\n" : "\n";
    }
    for (const AccessibleWindow& window : m_reader->showingWindows()) {
        text += "  " + window.window.role.toStdString() + " \"" + window.window.name.toStdString() +
                "\", " + place(window.window.extents) + ", holding\n";
        for (const Accessible& object : window.contents) {
            text += "    " + object.role.toStdString() + " \"" + object.name.toStdString() +
                    "\", " + place(object.extents) + "\n";
        }
    }
    return text;
}

::testing::AssertionResult GameOnScreen::waitForScreen(const ScreenImage& expected,
                                                       const std::function<PixelMask()>& mask,
                                                       const std::string& what) {
    if (PollUntil([&] { return Compare(grabClientArea(), expected, mask(), true).none(); })) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "the client area never showed " << what << ": " << describeScreen(expected, mask());
}

std::string GameOnScreen::describeScreen(const ScreenImage& expected, const PixelMask& mask) {
    return DescribeDifference(
        grabClientArea(), expected, mask,
        std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-seen");
}
