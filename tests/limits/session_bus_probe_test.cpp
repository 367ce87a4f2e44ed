// The session bus asked before Qt connects: a bus that answers, one that takes the connection
// and says nothing, and addresses where nothing listens or that the probe cannot open.
#include "qt/session_bus_probe.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

// What a listening bus does with the connection it takes.
enum class Bus {
    Answers,  // reads the opening of the handshake and answers it as a bus does
    Silent,   // never takes the connection off its queue, and so never answers
    HangsUp,  // takes the connection and closes it
};

// A unix socket that listens at a path or an abstract name, and a bus behind it.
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

    // The bytes the last probe sent before the answer.
    const std::string& received() const { return m_received; }

  private:
    // Each connection in turn, until the socket is shut down.
    void serve() {
        for (;;) {
            const int client = ::accept(m_fd, nullptr, nullptr);
            if (client < 0) {
                return;
            }
            if (m_behaviour == Bus::Answers) {
                answer(client);
            }
            ::close(client);
        }
    }

    void answer(int client) {
        std::string request;
        char bytes[256];
        while (request.find("\r\n") == std::string::npos) {
            const ssize_t n = ::read(client, bytes, sizeof(bytes));
            if (n <= 0) {
                break;
            }
            request.append(bytes, static_cast<std::size_t>(n));
        }
        m_received = request;
        const std::string reply = "OK 1234deadbeef\r\n";
        EXPECT_EQ(::write(client, reply.data(), reply.size()), static_cast<ssize_t>(reply.size()));
    }

    Bus m_behaviour;
    int m_fd = -1;
    std::thread m_server;
    std::string m_received;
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

TEST_F(SessionBusProbeTest, ABusThatAnswersTheHandshakeAnswers) {
    FakeBus bus(socketPath("bus"), false, Bus::Answers);
    EXPECT_EQ(probeSessionBus("unix:path=" + socketPath("bus"), 5s), BusAnswer::Answers);
    // As D-Bus opens it: a NUL byte, then EXTERNAL with the user's id in hexadecimal digits.
    std::string uid;
    for (const char digit : std::to_string(::getuid())) {
        uid += "3" + std::string(1, digit);
    }
    EXPECT_EQ(bus.received(), std::string("\0AUTH EXTERNAL ", 15) + uid + "\r\n");
}

TEST_F(SessionBusProbeTest, EachKindOfAddressIsOpenedAsDBusOpensIt) {
    const std::string abstractName = "turfwrath-probe-" + std::to_string(::getpid());
    // A ',' and a ';' in the folder's name, escaped as D-Bus escapes them.
    const std::string oddFolder = socketPath("a,b;c");
    std::filesystem::create_directory(oddFolder);
    FakeBus answering(socketPath("answers"), false, Bus::Answers);
    FakeBus abstractBus(abstractName, true, Bus::Answers);
    FakeBus oddBus(oddFolder + "/bus", false, Bus::Answers);
    FakeBus silent(socketPath("silent"), false, Bus::Silent);
    FakeBus hangsUp(socketPath("hangs-up"), false, Bus::HangsUp);
    const std::string missing = "unix:path=" + socketPath("missing");
    const struct {
        std::string address;
        BusAnswer answer;
    } cases[] = {
        {"unix:path=" + socketPath("answers"), BusAnswer::Answers},
        {"unix:abstract=" + abstractName, BusAnswer::Answers},
        {"unix:path=" + socketPath("a%2cb%3bc") + "/bus", BusAnswer::Answers},
        {"unix:guid=0123,path=" + socketPath("answers"), BusAnswer::Answers},
        {missing + ";unix:path=" + socketPath("answers"), BusAnswer::Answers},
        {"unix:path=" + socketPath("silent"), BusAnswer::Silent},
        {missing + ";unix:path=" + socketPath("silent"), BusAnswer::Silent},
        {"unix:path=" + socketPath("hangs-up"), BusAnswer::Unreachable},
        {missing, BusAnswer::Unreachable},
        {"", BusAnswer::NotAsked},
        {"tcp:host=localhost,port=1", BusAnswer::NotAsked},
        {"tcp:host=localhost,port=1;unix:path=" + socketPath("silent"), BusAnswer::NotAsked},
        {missing + ";tcp:host=localhost,port=1", BusAnswer::NotAsked},
        {"unix:tmpdir=/tmp", BusAnswer::NotAsked},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(probeSessionBus(c.address, 200ms), c.answer) << c.address;
    }
}

}  // namespace
