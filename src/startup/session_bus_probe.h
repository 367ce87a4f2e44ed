#pragma once

#include <chrono>
#include <string>

// Whether a D-Bus session bus answers at all, asked before Qt connects to it: Qt's
// accessibility bridge connects while the window is built and waits without end for a bus
// that takes the connection and never answers, so the window would never show. The asking is
// libdbus's own (the library Qt's D-Bus module is built on), with a timeout. Needed on Qt 6.4,
// 6.8 and 6.11; `scripts/qt-check silent-bus` tells whether it still is
// (docs/workarounds.md#silent-bus).
enum class BusAnswer {
    Answers,      // the bus went through the handshake that opens every connection
    Silent,       // the connection stays open, and the handshake was not through in time
    Unreachable,  // D-Bus cannot connect, or the bus hung up: D-Bus itself gives up at once
    NotAsked,     // no address
};

// Connects to the bus at `address` (as DBUS_SESSION_BUS_ADDRESS gives it) and waits up to
// `timeout` for the handshake (the authentication) to be through.
BusAnswer probeSessionBus(const std::string& address, std::chrono::milliseconds timeout);

// When DBUS_SESSION_BUS_ADDRESS names a bus that takes the connection and says nothing within
// `timeout`, says so in an error message and points D-Bus at no bus: the game goes on without
// one, and so without screen readers, instead of waiting for it without a window. Where the
// variable is not set, nothing is asked.
void skipSilentSessionBus(std::chrono::milliseconds timeout = std::chrono::seconds(2));
