#include "wine_machine.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace {

// Debian's wine64 package puts wine64 in /usr/lib/wine; the wine package adds wine to PATH
// (as scripts/run-under-wine looks for it).
std::string FindWine() {
    std::vector<std::string> candidates{"/usr/lib/wine/wine64"};
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        candidates.push_back(dir + "/wine64");
        candidates.push_back(dir + "/wine");
    }
    for (const std::string& candidate : candidates) {
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    throw std::runtime_error("wine64 is not installed (scripts/install-deps --windows)");
}

std::string FindWineserver(const std::string& wine) {
    const std::string beside = std::filesystem::path(wine).parent_path() / "wineserver";
    if (::access(beside.c_str(), X_OK) == 0) {
        return beside;
    }
    for (const char* dir : {"/usr/bin", "/usr/lib/wine"}) {
        const std::string candidate = std::string(dir) + "/wineserver";
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    throw std::runtime_error("wineserver is not installed (scripts/install-deps --windows)");
}

std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        text += (text.empty() ? "" : " ") + word;
    }
    return text;
}

std::string WithoutLineEnd(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    return text;
}

// The entries of one of wine's registry files (system.reg, HKLM; user.reg, HKCU), each key
// and each value of it, as in MachineContents. A value's data may go on over several lines,
// each but the last ending in a backslash.
void ReadRegistryFile(const std::filesystem::path& file, const std::string& root,
                      std::set<std::string>& entries) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    std::string key;
    std::string line;
    std::string pending;
    while (std::getline(in, line)) {
        if (!pending.empty() || (!line.empty() && line.back() == '\\')) {
            pending += line;
            if (!pending.empty() && pending.back() == '\\') {
                pending.pop_back();
                continue;
            }
            line = std::exchange(pending, {});
        }
        if (line.empty() || line.starts_with(";;") || line.starts_with("WINE REGISTRY")) {
            continue;
        }
        if (line.front() == '[') {
            // "[Software\\\\Wine] 1799111812": the key, its backslashes doubled, and the time it
            // last changed.
            key = root + "\\";
            const std::string name = line.substr(1, line.rfind(']') - 1);
            for (std::size_t at = 0; at < name.size(); ++at) {
                key += name[at];
                if (name[at] == '\\' && at + 1 < name.size() && name[at + 1] == '\\') {
                    ++at;
                }
            }
            entries.insert(key);
            continue;
        }
        // "#time=..." is when the key last changed; "#arch=win64" heads the file.
        if (line.starts_with("#time=") || key.empty()) {
            continue;
        }
        // Wine's device manager stamps each device's driver date anew whenever it starts.
        if (line.starts_with("\"DriverDateData\"=")) {
            continue;
        }
        entries.insert(key + " " + line);
    }
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const RegistryValue& value) {
    return out << value.type << " " << value.data;
}

std::vector<std::string> Added(const std::set<std::string>& before,
                               const std::set<std::string>& after) {
    std::vector<std::string> added;
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                        std::back_inserter(added));
    return added;
}

std::string DescribeChanges(const MachineContents& before, const MachineContents& after) {
    std::string text;
    const auto describe = [&text](const char* what, const std::vector<std::string>& entries) {
        for (const std::string& entry : entries) {
            text += std::string(what) + entry + "\n";
        }
    };
    describe("  file added: ", Added(before.files, after.files));
    describe("  file gone: ", Added(after.files, before.files));
    describe("  registry added: ", Added(before.registry, after.registry));
    describe("  registry gone: ", Added(after.registry, before.registry));
    return text;
}

WineMachine::WineMachine(std::filesystem::path folder, std::vector<std::string> environment)
    : m_folder(std::move(folder)),
      m_prefix(m_folder / "prefix"),
      m_environment(std::move(environment)),
      m_wine(FindWine()),
      m_wineserver(FindWineserver(m_wine)) {
    std::filesystem::create_directories(m_folder / "runs");
    boot();
}

WineMachine::~WineMachine() {
    runServerCommand("--kill", std::chrono::seconds(30));
    runServerCommand("--wait", std::chrono::seconds(30));
}

std::vector<std::string> WineMachine::wineEnvironment() const {
    std::vector<std::string> environment = m_environment;
    environment.push_back("WINEPREFIX=" + m_prefix.string());
    // Of wine's own messages only the DLLs a program did not find, as in run-under-wine.
    environment.push_back("WINEDEBUG=-all,err+module");
    // No Mono and no Gecko, which wine would offer to download, and no winemenubuilder,
    // which would put the Start menu's entries into this machine's menus.
    environment.push_back("WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=");
    return environment;
}

void WineMachine::boot() {
    const std::optional<int> status = run({"wineboot", "--init"}, nullptr, kBootBound);
    if (!settle(kBootBound) || !std::filesystem::exists(m_prefix / "system.reg")) {
        throw std::runtime_error("wineboot could not make a wine prefix in " + m_prefix.string() +
                                 " (" + (status ? "status " + std::to_string(*status) : "no end") +
                                 "):\n" + log());
    }
    claimWindowsVersion("win10");
}

