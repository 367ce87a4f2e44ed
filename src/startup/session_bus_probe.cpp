#include "startup/session_bus_probe.h"

#include <dbus/dbus.h>

#include <QByteArray>
#include <QtGlobal>
#include <chrono>
#include <memory>
#include <string>

#include "report/failure_report.h"

namespace {

struct CloseConnection {
    void operator()(DBusConnection* connection) const {
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
    }
};

}  // namespace

BusAnswer probeSessionBus(const std::string& address, std::chrono::milliseconds timeout) {
    if (address.empty()) {
        return BusAnswer::NotAsked;
    }
    DBusError error;
    dbus_error_init(&error);
    // A private connection: Qt's own, opened later, shares nothing with it.
    const std::unique_ptr<DBusConnection, CloseConnection> connection(
        dbus_connection_open_private(address.c_str(), &error));
    dbus_error_free(&error);
    if (!connection) {
        return BusAnswer::Unreachable;
    }
    dbus_connection_set_exit_on_disconnect(connection.get(), FALSE);
    // libdbus goes through the handshake as it reads and writes; the time is kept here, as
    // libdbus's own calls with a timeout wait past it for a bus that never finishes the
    // handshake, as Qt does.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!dbus_connection_get_is_authenticated(connection.get()) &&
           dbus_connection_get_is_connected(connection.get())) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return BusAnswer::Silent;
        }
        dbus_connection_read_write(connection.get(), static_cast<int>(left.count()));
    }
    return dbus_connection_get_is_connected(connection.get()) ? BusAnswer::Answers
                                                              : BusAnswer::Unreachable;
}

void skipSilentSessionBus(std::chrono::milliseconds timeout) {
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (probeSessionBus(address.toStdString(), timeout) != BusAnswer::Silent) {
        return;
    }
    reportFailure("the session bus (" + address.toStdString() + ") did not answer within " +
                  std::to_string(timeout.count()) +
                  " ms: the game goes on without it, unseen by screen readers");
    // An address of no kind D-Bus knows: it gives up at once, and Qt with it.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}
