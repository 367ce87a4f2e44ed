// The game's start-up beside a bare Qt window's: each is started as a whole process, one after
// the other, pair by pair, until its first frame (bench/quit_after_first_frame.h), on Qt's
// offscreen platform and on an X server of its own (Xvfb). For each pair the game's figures
// are divided by the bare window's: the time to the first frame (wall clock, and the CPU time the
// process used, user and system), and the peak memory (the largest resident set).
//
// usage: turfwrath_startup_bench GAME BARE_WINDOW [--pairs N] [--warm-up N]
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "support/child_process.h"

namespace {

// A generous bound on one run: each ends by itself within a second or two.
constexpr std::chrono::seconds kRunBound(120);

struct Run {
    double wallMs = 0;
    double cpuMs = 0;
    double peakMiB = 0;
};

double milliseconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

// Starts `program` and waits for its end. What it prints is shown when it fails.
std::optional<Run> runOnce(const std::string& program, const std::vector<std::string>& env) {
    ChildProcess child(program);
    const auto start = std::chrono::steady_clock::now();
    try {
        child.start({program}, env, ChildStreams{ChildStream::pipe(), ChildStream::pipe()});
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return std::nullopt;
    }
    const std::optional<int> status = child.waitForExit(kRunBound);
    const auto end = std::chrono::steady_clock::now();
    if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0) {
        std::fprintf(stderr, "%s, not with status 0; it printed:\n%s%s\n",
                     child.describeEnd().c_str(), child.text(ChildOutput::Output).c_str(),
                     child.text(ChildOutput::Errors).c_str());
        return std::nullopt;
    }
    const rusage& usage = child.usage();
    Run run;
    run.wallMs = std::chrono::duration<double, std::milli>(end - start).count();
    run.cpuMs = milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
    return run;
}

struct Spread {
    double min = 0;
    double median = 0;
    double max = 0;
};

Spread spreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
    return {values.front(), median, values.back()};
}

// Warm-up runs of each, then `pairs` pairs, the order within a pair alternating so that
// neither program always runs first. Prints the table; false when a run failed.
bool measure(const char* where, const std::string& game, const std::string& bare,
             const std::vector<std::string>& env, int pairs, int warmUp) {
    for (int i = 0; i < warmUp; ++i) {
        if (!runOnce(game, env) || !runOnce(bare, env)) {
            return false;
        }
    }
    std::vector<Run> games;
    std::vector<Run> bares;
    for (int i = 0; i < pairs; ++i) {
        std::optional<Run> g;
        std::optional<Run> b;
        if (i % 2 == 0) {
            g = runOnce(game, env);
            b = runOnce(bare, env);
        } else {
            b = runOnce(bare, env);
            g = runOnce(game, env);
        }
        if (!g || !b) {
            return false;
        }
        games.push_back(*g);
        bares.push_back(*b);
    }

    std::printf("\nStart-up to the first frame, %s: game / bare window, %d pairs\n", where, pairs);
    std::printf("%-14s %8s %8s %8s   %12s %12s\n", "", "min", "median", "max", "game median",
                "bare median");
    using Measure = double Run::*;
    const auto row = [&](const char* name, Measure field, const char* unit) {
        std::vector<double> ratios;
        std::vector<double> g;
        std::vector<double> b;
        for (int i = 0; i < pairs; ++i) {
            ratios.push_back(games[i].*field / bares[i].*field);
            g.push_back(games[i].*field);
            b.push_back(bares[i].*field);
        }
        const Spread r = spreadOf(ratios);
        std::printf("%-14s %7.3fx %7.3fx %7.3fx   %9.2f %-3s%9.2f %-3s\n", name, r.min, r.median,
                    r.max, spreadOf(g).median, unit, spreadOf(b).median, unit);
    };
    row("wall", &Run::wallMs, "ms");
    row("cpu", &Run::cpuMs, "ms");
    row("peak memory", &Run::peakMiB, "MiB");
    std::fflush(stdout);
    return true;
}

// An X server of our own, on a display number it picks itself.
class XServer {
  public:
    // Starts the server; the display stays empty when it cannot start.
    XServer() {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            return;
        }
        try {
            // Xvfb writes its display number on the descriptor handed over.
            m_server.start(
                {"Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp"},
                environmentWith({}), ChildStreams{{}, {}, fds[1]});
        } catch (const std::exception&) {
            ::close(fds[0]);
            ::close(fds[1]);
            return;
        }
        ::close(fds[1]);
        std::string number;
        pollfd watch{fds[0], POLLIN, 0};
        char c = 0;
        while (::poll(&watch, 1, 10000) == 1 && ::read(fds[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        ::close(fds[0]);
        if (!number.empty()) {
            m_display = ":" + number;
        }
    }

    const std::string& display() const { return m_display; }

  private:
    ChildProcess m_server{"Xvfb"};
    std::string m_display;
};

int usage() {
    std::fprintf(stderr,
                 "usage: turfwrath_startup_bench GAME BARE_WINDOW [--pairs N] [--warm-up N]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        return usage();
    }
    const std::string game = argv[1];
    const std::string bare = argv[2];
    int pairs = 40;
    int warmUp = 3;
    for (int i = 3; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--pairs") == 0) {
            pairs = std::max(1, std::atoi(argv[i + 1]));
        } else if (std::strcmp(argv[i], "--warm-up") == 0) {
            warmUp = std::max(0, std::atoi(argv[i + 1]));
        } else {
            return usage();
        }
    }
    if ((argc - 3) % 2 != 0) {
        return usage();
    }

    bool ok = measure("offscreen platform", game, bare,
                      environmentWith({{"QT_QPA_PLATFORM", "offscreen"}}), pairs, warmUp);

    const XServer x;
    if (!x.display().empty()) {
        ok = measure(("X server (Xvfb " + x.display() + ")").c_str(), game, bare,
                     environmentWith({{"QT_QPA_PLATFORM", "xcb"},
                                      {"DISPLAY", x.display()},
                                      {"WAYLAND_DISPLAY", std::nullopt}}),
                     pairs, warmUp) &&
             ok;
    } else {
        std::printf(
            "\nStart-up on an X server: skipped, Xvfb could not be started "
            "(scripts/install-deps installs it)\n");
    }
    return ok ? 0 : 1;
}
