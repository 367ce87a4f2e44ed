// The built game on a Wayland compositor (weston, headless, its one output
// at scale 2), watched from outside through the compositor's log of every
// client's protocol messages: what the game tells the compositor of its
// window, how it draws the title animation, and that it says nothing on
// stderr.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

#include "game/timer_intervals.h"
#include "game_layout.h"
#include "looks.h"
#include "wayland_session.h"

namespace {

constexpr int kOutputScale = 2;
constexpr auto kWaitBound = std::chrono::seconds(60);
// The title animation: 26 ticks of its timer, a picture at each, as often as the game times
// them.
constexpr int kTitleTicks = 26;
constexpr double kTickMs = TimerIntervalMs(Timer::TmrStartup);

// What the log shows of the game's main window.
struct SeenWindow {
    std::string appId;
    std::string title;
    std::vector<int> bufferScales;  // each set_buffer_scale of its surface
    // When the surface was committed with its client area alone repainted,
    // whole, at the output's scale (the first frame draws the menu bar too):
    // milliseconds of the log's clock.
    std::vector<long long> repaints;
};

// One request of a client in weston's protocol log, as
// "[2026-12-25 19:59:45.486][proto] client 0x55d0 rq wl_surface@7.commit()" (weston 10,
// Debian 12), or with the client's process after it, "client 0x55d0 (PID 4242) rq ..." (weston
// 14, Debian 13). Read by hand: GCC 12 warns inside std::regex when the sanitizers are on.
struct Request {
    long long ms = 0;  // since the day began
    std::string client;
    std::string object;  // "wl_surface@7"
    std::string message;
    std::string arguments;
};

std::optional<Request> ReadRequest(const std::string& line) {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int millis = 0;
    int used = 0;
    if (std::sscanf(line.c_str(), "[%*4d-%*2d-%*2d %2d:%2d:%2d.%3d][proto] client %n", &hours,
                    &minutes, &seconds, &millis, &used) != 4 ||
        used == 0) {
        return std::nullopt;
    }
    const std::string::size_type rq = line.find(" rq ", used);
    const std::string::size_type dot = line.find('.', rq);
    const std::string::size_type open = line.find('(', dot);
    if (rq == std::string::npos || dot == std::string::npos || open == std::string::npos ||
        line.back() != ')') {
        return std::nullopt;
    }
    Request request;
    request.ms = ((hours * 60LL + minutes) * 60 + seconds) * 1000 + millis;
    request.client = line.substr(used, rq - used);
    request.client = request.client.substr(0, request.client.find(" (PID "));
    request.object = line.substr(rq + 4, dot - rq - 4);
    request.message = line.substr(dot + 1, open - dot - 1);
    request.arguments = line.substr(open + 1, line.size() - open - 2);
    if (request.object.find('@') == std::string::npos) {
        return std::nullopt;
    }
    return request;
}

std::string Unquoted(const std::string& argument) {
    return argument.size() >= 2 && argument.front() == '"' ? argument.substr(1, argument.size() - 2)
                                                           : argument;
}

std::vector<std::string> Arguments(const std::string& list) {
    std::vector<std::string> arguments;
    std::stringstream in(list);
    std::string argument;
    while (std::getline(in, argument, ',')) {
        argument.erase(0, argument.find_first_not_of(' '));
        arguments.push_back(argument);
    }
    return arguments;
}

// The object an argument names: "new id xdg_surface@12" or "wl_surface@7".
std::string ObjectOf(const std::string& argument) {
    return argument.substr(argument.find_last_of(' ') + 1);
}

// Reads the window that set the app id `appId`, from the requests of its
// client alone (the compositor's own helpers are clients too), whatever the
// order in which it named and drew it.
SeenWindow ReadWindow(const std::string& log, const std::string& appId, int scale) {
    struct Client {
        std::map<std::string, std::string> surfaceOfXdgSurface;
        std::map<std::string, std::string> surfaceOfToplevel;
        std::map<std::string, std::string> appIds;                       // by toplevel
        std::map<std::string, std::string> titles;                       // by toplevel
        std::map<std::string, std::vector<int>> bufferScales;            // by surface
        std::map<std::string, std::vector<std::pair<int, int>>> damage;  // since its commit
        std::map<std::string, std::vector<long long>> repaints;          // by surface
    };
    const std::pair<int, int> clientArea(layout::kClientWidth * scale,
                                         layout::kClientHeight * scale);
    std::map<std::string, Client> clients;
    long long dayStart = 0;
    long long last = 0;
    std::stringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        const std::optional<Request> request = ReadRequest(line);
        if (!request) {
            continue;
        }
        long long ms = request->ms + dayStart;
        if (ms < last) {  // past midnight
            dayStart += 24LL * 60 * 60 * 1000;
            ms += 24LL * 60 * 60 * 1000;
        }
        last = ms;
        Client& c = clients[request->client];
        const std::string& object = request->object;
        const std::string& message = request->message;
        const std::vector<std::string> arguments = Arguments(request->arguments);
        if (message == "get_xdg_surface" && arguments.size() == 2) {
            c.surfaceOfXdgSurface[ObjectOf(arguments[0])] = arguments[1];
        } else if (message == "get_toplevel" && arguments.size() == 1) {
            c.surfaceOfToplevel[ObjectOf(arguments[0])] = c.surfaceOfXdgSurface[object];
        } else if (message == "set_app_id" && arguments.size() == 1) {
            c.appIds[object] = Unquoted(arguments[0]);
        } else if (message == "set_title" && arguments.size() == 1) {
            c.titles[object] = Unquoted(arguments[0]);
        } else if (message == "set_buffer_scale" && arguments.size() == 1) {
            c.bufferScales[object].push_back(std::stoi(arguments[0]));
        } else if (message == "damage_buffer" && arguments.size() == 4) {
            c.damage[object].emplace_back(std::stoi(arguments[2]), std::stoi(arguments[3]));
        } else if (message == "commit") {
            const auto& damaged = c.damage[object];
            if (std::find(damaged.begin(), damaged.end(), clientArea) != damaged.end()) {
                c.repaints[object].push_back(ms);
            }
            c.damage[object].clear();
        }
    }
    for (auto& [name, client] : clients) {
        for (const auto& [toplevel, id] : client.appIds) {
            if (id == appId) {
                const std::string surface = client.surfaceOfToplevel[toplevel];
                return {id, client.titles[toplevel], client.bufferScales[surface],
                        client.repaints[surface]};
            }
        }
    }
    return {};
}

