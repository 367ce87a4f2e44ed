#include "qt/session_bus_probe.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A unix socket's name: a path, or a name in the abstract namespace.
struct SocketName {
    std::string name;
    bool abstract = false;
};

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// %xx escapes undone; a '%' that does not begin one stays as it is.
std::string unescape(const std::string& value) {
    std::string result;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const int high = value[i] == '%' && i + 2 < value.size() ? hexValue(value[i + 1]) : -1;
        const int low = high >= 0 ? hexValue(value[i + 2]) : -1;
        if (low >= 0) {
            result += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            result += value[i];
        }
    }
    return result;
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) {
            return parts;
        }
        start = end + 1;
    }
}

// The socket an entry ("unix:path=/run/user/1000/bus") names, if it is one this probe opens.
std::optional<SocketName> socketOf(const std::string& entry) {
    const std::size_t colon = entry.find(':');
    if (colon == std::string::npos || entry.compare(0, colon, "unix") != 0) {
        return std::nullopt;
    }
    for (const std::string& pair : split(entry.substr(colon + 1), ',')) {
        const std::size_t equals = pair.find('=');
        if (equals == std::string::npos) {
            continue;
        }
        const std::string key = pair.substr(0, equals);
        if (key == "path" || key == "abstract") {
            return SocketName{unescape(pair.substr(equals + 1)), key == "abstract"};
        }
    }
    return std::nullopt;
}

int millisecondsLeft(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Waits for `events` on `fd` until the deadline; false when the time is up.
bool waitFor(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        pollfd ready{fd, events, 0};
        const int got = ::poll(&ready, 1, millisecondsLeft(deadline));
        if (got > 0) {
            return true;
        }
        if (got == 0 || errno != EINTR) {
            return false;
        }
    }
}

class Socket {
  public:
    Socket() : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {}
    ~Socket() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return m_fd; }

  private:
    int m_fd;
};

enum class Connection { Open, Refused, TimedOut };

Connection connectTo(const Socket& socket, const SocketName& name, Clock::time_point deadline) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t room = sizeof(address.sun_path) - (name.abstract ? 1 : 0);
    if (socket.fd() < 0 || name.name.size() >= room) {
        return Connection::Refused;
    }
    std::memcpy(address.sun_path + (name.abstract ? 1 : 0), name.name.data(), name.name.size());
    const auto length =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + (name.abstract ? 1 : 0) +
                               name.name.size() + (name.abstract ? 0 : 1));
    if (::connect(socket.fd(), reinterpret_cast<const sockaddr*>(&address), length) == 0) {
        return Connection::Open;
    }
    // A unix socket whose queue of connections is full takes the connection later, if at all.
    if (errno != EAGAIN && errno != EINPROGRESS && errno != EINTR) {
        return Connection::Refused;
    }
    if (!waitFor(socket.fd(), POLLOUT, deadline)) {
        return Connection::TimedOut;
    }
    int error = 0;
    socklen_t size = sizeof(error);
    ::getsockopt(socket.fd(), SOL_SOCKET, SO_ERROR, &error, &size);
    return error == 0 ? Connection::Open : Connection::Refused;
}

// The opening of D-Bus's handshake: a NUL byte, then EXTERNAL authentication as this user,
// whose id is sent as its decimal digits written in hexadecimal.
std::string handshakeOpening() {
    std::string request("\0AUTH EXTERNAL ", 15);
    for (const char digit : std::to_string(::getuid())) {
        char hex[3];
        std::snprintf(hex, sizeof(hex), "%02x", static_cast<unsigned char>(digit));
        request += hex;
    }
    return request + "\r\n";
}

enum class Sent { All, Refused, TimedOut };

Sent sendAll(int fd, const std::string& bytes, Clock::time_point deadline) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EAGAIN) {
            if (!waitFor(fd, POLLOUT, deadline)) {
                return Sent::TimedOut;
            }
        } else if (n >= 0 || errno != EINTR) {
            return Sent::Refused;
        }
    }
    return Sent::All;
}

}  // namespace

BusAnswer probeSessionBus(const std::string& address, std::chrono::milliseconds timeout) {
    const Clock::time_point deadline = Clock::now() + timeout;
    for (const std::string& entry : split(address, ';')) {
        // D-Bus opens the entries in turn: from one this probe does not open, it cannot tell.
        const std::optional<SocketName> name = socketOf(entry);
        if (!name) {
            return BusAnswer::NotAsked;
        }
        Socket socket;
        switch (connectTo(socket, *name, deadline)) {
            case Connection::Refused:
                continue;  // as D-Bus does, the next address
            case Connection::TimedOut:
                return BusAnswer::Silent;
            case Connection::Open:
                break;
        }
        // Any answer will do; a bus says nothing before it is spoken to. A bus that hangs up
        // fails D-Bus at once.
        switch (sendAll(socket.fd(), handshakeOpening(), deadline)) {
            case Sent::Refused:
                return BusAnswer::Unreachable;
            case Sent::TimedOut:
                return BusAnswer::Silent;
            case Sent::All:
                break;
        }
        if (!waitFor(socket.fd(), POLLIN, deadline)) {
            return BusAnswer::Silent;
        }
        char byte = 0;
        return ::recv(socket.fd(), &byte, 1, 0) == 1 ? BusAnswer::Answers : BusAnswer::Unreachable;
    }
    return BusAnswer::Unreachable;
}
