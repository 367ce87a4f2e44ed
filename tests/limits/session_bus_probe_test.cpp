// The session bus asked before Qt connects: a real bus, buses that take the connection and say
// nothing or stop half-way through the handshake, one that hangs up, and addresses where
// nothing listens; where libdbus finds the desktop's bus when none is named; and what the start
// does with each place the bus may be in.
#include "startup/session_bus_probe.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QByteArray>
#include <QtGlobal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// What a listening fake bus does with the connection it takes.
enum class Bus {
    Silent,   // never takes the connection off its queue, and so never answers
    Stalls,   // accepts the first step of the handshake, then says no more
    HangsUp,  // takes the connection and closes it
};

// A unix socket that listens at a path or an abstract name, and a fake bus behind it.
class FakeBus {
  public:
    FakeBus(const std::string& name, bool abstract, Bus behaviour) : m_behaviour(behaviour) {
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + (abstract ? 1 : 0), name.data(), name.size());
        const auto length =
            static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size() + 1);
        EXPECT_EQ(::bind(m_fd, reinterpret_cast<const sockaddr*>(&address), length), 0)
            << std::strerror(errno);
        EXPECT_EQ(::listen(m_fd, 4), 0);
        if (behaviour != Bus::Silent) {
            m_server = std::thread([this] { serve(); });
        }
    }
    ~FakeBus() {
        ::shutdown(m_fd, SHUT_RDWR);
        if (m_server.joinable()) {
            m_server.join();
        }
        ::close(m_fd);
    }

  private:
    // Each connection in turn, until the socket is shut down.
    void serve() {
        for (;;) {
            const int client = ::accept(m_fd, nullptr, nullptr);
            if (client < 0) {
                return;
            }
            if (m_behaviour == Bus::Stalls) {
                stall(client);
            }
            ::close(client);
        }
    }

    // Agrees to the client's AUTH line as a bus does, then reads on and answers nothing.
    static void stall(int client) {
        std::string request;
        char bytes[256];
        bool agreed = false;
        for (;;) {
            const ssize_t n = ::read(client, bytes, sizeof(bytes));
            if (n <= 0) {
                return;
            }
            request.append(bytes, static_cast<std::size_t>(n));
            if (!agreed && request.find("\r\n") != std::string::npos) {
                const std::string reply = "OK 1234deadbeef1234deadbeef1234de\r\n";
                agreed = ::write(client, reply.data(), reply.size()) > 0;
            }
        }
    }

    Bus m_behaviour;
    int m_fd = -1;
    std::thread m_server;
};

// A real session bus of its own, as the desktop starts one; at a socket of the caller's, if
// it names one.
class RealBus {
  public:
    explicit RealBus(const std::string& socket = {}) {
        const std::string command =
            "dbus-daemon --session --fork --print-address=1 --print-pid=1" +
            (socket.empty() ? std::string() : " --address=unix:path=" + socket);
        FILE* out = ::popen(command.c_str(), "r");
        if (out == nullptr) {
            return;
        }
        char line[512] = {};
        if (std::fgets(line, sizeof(line), out) != nullptr) {
            m_address = std::string(line, std::strcspn(line, "\n"));
        }
        if (std::fgets(line, sizeof(line), out) != nullptr) {
            m_pid = std::atoi(line);
        }
        ::pclose(out);
    }
    ~RealBus() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
        }
    }
    const std::string& address() const { return m_address; }

  private:
    std::string m_address;
    pid_t m_pid = 0;
};

class SessionBusProbeTest : public testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/turfwrath-bus-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string socketPath(const std::string& name) const { return folder + "/" + name; }

    std::string folder;
};