std::optional<int> WineMachine::run(const std::vector<std::string>& commandLine,
                                    std::string* output, std::chrono::milliseconds bound) {
    m_commands.push_back(Joined(commandLine));
    const std::filesystem::path files = m_folder / "runs" / std::to_string(m_commands.size());
    std::vector<std::string> argv{m_wine};
    argv.insert(argv.end(), commandLine.begin(), commandLine.end());
    ChildProcess program(commandLine.front());
    program.start(argv, wineEnvironment(),
                  ChildStreams{ChildStream::appendTo(files.string() + ".out"),
                               ChildStream::appendTo(files.string() + ".err"), -1});
    std::optional<int> status = program.waitForExit(bound);
    if (!status) {
        program.stop();
    }
    if (output != nullptr) {
        *output = ReadTextFile(files.string() + ".out");
    }
    if (!status || !WIFEXITED(*status)) {
        return std::nullopt;
    }
    return WEXITSTATUS(*status);
}

void WineMachine::start(ChildProcess& process, const std::vector<std::string>& commandLine,
                        const std::string& logFile) {
    std::vector<std::string> argv{m_wine};
    argv.insert(argv.end(), commandLine.begin(), commandLine.end());
    process.start(argv, wineEnvironment(), logFile);
}

bool WineMachine::runServerCommand(const std::string& option, std::chrono::milliseconds bound) {
    ChildProcess server("wineserver " + option);
    server.start({m_wineserver, option}, wineEnvironment(), ChildStreams{});
    if (server.waitForExit(bound)) {
        return true;
    }
    server.stop();
    return false;
}

bool WineMachine::settle(std::chrono::milliseconds bound) {
    // The server ends a few seconds after the last program of the prefix, and writes the
    // registry then.
    return runServerCommand("--wait", bound);
}

void WineMachine::restart() {
    run({"wineboot", "--restart"}, nullptr, kBootBound);
    settle(kBootBound);
}

void WineMachine::claimWindowsVersion(const std::string& version) {
    const std::optional<int> status = run({"winecfg", "/v", version});
    if (status != 0) {
        throw std::runtime_error("winecfg could not make the wine prefix " + version + ":\n" +
                                 log());
    }
}

std::filesystem::path WineMachine::unixPath(std::string_view windowsPath) const {
    if (windowsPath.size() < 3 || (windowsPath[0] != 'C' && windowsPath[0] != 'c') ||
        windowsPath.substr(1, 2) != ":\\") {
        throw std::invalid_argument("not a path of drive C: " + std::string(windowsPath));
    }
    std::string relative(windowsPath.substr(3));
    std::replace(relative.begin(), relative.end(), '\\', '/');
    return m_prefix / "drive_c" / relative;
}

std::string WineMachine::windowsVariable(const std::string& name) {
    std::string output;
    if (run({"cmd", "/c", "echo %" + name + "%"}, &output) != 0) {
        throw std::runtime_error("cmd could not tell %" + name + "%:\n" + log());
    }
    return WithoutLineEnd(output);
}

std::optional<RegistryKey> WineMachine::readKey(const std::string& key) {
    std::string output;
    if (run({"reg", "query", key}, &output) != 0) {
        return std::nullopt;
    }
    // "    NAME    REG_SZ    DATA", a value a line; the key's name and its subkeys' names
    // stand at the start of a line.
    RegistryKey values;
    std::istringstream lines(output);
    std::string line;
    const std::string gap = "    ";
    while (std::getline(lines, line)) {
        line = WithoutLineEnd(line);
        if (!line.starts_with(gap)) {
            continue;
        }
        const std::size_t typeAt = line.find(gap + "REG_", gap.size());
        if (typeAt == std::string::npos) {
            continue;
        }
        const std::string name = line.substr(gap.size(), typeAt - gap.size());
        const std::size_t dataAt = line.find(gap, typeAt + gap.size());
        RegistryValue value;
        value.type = line.substr(typeAt + gap.size(), dataAt == std::string::npos
                                                          ? std::string::npos
                                                          : dataAt - typeAt - gap.size());
        if (dataAt != std::string::npos) {
            value.data = line.substr(dataAt + gap.size());
        }
        values[name] = value;
    }
    return values;
}

MachineContents WineMachine::contents() {
    if (!settle()) {
        throw std::runtime_error("the programs of the wine prefix " + m_prefix.string() +
                                 " did not end:\n" + log());
    }
    MachineContents contents;
    const std::filesystem::path drive = m_prefix / "drive_c";
    for (auto it = std::filesystem::recursive_directory_iterator(drive);
         it != std::filesystem::recursive_directory_iterator(); ++it) {
        contents.files.insert(it->path().lexically_relative(drive).string());
    }
    ReadRegistryFile(m_prefix / "system.reg", "HKLM", contents.registry);
    ReadRegistryFile(m_prefix / "user.reg", "HKCU", contents.registry);
    return contents;
}

std::string WineMachine::log() const {
    std::string text;
    for (std::size_t run = 0; run < m_commands.size(); ++run) {
        const std::string errors =
            ReadTextFile((m_folder / "runs" / (std::to_string(run + 1) + ".err")).string());
        if (!errors.empty()) {
            text += "--- " + m_commands[run] + ":\n" + errors;
        }
    }
    return text;
}
