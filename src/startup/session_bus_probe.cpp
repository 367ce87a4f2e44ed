#include "startup/session_bus_probe.h"

#include <dbus/dbus.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QtGlobal>
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "report/failure_report.h"

namespace {

struct CloseConnection {
    void operator()(DBusConnection* connection) const {
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
    }
};
using Connection = std::unique_ptr<DBusConnection, CloseConnection>;

// An address of no kind D-Bus knows: libdbus and GLib give up at once, and Qt with them.
constexpr const char* kNoBus = "disabled:";

// While more than one handshake is under way, each is given this long in turn.
constexpr std::chrono::milliseconds kTurn(10);

// The entries of `address` but its autolaunch: ones. Entries are separated by ';', which a
// value carries escaped (%3b), so the address can be cut at each.
std::string withoutAutolaunch(const std::string& address) {
    std::string kept;
    std::size_t from = 0;
    while (from <= address.size()) {
        const std::size_t end = std::min(address.find(';', from), address.size());
        const std::string entry = address.substr(from, end - from);
        if (!entry.empty() && entry.rfind("autolaunch:", 0) != 0) {
            kept += (kept.empty() ? "" : ";") + entry;
        }
        from = end + 1;
    }
    return kept;
}

Connection open(const std::string& address) {
    DBusError error;
    dbus_error_init(&error);
    // A private connection: Qt's own, opened later, shares nothing with it.
    Connection connection(dbus_connection_open_private(address.c_str(), &error));
    dbus_error_free(&error);
    if (connection) {
        dbus_connection_set_exit_on_disconnect(connection.get(), FALSE);
    }
    return connection;
}

std::string environment(const char* name) {
    return qgetenv(name).toStdString();
}

}  // namespace

std::vector<BusAnswer> probeBuses(const std::vector<std::string>& addresses,
                                  std::chrono::milliseconds timeout) {
    std::vector<BusAnswer> answers(addresses.size(), BusAnswer::NotAsked);
    std::vector<std::pair<std::size_t, Connection>> pending;
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        const std::string address = withoutAutolaunch(addresses[i]);
        if (address.empty()) {
            continue;
        }
        Connection connection = open(address);
        if (!connection) {
            answers[i] = BusAnswer::Unreachable;
            continue;
        }
        pending.emplace_back(i, std::move(connection));
    }
    // libdbus goes through the handshake as it reads and writes; the time is kept here, as
    // libdbus's own calls with a timeout wait past it for a bus that never finishes the
    // handshake, as Qt does.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!pending.empty()) {
        for (auto it = pending.begin(); it != pending.end();) {
            DBusConnection* connection = it->second.get();
            if (!dbus_connection_get_is_connected(connection)) {
                answers[it->first] = BusAnswer::Unreachable;
            } else if (dbus_connection_get_is_authenticated(connection)) {
                answers[it->first] = BusAnswer::Answers;
            } else {
                ++it;
                continue;
            }
            it = pending.erase(it);
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            for (const auto& [index, connection] : pending) {
                answers[index] = BusAnswer::Silent;
            }
            break;
        }
        const auto turn = pending.size() == 1 ? left : std::min(left, kTurn);
        for (const auto& [index, connection] : pending) {
            dbus_connection_read_write(connection.get(), static_cast<int>(turn.count()));
        }
    }
    return answers;
}

BusAnswer probeSessionBus(const std::string& address, std::chrono::milliseconds timeout) {
    return probeBuses({address}, timeout).front();
}

std::string userBusAddress() {
    const std::string runtimeFolder = environment("XDG_RUNTIME_DIR");
    if (runtimeFolder.empty()) {
        return {};
    }
    const std::string path = runtimeFolder + "/bus";
    struct stat status = {};
    if (::lstat(path.c_str(), &status) != 0 || status.st_uid != ::getuid() ||
        !S_ISSOCK(status.st_mode)) {
        return {};
    }
    char* escaped = dbus_address_escape_value(path.c_str());
    if (escaped == nullptr) {
        return {};
    }
    std::string address = std::string("unix:path=") + escaped;
    dbus_free(escaped);
    return address;
}

void chooseSessionBus(std::chrono::milliseconds timeout) {
    const std::string named = environment("DBUS_SESSION_BUS_ADDRESS");
    const std::string session = named.empty() ? userBusAddress() : named;
    const std::string accessibility = environment("AT_SPI_BUS_ADDRESS");
    const std::vector<BusAnswer> answers = probeBuses({session, accessibility}, timeout);
    const std::string waited = " did not answer within " + std::to_string(timeout.count()) +
                               " ms: the game goes on without it, unseen by screen readers";

    if (answers[0] == BusAnswer::Silent) {
        reportFailure("the session bus (" + session +
                      (named.empty() ? ", where the desktop's bus listens" : "") + ")" + waited);
        qputenv("DBUS_SESSION_BUS_ADDRESS", kNoBus);
    } else if (named.empty() && answers[0] != BusAnswer::Answers) {
        // No bus at all, as on a desktop that starts none: nothing to tell, and nothing to start.
        qputenv("DBUS_SESSION_BUS_ADDRESS", kNoBus);
    }
    if (answers[1] == BusAnswer::Silent) {
        reportFailure("the accessibility bus (" + accessibility + ")" + waited);
        qputenv("AT_SPI_BUS_ADDRESS", kNoBus);
    }
}
