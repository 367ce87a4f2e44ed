#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/child_process.h"

// Raised when no Wayland compositor can be started on this machine; the
// tests that need one are skipped, with this as the reason.
class NoCompositor : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A private Wayland desktop for one test: weston on its headless backend
// (nothing is drawn, no device is needed) with one output at a given scale,
// in a runtime folder of its own. Weston logs every client's protocol
// messages, with the time, so that a test can watch what a program asks of
// the compositor from outside it. Ended and removed when destroyed.
class WaylandSession {
  public:
    explicit WaylandSession(int outputScale);
    ~WaylandSession();

    WaylandSession(const WaylandSession&) = delete;
    WaylandSession& operator=(const WaylandSession&) = delete;

    // The environment of a program on this desktop, WAYLAND_DISPLAY included.
    std::vector<std::string> environment() const;

    std::string logFile(const std::string& name) const;
    // Weston's log: its own lines and the protocol of every client.
    std::string compositorLog() const;

  private:
    std::filesystem::path m_root;
    ChildProcess m_weston{"weston"};
};
