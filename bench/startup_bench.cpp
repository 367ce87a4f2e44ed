// The game's start-up beside a bare Qt window's: each is started as a whole process, one after
// the other, pair by pair, until its first frame (bench/quit_after_first_frame.h), on Qt's
// offscreen platform and on an X server of its own (Xvfb). For each pair the game's figures
// are divided by the bare window's: the time to the first frame (wall clock, and the CPU time the
// process used, user and system), and the peak memory (the largest resident set).
//
// usage: turfwrath_startup_bench GAME BARE_WINDOW [--pairs N] [--warm-up N]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double wallMs = 0;
    double cpuMs = 0;
    double peakMiB = 0;
};

// The environment of the benchmark itself, with some variables set or taken out.
using Environment = std::map<std::string, std::optional<std::string>>;

std::vector<std::string> environmentWith(const Environment& changes) {
    std::vector<std::string> result;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (changes.find(name) == changes.end()) {
            result.push_back(entry);
        }
    }
    for (const auto& [name, value] : changes) {
        if (value) {
            result.push_back(name + "=" + *value);
        }
    }
    return result;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (std::string& s : strings) {
        result.push_back(s.data());
    }
    result.push_back(nullptr);
    return result;
}

double milliseconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

// Starts `program` and waits for its end. What it prints goes to `log`, shown when it fails.
std::optional<Run> runOnce(const std::string& program, const std::vector<std::string>& env,
                           int log) {
    std::vector<std::string> args{program};
    std::vector<std::string> envCopy = env;
    std::vector<char*> argv = pointers(args);
    std::vector<char*> envp = pointers(envCopy);
    ::ftruncate(log, 0);
    ::lseek(log, 0, SEEK_SET);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child < 0) {
        std::perror("fork");
        return std::nullopt;
    }
    if (child == 0) {
        ::dup2(log, STDOUT_FILENO);
        ::dup2(log, STDERR_FILENO);
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    while (::wait4(child, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            std::perror("wait4");
            return std::nullopt;
        }
    }
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not end with status 0 (wait status %d); it printed:\n",
                     program.c_str(), status);
        ::lseek(log, 0, SEEK_SET);
        char buffer[4096];
        ssize_t got = 0;
        while ((got = ::read(log, buffer, sizeof buffer)) > 0) {
            std::fwrite(buffer, 1, static_cast<std::size_t>(got), stderr);
        }
        return std::nullopt;
    }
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
             const std::vector<std::string>& env, int pairs, int warmUp, int log) {
    for (int i = 0; i < warmUp; ++i) {
        if (!runOnce(game, env, log) || !runOnce(bare, env, log)) {
            return false;
        }
    }
    std::vector<Run> games;
    std::vector<Run> bares;
    for (int i = 0; i < pairs; ++i) {
        std::optional<Run> g;
        std::optional<Run> b;
        if (i % 2 == 0) {
            g = runOnce(game, env, log);
            b = runOnce(bare, env, log);
        } else {
            b = runOnce(bare, env, log);
            g = runOnce(game, env, log);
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
    // Empty with a reason on stderr when it cannot start.
    static std::optional<XServer> start() {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            return std::nullopt;
        }
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(fds[1], 3);  // not close-on-exec: Xvfb writes its display number there
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, STDOUT_FILENO);
            ::dup2(quiet, STDERR_FILENO);
            ::execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten",
                     "tcp", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        if (pid < 0) {
            ::close(fds[0]);
            return std::nullopt;
        }
        XServer server(pid);
        std::string number;
        pollfd watch{fds[0], POLLIN, 0};
        char c = 0;
        while (::poll(&watch, 1, 10000) == 1 && ::read(fds[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        ::close(fds[0]);
        if (number.empty()) {
            return std::nullopt;  // the destructor ends it
        }
        server.m_display = ":" + number;
        return server;
    }

    XServer(XServer&& other) noexcept
        : m_pid(std::exchange(other.m_pid, -1)), m_display(std::move(other.m_display)) {}
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    XServer& operator=(XServer&&) = delete;
    ~XServer() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }

    const std::string& display() const { return m_display; }

  private:
    explicit XServer(pid_t pid) : m_pid(pid) {}
    pid_t m_pid = -1;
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

    char logName[] = "/tmp/turfwrath-startup-bench-XXXXXX";
    const int log = ::mkstemp(logName);
    if (log < 0) {
        std::perror("mkstemp");
        return 1;
    }
    ::unlink(logName);

    bool ok = measure("offscreen platform", game, bare,
                      environmentWith({{"QT_QPA_PLATFORM", "offscreen"}}), pairs, warmUp, log);

    if (std::optional<XServer> x = XServer::start()) {
        ok = measure(("X server (Xvfb " + x->display() + ")").c_str(), game, bare,
                     environmentWith({{"QT_QPA_PLATFORM", "xcb"},
                                      {"DISPLAY", x->display()},
                                      {"WAYLAND_DISPLAY", std::nullopt}}),
                     pairs, warmUp, log) &&
             ok;
    } else {
        std::printf(
            "\nStart-up on an X server: skipped, Xvfb could not be started "
            "(scripts/install-deps installs it)\n");
    }
    return ok ? 0 : 1;
}
