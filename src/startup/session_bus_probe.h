#pragma once

#include <chrono>
#include <string>
#include <vector>

// Whether the D-Bus buses Qt would connect to answer at all, asked before Qt connects: Qt's
// accessibility bridge connects to the session bus while the window is built (and to the
// accessibility bus, where AT_SPI_BUS_ADDRESS names one) and waits without end for a bus that
// takes the connection and never answers, so the window would never show. The asking is
// libdbus's own (the library Qt's D-Bus module is built on), with a timeout. Needed on Qt 6.4,
// 6.8 and 6.11; `scripts/qt-check silent-bus` tells whether it still is
// (docs/workarounds.md#silent-bus). This is Linux's part of the start: the buses, the variables
// and the place of the desktop's bus are the freedesktop.org desktops'.
enum class BusAnswer {
    Answers,      // the bus went through the handshake that opens every connection
    Silent,       // the connection stays open, and the handshake was not through in time
    Unreachable,  // D-Bus cannot connect, or the bus hung up: D-Bus itself gives up at once
    NotAsked,     // no address, or one that only autolaunch: entries make up
};

// Connects to the bus at each of `addresses` (as DBUS_SESSION_BUS_ADDRESS gives one) at once and
// waits up to `timeout` in all for their handshakes (the authentication) to be through. An
// autolaunch: entry of an address is never asked: asking it would start a bus.
std::vector<BusAnswer> probeBuses(const std::vector<std::string>& addresses,
                                  std::chrono::milliseconds timeout);
BusAnswer probeSessionBus(const std::string& address, std::chrono::milliseconds timeout);

// Where libdbus connects when DBUS_SESSION_BUS_ADDRESS is unset or empty: the socket
// $XDG_RUNTIME_DIR/bus, where the desktop's bus (systemd's user bus) listens, as the address
// "unix:path=...", but only where that is a socket and this user's, as libdbus 1.14 (Debian 12)
// and 1.16 (Debian 13) require. Empty where there is none: libdbus would then autolaunch a bus
// of its own (dbus-launch, on X11), and so would GLib.
std::string userBusAddress();

// Settles, before Qt starts, which buses the game may connect to, within `timeout` in all:
// - the session bus that DBUS_SESSION_BUS_ADDRESS names or, where it names none, the desktop's
//   (userBusAddress): one that takes the connection and says nothing within the time is named in
//   an error message and left out; where the variable names none and the desktop has no bus that
//   answers, the bus is left out without a word, so that neither libdbus nor GLib autolaunches
//   one (a dbus-launch and a dbus-daemon that would outlive the game);
// - the accessibility bus that AT_SPI_BUS_ADDRESS names, if it names one (Qt then asks the session
//   bus for none): a silent one is named in an error message and left out.
// "Left out" points the variable at no bus ("disabled:", an address of no kind D-Bus knows): the
// game goes on without it, and so without screen readers, instead of waiting for it without a
// window. An address that names only autolaunch: is left to libdbus: the user asked for it.
void chooseSessionBus(std::chrono::milliseconds timeout = std::chrono::seconds(2));