TEST_F(SessionBusProbeTest, EachKindOfBusIsToldApart) {
    const RealBus real;
    ASSERT_FALSE(real.address().empty()) << "dbus-daemon could not be started";
    const std::string abstractName = "turfwrath-probe-" + std::to_string(::getpid());
    // A ',' and a ';' in the folder's name, escaped as D-Bus escapes them.
    const std::string oddFolder = socketPath("a,b;c");
    std::filesystem::create_directory(oddFolder);
    FakeBus silent(socketPath("silent"), false, Bus::Silent);
    FakeBus abstractBus(abstractName, true, Bus::Silent);
    FakeBus oddBus(oddFolder + "/bus", false, Bus::Silent);
    FakeBus stalls(socketPath("stalls"), false, Bus::Stalls);
    FakeBus hangsUp(socketPath("hangs-up"), false, Bus::HangsUp);
    const std::string missing = "unix:path=" + socketPath("missing");
    const struct {
        std::string address;
        BusAnswer answer;
    } cases[] = {
        {real.address(), BusAnswer::Answers},
        {missing + ";" + real.address(), BusAnswer::Answers},
        {"unix:path=" + socketPath("silent"), BusAnswer::Silent},
        {"unix:abstract=" + abstractName, BusAnswer::Silent},
        {"unix:path=" + socketPath("a%2cb%3bc") + "/bus", BusAnswer::Silent},
        {"unix:guid=0123,path=" + socketPath("silent"), BusAnswer::Silent},
        {missing + ";unix:path=" + socketPath("silent"), BusAnswer::Silent},
        {"unix:path=" + socketPath("stalls"), BusAnswer::Silent},
        {"unix:path=" + socketPath("hangs-up"), BusAnswer::Unreachable},
        {missing, BusAnswer::Unreachable},
        {"tcp:host=localhost,port=1", BusAnswer::Unreachable},
        {"", BusAnswer::NotAsked},
        // Asking an autolaunch: entry would start a bus: it is passed over.
        {"autolaunch:", BusAnswer::NotAsked},
        {"autolaunch:scope=user;" + real.address(), BusAnswer::Answers},
        {"autolaunch:;" + missing, BusAnswer::Unreachable},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(probeSessionBus(c.address, 200ms), c.answer) << c.address;
    }
}

// Buses asked together share the time: a bus that answers is told so while a silent one is
// still waited for, and the two take no longer than one.
TEST_F(SessionBusProbeTest, BusesAskedTogetherShareTheTime) {
    const RealBus real;
    ASSERT_FALSE(real.address().empty()) << "dbus-daemon could not be started";
    FakeBus silent(socketPath("silent"), false, Bus::Silent);
    FakeBus stalls(socketPath("stalls"), false, Bus::Stalls);
    const std::vector<std::string> addresses = {"unix:path=" + socketPath("silent"), real.address(),
                                                "unix:path=" + socketPath("stalls"), "",
                                                "unix:path=" + socketPath("missing")};
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(probeBuses(addresses, 300ms),
              (std::vector<BusAnswer>{BusAnswer::Silent, BusAnswer::Answers, BusAnswer::Silent,
                                      BusAnswer::NotAsked, BusAnswer::Unreachable}));
    // Well under two timeouts, on however loaded a machine: the silent ones are waited for
    // together.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 590ms);
}

// Where DBUS_SESSION_BUS_ADDRESS is unset, libdbus takes $XDG_RUNTIME_DIR/bus only where it is a
// socket, not reached through a link, and the user's own.
TEST_F(SessionBusProbeTest, TheDesktopsBusIsWhereLibdbusLooks) {
    GTEST_FLAG_SET(death_test_style, "fast");
    const std::string odd = socketPath("a,b");  // D-Bus escapes the ','
    std::filesystem::create_directory(odd);
    FakeBus bus(odd + "/bus", false, Bus::Silent);
    const std::string asFile = socketPath("file");
    std::filesystem::create_directory(asFile);
    std::ofstream(asFile + "/bus") << "not a socket";
    const std::string asLink = socketPath("link");
    std::filesystem::create_directory(asLink);
    std::filesystem::create_symlink(odd + "/bus", asLink + "/bus");
    const std::string empty = socketPath("empty");
    std::filesystem::create_directory(empty);
    const std::string others = socketPath("others");
    std::filesystem::create_directory(others);
    FakeBus othersBus(others + "/bus", false, Bus::Silent);
    const bool canGiveAway =
        ::geteuid() == 0 && ::chown((others + "/bus").c_str(), 65534, 65534) == 0;
    const struct {
        std::optional<std::string> runtimeFolder;
        std::string address;
    } cases[] = {
        {odd, "unix:path=" + socketPath("a%2cb") + "/bus"},
        {asFile, ""},
        {asLink, ""},
        {empty, ""},
        {"", ""},
        {std::nullopt, ""},
        {others, canGiveAway ? "" : "unix:path=" + others + "/bus"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.runtimeFolder.value_or("XDG_RUNTIME_DIR unset"));
        EXPECT_EXIT(
            {
                if (c.runtimeFolder) {
                    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(*c.runtimeFolder));
                } else {
                    qunsetenv("XDG_RUNTIME_DIR");
                }
                std::_Exit(userBusAddress() == c.address ? 0 : 91);
            },
            testing::ExitedWithCode(0), "^$");
    }
}

