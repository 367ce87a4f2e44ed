#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "support/child_process.h"

// Generous bounds for wine on a loaded two-core machine: a new prefix's first boot takes ten
// seconds or so there, a program a second or two.
inline constexpr auto kBootBound = std::chrono::seconds(180);
inline constexpr auto kProgramBound = std::chrono::seconds(120);

// One value of a registry key, as `reg query` shows it: its type (REG_SZ, REG_DWORD, ...) and
// its data (a DWORD as 0x1).
struct RegistryValue {
    std::string type;
    std::string data;

    bool operator==(const RegistryValue&) const = default;
};
using RegistryKey = std::map<std::string, RegistryValue>;
// For a failure message: "REG_SZ Turfwrath".
std::ostream& operator<<(std::ostream& out, const RegistryValue& value);

// What a wine prefix holds: every file and folder of drive C:, by its path below drive_c, and
// every key and value of its registry, one entry each ("[KEY]", "[KEY] \"NAME\"=DATA"), as wine
// keeps them in system.reg and user.reg, without the times wine stamps on them.
struct MachineContents {
    std::set<std::string> files;
    std::set<std::string> registry;
};

// What `after` holds that `before` does not, and the reverse, a line each; "" when the same.
std::string DescribeChanges(const MachineContents& before, const MachineContents& after);
// The entries `after` holds that `before` does not.
std::vector<std::string> Added(const std::set<std::string>& before,
                               const std::set<std::string>& after);

// A Windows machine of wine's, new for one test: a wine prefix of its own in a folder, booted
// and claiming to be Windows 10. Its programs run with the environment given and nothing of
// this machine's wine settings: with a DISPLAY in it their windows show on that X server,
// without one on none. Every program of the machine is ended, and its server, when the object
// goes; the folder stays, for the caller to remove.
class WineMachine {
  public:
    WineMachine(std::filesystem::path folder, std::vector<std::string> environment);
    ~WineMachine();

    WineMachine(const WineMachine&) = delete;
    WineMachine& operator=(const WineMachine&) = delete;

    // Runs a program (a Windows path or a program of wine's, such as reg) with its arguments
    // to its end, as from a console with its output redirected to a file: its exit status, or
    // nothing when it did not end within the bound. What it wrote goes into `output`.
    std::optional<int> run(const std::vector<std::string>& commandLine,
                           std::string* output = nullptr,
                           std::chrono::milliseconds bound = kProgramBound);
    // Starts a program and leaves it running, its output and errors appended to `logFile`.
    void start(ChildProcess& process, const std::vector<std::string>& commandLine,
               const std::string& logFile);
    // Waits until every program of the machine has ended and wine has written the registry
    // to its files, which it does when its server ends: false if not within the bound.
    bool settle(std::chrono::milliseconds bound = kProgramBound);
    // What Windows does when it starts again: the files named for deletion at the restart
    // are deleted, among other things (wineboot --restart).
    void restart();
    // The version of Windows the machine claims to be, by winecfg's name: win7, win10.
    void claimWindowsVersion(const std::string& version);

    // The machine's own name for a file of drive C:, C:\Program Files\..., on this machine.
    std::filesystem::path unixPath(std::string_view windowsPath) const;
    // An environment variable as Windows programs see it (LOCALAPPDATA, TEMP).
    std::string windowsVariable(const std::string& name);
    // A registry key's values (`reg query KEY`), nothing when there is no such key.
    std::optional<RegistryKey> readKey(const std::string& key);
    // What the machine holds now, once it has settled.
    MachineContents contents();

    // What its programs wrote, for a failure message.
    std::string log() const;

  private:
    std::vector<std::string> wineEnvironment() const;
    // Runs one of wine's own commands (wineserver --wait, --kill) to its end.
    bool runServerCommand(const std::string& option, std::chrono::milliseconds bound);
    void boot();

    std::filesystem::path m_folder;
    std::filesystem::path m_prefix;
    std::vector<std::string> m_environment;
    std::string m_wine;
    std::string m_wineserver;
    // Each program run, for the log: its command line; its files are runs/N.out and .err.
    std::vector<std::string> m_commands;
};