std::string Describe(const std::vector<long long>& times) {
    std::string text;
    for (std::size_t i = 1; i < times.size(); ++i) {
        text += (i > 1 ? ", " : "") + std::to_string(times[i] - times[i - 1]);
    }
    return "[" + text + "] ms apart";
}

// The reading of weston's log, on the lines of each weston the game is tested under: a window
// named, scaled and repainted twice, beside another client's.
TEST(WaylandLogTest, TheWindowIsReadFromTheLogOfEachWeston) {
    struct Form {
        const char* weston;
        const char* client;  // what follows "client" in each line
        const char* helper;
    };
    const Form forms[] = {
        {"weston 10", "0x55d0", "0x55e0"},
        {"weston 14", "0x55d0 (PID 4242)", "0x55e0 (PID 4241)"},
    };
    const std::string clientDamage = std::to_string(layout::kClientWidth * kOutputScale) + ", " +
                                     std::to_string(layout::kClientHeight * kOutputScale);
    for (const Form& form : forms) {
        SCOPED_TRACE(form.weston);
        const auto line = [](const std::string& time, const std::string& client,
                             const std::string& request) {
            return "[2026-12-25 19:59:" + time + "][proto] client " + client + " rq " + request +
                   "\n";
        };
        const std::string log =
            line("45.100", form.helper,
                 "xdg_wm_base@3.get_xdg_surface(new id xdg_surface@9, wl_surface@8)") +
            line("45.100", form.helper, "xdg_surface@9.get_toplevel(new id xdg_toplevel@10)") +
            line("45.100", form.helper, "xdg_toplevel@10.set_app_id(\"weston-desktop-shell\")") +
            line("45.200", form.client,
                 "xdg_wm_base@13.get_xdg_surface(new id xdg_surface@14, wl_surface@7)") +
            line("45.200", form.client, "xdg_surface@14.get_toplevel(new id xdg_toplevel@15)") +
            line("45.200", form.client, "xdg_toplevel@15.set_title(\"Turfwrath\")") +
            line("45.200", form.client, "xdg_toplevel@15.set_app_id(\"org.turfwrath.Turfwrath\")") +
            line("45.200", form.client, "wl_surface@7.set_buffer_scale(2)") +
            line("45.486", form.client, "wl_surface@7.damage_buffer(6, 98, " + clientDamage + ")") +
            "[2026-12-25 19:59:45.486][proto] client " + form.client +
            " ev wl_surface@7.enter(wl_output@4)\n" +
            line("45.486", form.client, "wl_surface@7.commit()") +
            line("45.736", form.client, "wl_surface@7.damage_buffer(6, 98, " + clientDamage + ")") +
            line("45.736", form.client, "wl_surface@7.commit()");
        const SeenWindow window = ReadWindow(log, "org.turfwrath.Turfwrath", kOutputScale);
        EXPECT_EQ(window.appId, "org.turfwrath.Turfwrath");
        EXPECT_EQ(window.title, "Turfwrath");
        EXPECT_EQ(window.bufferScales, std::vector<int>{2});
        const long long at = ((19LL * 60 + 59) * 60 + 45) * 1000;
        EXPECT_EQ(window.repaints, (std::vector<long long>{at + 486, at + 736}));
    }
}

