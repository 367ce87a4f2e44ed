#pragma once

#include <chrono>
#include <string>

// Whether a D-Bus session bus answers at all, asked before Qt connects to it: Qt's
// accessibility bridge connects while the window is built and waits without end for a bus
// that takes the connection and never answers, so the window would never show.
enum class BusAnswer {
    Answers,      // a bus answered the opening of the handshake
    Silent,       // a bus took the connection and said nothing in time
    Unreachable,  // nothing takes the connection: D-Bus itself gives up at once
    NotAsked,     // no address, or only kinds of address this probe does not open (tcp, ...)
};

// Opens the entries of `address` in turn, as D-Bus does, up to the first that takes the
// connection (DBUS_SESSION_BUS_ADDRESS: entries separated by ';', each "unix:path=..." or
// "unix:abstract=...", values escaped with %xx), starts the handshake there as D-Bus does (a
// NUL byte, then AUTH EXTERNAL with the user's id) and waits for the bus's first byte, all
// within `timeout`. An entry of another kind before it leaves the question open.
BusAnswer probeSessionBus(const std::string& address, std::chrono::milliseconds timeout);