// What the start does with each place the bus may be in: a bus that answers is kept without a
// word; a silent one, named or where the desktop's listens, is named and left out; where no bus
// is named and none listens where the desktop's would, the bus is left out without a word, so
// that nothing autolaunches one. A silent accessibility bus is named and left out too.
TEST_F(SessionBusProbeTest, EachPlaceOfTheBusIsKeptToldOrLeftOut) {
    // Forked, not run afresh: each case's process shares this one's buses, and this test runs no
    // thread of its own (the silent buses need none).
    GTEST_FLAG_SET(death_test_style, "fast");
    const std::string desktop = socketPath("desktop");
    std::filesystem::create_directory(desktop);
    const RealBus atTheDesktopsPlace(desktop + "/bus");
    const RealBus named;
    ASSERT_FALSE(named.address().empty() || atTheDesktopsPlace.address().empty())
        << "dbus-daemon could not be started";
    const std::string silentFolder = socketPath("silent-desktop");
    std::filesystem::create_directory(silentFolder);
    FakeBus silentDesktop(silentFolder + "/bus", false, Bus::Silent);
    FakeBus silent(socketPath("silent"), false, Bus::Silent);
    const std::string silentAddress = "unix:path=" + socketPath("silent");
    const std::string nothing = socketPath("nothing");
    std::filesystem::create_directory(nothing);
    const std::string waited =
        " did not answer within 100 ms: the game goes on without it, unseen by screen readers\n";
    const struct {
        const char* what;
        std::optional<std::string> sessionBus;  // DBUS_SESSION_BUS_ADDRESS
        std::string runtimeFolder;
        std::optional<std::string> accessibilityBus;  // AT_SPI_BUS_ADDRESS
        std::optional<std::string> sessionBusAfter;   // nothing: unset
        std::optional<std::string> accessibilityBusAfter;
        std::string message;
    } cases[] = {
        {"a named bus that answers", named.address(), nothing, {}, named.address(), {}, ""},
        {"a named silent bus",
         silentAddress,
         desktop,
         {},
         "disabled:",
         {},
         "turfwrath: the session bus (" + silentAddress + ")" + waited},
        {"a named bus where nothing listens",
         "unix:path=" + nothing + "/bus",
         desktop,
         {},
         "unix:path=" + nothing + "/bus",
         {},
         ""},
        {"the desktop's bus", {}, desktop, {}, {}, {}, ""},
        {"the desktop's bus, the variable empty", "", desktop, {}, "", {}, ""},
        {"a silent bus at the desktop's place",
         {},
         silentFolder,
         {},
         "disabled:",
         {},
         "turfwrath: the session bus (unix:path=" + silentFolder +
             "/bus, where the desktop's bus listens)" + waited},
        {"no bus anywhere", {}, nothing, {}, "disabled:", {}, ""},
        {"a silent accessibility bus", named.address(), nothing, silentAddress, named.address(),
         "disabled:", "turfwrath: the accessibility bus (" + silentAddress + ")" + waited},
        {"an accessibility bus that answers", named.address(), nothing, named.address(),
         named.address(), named.address(), ""},
        {"a silent bus and a silent accessibility bus", silentAddress, nothing, silentAddress,
         "disabled:", "disabled:",
         "turfwrath: the session bus (" + silentAddress + ")" + waited +
             "turfwrath: the accessibility bus (" + silentAddress + ")" + waited},
    };
    const auto set = [](const char* name, const std::optional<std::string>& value) {
        if (value) {
            qputenv(name, QByteArray::fromStdString(*value));
        } else {
            qunsetenv(name);
        }
    };
    const auto is = [](const char* name, const std::optional<std::string>& value) {
        return value ? qEnvironmentVariableIsSet(name) && qgetenv(name).toStdString() == *value
                     : !qEnvironmentVariableIsSet(name);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(
            {
                set("DBUS_SESSION_BUS_ADDRESS", c.sessionBus);
                set("AT_SPI_BUS_ADDRESS", c.accessibilityBus);
                set("XDG_RUNTIME_DIR", c.runtimeFolder);
                chooseSessionBus(100ms);
                std::_Exit(!is("DBUS_SESSION_BUS_ADDRESS", c.sessionBusAfter)   ? 91
                           : !is("AT_SPI_BUS_ADDRESS", c.accessibilityBusAfter) ? 92
                                                                                : 0);
            },
            testing::ExitedWithCode(0), testing::Eq(c.message));
    }
}

}  // namespace
