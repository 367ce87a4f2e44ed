#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/child_process.h"

// Raised when no X server can be started on this machine; the tests that
// need one are skipped, with this as the reason.
class NoXServer : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A new, empty folder of its own under TMPDIR (or /tmp) for one test's files.
std::filesystem::path MakeScratchFolder();
// In a scratch folder: a home, and a runtime folder only its owner may enter.
void MakePrivateFolders(const std::filesystem::path& root);
// The environment of a program on a desktop of its own, before the display:
// the home and runtime folder in `root`, a UTF-8 locale, the PATH, and any
// sanitizer settings and font configuration this test runs with.
std::vector<std::string> PrivateEnvironment(const std::filesystem::path& root);

// What a private desktop is made of, where a test wants another.
struct DesktopOptions {
    int depth = 24;   // the X screen's bits a pixel
    bool bus = true;  // a session bus, named in DBUS_SESSION_BUS_ADDRESS
};

// A private desktop for one test: an Xvfb server on a display number it
// chose itself, a D-Bus session bus of its own that starts no services, and a
// scratch folder for the home, the runtime folder and the logs. Everything
// is ended and removed when the session is destroyed.
class DesktopSession {
  public:
    explicit DesktopSession(const DesktopOptions& options = {});
    ~DesktopSession();

    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    const std::string& display() const { return m_display; }
    const std::string& busAddress() const { return m_busAddress; }

    // The whole environment of a program run on this desktop: the display,
    // the bus, a home and runtime folder of its own, a UTF-8 locale, and any
    // sanitizer settings this test runs with.
    std::vector<std::string> environment() const;

    // The runtime folder (XDG_RUNTIME_DIR) and the home of its programs.
    std::filesystem::path runtimeFolder() const { return m_root / "runtime"; }
    std::filesystem::path home() const { return m_root / "home"; }

    // A folder of this session's scratch space (made, with its parents, if
    // need be), removed with the session.
    std::filesystem::path folder(const std::string& name) const;

    // Where a program of this session writes its output.
    std::string logFile(const std::string& name) const;

    // What the X server and the bus wrote, for a failure message.
    std::string logs() const;

  private:
    void startXServer(int depth);
    void startBus();

    std::filesystem::path m_root;
    ChildProcess m_xServer{"Xvfb"};
    ChildProcess m_bus{"dbus-daemon"};
    std::string m_display;
    std::string m_busAddress;
};
