#include "desktop_session.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace {

// Generous: a loaded machine may take a long while to start a server.
constexpr auto kStartBound = std::chrono::seconds(60);

// A line the child writes on the pipe once it is ready, or an empty string
// when it closes the pipe (it failed) or the bound passes.
std::string ReadReadyLine(int fd, std::chrono::milliseconds bound) {
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return {};
        }
        pollfd ready{fd, POLLIN, 0};
        const int got = ::poll(&ready, 1, static_cast<int>(left.count()));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return {};
        }
        char c;
        const ssize_t n = ::read(fd, &c, 1);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return {};
        }
        if (c == '\n') {
            return line;
        }
        line += c;
    }
}

struct Pipe {
    int read = -1;
    int write = -1;
    Pipe() {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
        }
        read = fds[0];
        write = fds[1];
    }
    ~Pipe() {
        closeWrite();
        ::close(read);
    }
    void closeWrite() {
        if (write >= 0) {
            ::close(write);
            write = -1;
        }
    }
};

// A session bus that only carries messages: no service files, so nothing
// is ever started behind the test's back.
std::string BusConfiguration(const std::filesystem::path& socketFolder) {
    return "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig>\n"
           "  <type>session</type>\n"
           "  <listen>unix:dir=" +
           socketFolder.string() +
           "</listen>\n"
           "  <auth>EXTERNAL</auth>\n"
           "  <policy context=\"default\">\n"
           "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
           "    <allow eavesdrop=\"true\"/>\n"
           "    <allow own=\"*\"/>\n"
           "  </policy>\n"
           "</busconfig>\n";
}

}  // namespace

std::filesystem::path MakeScratchFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/turfwrath-e2e-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a scratch folder: " +
                                 std::string(std::strerror(errno)));
    }
    return pattern;
}

void MakePrivateFolders(const std::filesystem::path& root) {
    std::filesystem::create_directory(root / "home");
    std::filesystem::create_directory(root / "runtime");
    std::filesystem::permissions(root / "runtime", std::filesystem::perms::owner_all);
}

DesktopSession::DesktopSession(const DesktopOptions& options) : m_root(MakeScratchFolder()) {
    try {
        MakePrivateFolders(m_root);
        startXServer(options.depth);
        if (options.bus) {
            startBus();
        }
    } catch (...) {
        m_bus.stop();
        m_xServer.stop();
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
        throw;
    }
}

DesktopSession::~DesktopSession() {
    m_bus.stop();
    m_xServer.stop();
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
}

void DesktopSession::startXServer(int depth) {
    // -displayfd: the server picks a free display number and writes it on
    // the descriptor once it accepts clients.
    Pipe ready;
    try {
        m_xServer.start({"Xvfb", "-displayfd", "3", "-screen", "0",
                         "1024x768x" + std::to_string(depth), "-dpi", "96", "-nolisten", "tcp"},
                        environment(), logFile("Xvfb"), ready.write);
    } catch (const ProgramNotRunnable& error) {
        throw NoXServer(error.what());
    }
    ready.closeWrite();
    const std::string number = ReadReadyLine(ready.read, kStartBound);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
        const bool ended = !m_xServer.running();
        m_xServer.stop();
        throw NoXServer(std::string("Xvfb did not start (") +
                        (ended ? m_xServer.describeEnd() : "no display number within 60 s") +
                        "): " + ReadTextFile(logFile("Xvfb")));
    }
    m_display = ":" + number;
}

void DesktopSession::startBus() {
    const std::filesystem::path config = m_root / "bus.conf";
    std::ofstream(config) << BusConfiguration(m_root);
    Pipe ready;
    m_bus.start({"dbus-daemon", "--nofork", "--nopidfile", "--config-file=" + config.string(),
                 "--print-address=3"},
                environment(), logFile("dbus-daemon"), ready.write);
    ready.closeWrite();
    m_busAddress = ReadReadyLine(ready.read, kStartBound);
    if (m_busAddress.empty()) {
        throw std::runtime_error("the session bus did not start (" + m_bus.describeEnd() +
                                 "): " + ReadTextFile(logFile("dbus-daemon")));
    }
}

std::vector<std::string> PrivateEnvironment(const std::filesystem::path& root) {
    const char* path = std::getenv("PATH");
    std::vector<std::string> env = {
        "PATH=" + std::string(path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin"),
        "HOME=" + (root / "home").string(),
        "XDG_RUNTIME_DIR=" + (root / "runtime").string(),
        "LANG=C.UTF-8",
    };
    // The fonts are the machine's, whichever desktop shows them: a test run
    // under one font configuration (FONTCONFIG_FILE) keeps it on its desktop.
    for (const char* name :
         {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "FONTCONFIG_FILE", "FONTCONFIG_PATH"}) {
        if (const char* value = std::getenv(name)) {
            env.push_back(std::string(name) + "=" + value);
        }
    }
    return env;
}

std::vector<std::string> DesktopSession::environment() const {
    std::vector<std::string> env = PrivateEnvironment(m_root);
    if (!m_display.empty()) {
        env.push_back("DISPLAY=" + m_display);
    }
    if (!m_busAddress.empty()) {
        env.push_back("DBUS_SESSION_BUS_ADDRESS=" + m_busAddress);
    }
    return env;
}

std::filesystem::path DesktopSession::folder(const std::string& name) const {
    std::filesystem::create_directories(m_root / name);
    return m_root / name;
}

std::string DesktopSession::logFile(const std::string& name) const {
    return (m_root / (name + ".log")).string();
}

std::string DesktopSession::logs() const {
    return "--- Xvfb:\n" + ReadTextFile(logFile("Xvfb")) + "--- dbus-daemon:\n" +
           ReadTextFile(logFile("dbus-daemon"));
}
