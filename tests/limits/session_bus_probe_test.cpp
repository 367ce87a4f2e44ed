// The session bus asked before Qt connects: a real bus, buses that take the connection and say
// nothing or stop half-way through the handshake, one that hangs up, and addresses where
// nothing listens; and what the start does with a silent one.
#include "startup/session_bus_probe.h"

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
#include <string>
#include <thread>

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

// A real session bus of its own, as the desktop starts one.
class RealBus {
  public:
    RealBus() {
        FILE* out = ::popen("dbus-daemon --session --fork --print-address=1 --print-pid=1", "r");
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
    };
    for (const auto& c : cases) {
        EXPECT_EQ(probeSessionBus(c.address, 200ms), c.answer) << c.address;
    }
}

TEST_F(SessionBusProbeTest, ASilentSessionBusIsToldAndLeftOut) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    FakeBus silent(socketPath("silent"), false, Bus::Silent);
    const std::string busAddress = "unix:path=" + socketPath("silent");
    EXPECT_EXIT(
        {
            qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray::fromStdString(busAddress));
            skipSilentSessionBus(100ms);
            std::_Exit(qgetenv("DBUS_SESSION_BUS_ADDRESS") == "disabled:" ? 0 : 91);
        },
        testing::ExitedWithCode(0),
        "^turfwrath: the session bus \\(unix:path=/tmp/turfwrath-bus-[^/]+/silent\\) did not "
        "answer within 100 ms: the game goes on without it, unseen by screen readers\n$");
}

TEST_F(SessionBusProbeTest, ABusThatAnswersIsKeptWithoutAWord) {
    const RealBus real;
    ASSERT_FALSE(real.address().empty()) << "dbus-daemon could not be started";
    const QByteArray before = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray::fromStdString(real.address()));
    testing::internal::CaptureStderr();
    skipSilentSessionBus(2s);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(qgetenv("DBUS_SESSION_BUS_ADDRESS").toStdString(), real.address());
    qputenv("DBUS_SESSION_BUS_ADDRESS", before);
}

}  // namespace