TEST(WaylandTest, TheTitlePlaysInAWindowOfTheGamesOwnAtTheOutputsScale) {
    // Qt's Wayland platform, without which the game cannot open a window there: named
    // libqwayland-generic.so in Qt 6.4 and 6.8, libqwayland.so in Qt 6.11.
    const auto generic = QtPluginFile("platforms", "libqwayland-generic.so");
    if (!std::filesystem::exists(generic) &&
        !std::filesystem::exists(QtPluginFile("platforms", "libqwayland.so"))) {
        GTEST_SKIP() << "Qt's Wayland platform is not installed (" << generic.string()
                     << " or libqwayland.so beside it; the package qt6-wayland, which "
                        "scripts/install-deps installs)";
    }
    std::unique_ptr<WaylandSession> session;
    try {
        session = std::make_unique<WaylandSession>(kOutputScale);
    } catch (const NoCompositor& error) {
        GTEST_SKIP() << "weston cannot start on this machine, so there is no Wayland desktop to "
                        "show the game on: "
                     << error.what();
    }
    std::vector<std::string> environment = session->environment();
    environment.push_back("QT_QPA_PLATFORM=wayland");
    ChildProcess game("turfwrath");
    game.start({TURFWRATH_GAME}, environment, session->logFile("turfwrath"));

    // Until the animation has ended: every tick seen, or no repaint for a
    // while after most of them (a tick that shows the picture it showed may
    // not repaint).
    SeenWindow window;
    auto lastChange = std::chrono::steady_clock::now();
    std::size_t repaints = 0;
    const auto deadline = lastChange + kWaitBound;
    for (;;) {
        window = ReadWindow(session->compositorLog(), "org.turfwrath.Turfwrath", kOutputScale);
        const auto now = std::chrono::steady_clock::now();
        if (window.repaints.size() != repaints) {
            repaints = window.repaints.size();
            lastChange = now;
        }
        if (repaints >= kTitleTicks ||
            (repaints >= kTitleTicks - 6 && now - lastChange > std::chrono::seconds(2)) ||
            now >= deadline || !game.running()) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const bool ranThrough = game.running();
    game.stop();
    const std::string output = ReadTextFile(session->logFile("turfwrath"));
    EXPECT_TRUE(ranThrough) << "the game ended on its own: " << game.describeEnd() << "\n"
                            << output;
    EXPECT_EQ(output, "") << "the game wrote on stderr";

    ASSERT_EQ(window.appId, "org.turfwrath.Turfwrath") << "no window with the game's app id";
    EXPECT_EQ(window.title, "Turfwrath");
    EXPECT_EQ(window.bufferScales, std::vector<int>{kOutputScale})
        << "the window's buffers are not at the output's scale";

    // A repaint at each tick of the animation, whose pictures are a tick of
    // its timer apart. A loaded machine may deliver a tick late (and the
    // next one early, to keep the rhythm), so the typical spacing is judged,
    // and that the whole cannot have been played faster.
    const std::vector<long long>& ticks = window.repaints;
    ASSERT_GE(ticks.size(), static_cast<std::size_t>(kTitleTicks - 6))
        << "too few pictures of the title animation were drawn: " << Describe(ticks);
    EXPECT_LE(ticks.size(), static_cast<std::size_t>(kTitleTicks)) << Describe(ticks);
    std::vector<long long> spacings;
    for (std::size_t i = 1; i < ticks.size(); ++i) {
        spacings.push_back(ticks[i] - ticks[i - 1]);
    }
    std::nth_element(spacings.begin(), spacings.begin() + spacings.size() / 2, spacings.end());
    const long long median = spacings[spacings.size() / 2];
    EXPECT_GE(median, 0.8 * kTickMs) << Describe(ticks);
    EXPECT_LE(median, 1.2 * kTickMs) << Describe(ticks);
    EXPECT_GE(ticks.back() - ticks.front(), 0.8 * kTickMs * static_cast<double>(ticks.size() - 1))
        << Describe(ticks);
    if (HasFailure()) {
        std::cerr << "--- weston:\n" << ReadTextFile(session->logFile("weston"));
    }
}

}  // namespace
