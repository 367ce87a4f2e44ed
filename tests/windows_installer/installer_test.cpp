// The installer as an administrator's tools and a Windows user use it, silently (/S), each test
// on a new Windows 10 machine of wine's: what it installs where (the zip's files), the Start
// menu's entry, the entry of Add/Remove Programs and nothing else; installing again over an
// install; the uninstaller, which leaves nothing of the game behind but a player's own
// pictures; and the Windows versions it refuses.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>

#include "desktop_session.h"
#include "silent_install.h"
#include "windows_shortcut.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ContainsRegex;
using ::testing::HasSubstr;

// The files of a folder and its subfolders, by their paths relative to it.
std::map<std::string, fs::path> FilesIn(const fs::path& folder) {
    std::map<std::string, fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files[entry.path().lexically_relative(folder).string()] = entry.path();
        }
    }
    return files;
}

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string Hex(std::uintmax_t value) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%jx", value);
    return text;
}

// What `file` says of a program: "PE32+ executable (GUI) x86-64, for MS Windows, ...".
std::string FileType(const fs::path& program, const fs::path& scratch) {
    const std::string output = (scratch / "file.txt").string();
    fs::remove(output);
    ChildProcess file("file");
    file.start({"file", "-b", program.string()}, environmentWith({}),
               ChildStreams{ChildStream::appendTo(output), ChildStream::null(), -1});
    file.waitForExit(std::chrono::seconds(60));
    return ReadTextFile(output);
}

class InstallerOnWindows : public ::testing::Test {
  protected:
    void SetUp() override {
        m_root = MakeScratchFolder();
        MakePrivateFolders(m_root);
        // No display: nothing the installer or the uninstaller shows is looked at here.
        m_machine = std::make_unique<WineMachine>(m_root / "windows", PrivateEnvironment(m_root));
    }

    void TearDown() override {
        if (HasFailure() && m_machine) {
            std::cerr << "--- what wine's programs wrote:\n" << m_machine->log();
        }
        m_machine.reset();
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }

    WineMachine& machine() { return *m_machine; }

    // The machine's path of a file of drive C:, as MachineContents names it.
    std::string inContents(const std::string& windowsPath) const {
        return m_machine->unixPath(windowsPath)
            .lexically_relative(m_machine->unixPath("C:\\"))
            .string();
    }

    // The zip's files, unpacked once, by their paths in its folder Turfwrath.
    const std::map<std::string, fs::path>& zipFiles() {
        if (m_zipFiles.empty()) {
            const fs::path folder = m_root / "zip";
            ChildProcess unzip("unzip");
            unzip.start({"unzip", "-q", TURFWRATH_ZIP, "-d", folder.string()}, environmentWith({}),
                        (m_root / "unzip.log").string());
            const std::optional<int> status = unzip.waitForExit(std::chrono::seconds(120));
            EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
                << "unzip " << TURFWRATH_ZIP << ": "
                << ReadTextFile((m_root / "unzip.log").string());
            m_zipFiles = FilesIn(folder / "Turfwrath");
        }
        return m_zipFiles;
    }

    fs::path m_root;
    std::unique_ptr<WineMachine> m_machine;
    std::map<std::string, fs::path> m_zipFiles;
};

TEST_F(InstallerOnWindows, InstallsSilentlyTheZipsFilesAShortcutAndAnUninstallEntry) {
    const MachineContents before = machine().contents();
    ASSERT_TRUE(InstallSilently(machine()));
    const MachineContents after = machine().contents();
    const fs::path folder = machine().unixPath(installed::kFolder);
    const std::map<std::string, fs::path> files = FilesIn(folder);

    {
        SCOPED_TRACE("the installed files");
        // The zip's files, byte for byte, and the uninstaller.
        std::vector<std::string> expected;
        for (const auto& [name, path] : zipFiles()) {
            expected.push_back(name);
            const auto it = files.find(name);
            if (it != files.end()) {
                EXPECT_TRUE(Bytes(it->second) == Bytes(path)) << name << " differs from the zip's";
            }
        }
        expected.push_back("Uninstall.exe");
        std::sort(expected.begin(), expected.end());
        std::vector<std::string> names;
        for (const auto& [name, path] : files) {
            names.push_back(name);
        }
        EXPECT_EQ(names, expected);
        EXPECT_THAT(zipFiles(), ::testing::Contains(::testing::Key("turfwrath.exe")));
        // 64-bit Windows programs without a console window: "PE32+ executable (GUI) x86-64, for
        // MS Windows" in Debian 12's file, "PE32+ executable for MS Windows 5.02 (GUI), x86-64"
        // in Debian 13's.
        for (const std::string& program : {installed::kGame, installed::kUninstaller}) {
            EXPECT_THAT(FileType(machine().unixPath(program), m_root),
                        ContainsRegex("^PE32\\+ executable .*\\(GUI\\),? x86-64"))
                << program;
        }
        // The player's documents are for Notepad: the README for Windows, not the Linux one
        // with its manual page, and every line ending in CR LF.
        for (const char* document : {"README.txt", "LICENSE.txt"}) {
            const std::string text = ReadTextFile(zipFiles().at(document).string());
            EXPECT_EQ(std::count(text.begin(), text.end(), '\n'),
                      std::count(text.begin(), text.end(), '\r'))
                << document;
            EXPECT_THAT(text, HasSubstr("\r\n")) << document;
        }
        const std::string readme = ReadTextFile(zipFiles().at("README.txt").string());
        EXPECT_THAT(readme, HasSubstr("%LOCALAPPDATA%\\Turfwrath\\pictures"));
        EXPECT_THAT(readme, ::testing::Not(HasSubstr("man 6")));
    }

    {
        SCOPED_TRACE("the Start menu");
        const WindowsShortcut shortcut =
            ReadWindowsShortcut(machine().unixPath(installed::kShortcut));
        EXPECT_EQ(shortcut.target, installed::kGame);
        EXPECT_EQ(shortcut.arguments, "");
        EXPECT_EQ(shortcut.workingFolder, installed::kFolder);
        // The game's own icon: the first of its resources.
        EXPECT_EQ(shortcut.iconFile, installed::kGame);
        EXPECT_EQ(shortcut.iconIndex, 0);
        EXPECT_EQ(shortcut.comment, TURFWRATH_SUMMARY);
    }

    {
        SCOPED_TRACE("Add/Remove Programs");
        std::uintmax_t bytes = 0;
        for (const auto& [name, path] : files) {
            bytes += fs::file_size(path);
        }
        const std::string uninstaller = "\"" + installed::kUninstaller + "\"";
        const RegistryKey expected{
            {"DisplayName", {"REG_SZ", "Turfwrath"}},
            {"DisplayVersion", {"REG_SZ", TURFWRATH_VERSION}},
            {"Publisher", {"REG_SZ", "The Turfwrath team"}},
            {"DisplayIcon", {"REG_SZ", installed::kGame + ",0"}},
            {"InstallLocation", {"REG_SZ", installed::kFolder}},
            {"URLInfoAbout", {"REG_SZ", TURFWRATH_HOMEPAGE}},
            {"UninstallString", {"REG_SZ", uninstaller}},
            {"QuietUninstallString", {"REG_SZ", uninstaller + " /S"}},
            {"NoModify", {"REG_DWORD", "0x1"}},
            {"NoRepair", {"REG_DWORD", "0x1"}},
            // In KiB, of the installed files.
            {"EstimatedSize", {"REG_DWORD", Hex(bytes / 1024)}},
        };
        EXPECT_EQ(machine().readKey(installed::kUninstallKey), expected);
    }

    {
        SCOPED_TRACE("nothing else");
        const std::string folderEntry = inContents(installed::kFolder);
        for (const std::string& file : Added(before.files, after.files)) {
            EXPECT_TRUE(file == folderEntry || file.starts_with(folderEntry + "/") ||
                        file == inContents(installed::kShortcut))
                << "the installer left " << file;
        }
        const std::string key = installed::kUninstallKey;
        for (const std::string& entry : Added(before.registry, after.registry)) {
            EXPECT_TRUE(entry == key || entry.starts_with(key + " "))
                << "the installer wrote " << entry;
        }
        // Wine keeps a key without values in its file only while it has no subkey: the
        // Uninstall key's own line goes.
        for (const std::string& entry : Added(after.registry, before.registry)) {
            EXPECT_TRUE(key.starts_with(entry + "\\")) << "the installer took away " << entry;
        }
        EXPECT_TRUE(Added(after.files, before.files).empty()) << DescribeChanges(before, after);
    }
}

TEST_F(InstallerOnWindows, InstallingAgainOverAnInstallGivesTheSameInstall) {
    ASSERT_TRUE(InstallSilently(machine()));
    const MachineContents first = machine().contents();
    // The install is found through its uninstall entry and uninstalled before the new one.
    ASSERT_TRUE(InstallSilently(machine()));
    EXPECT_EQ(DescribeChanges(first, machine().contents()), "");
}

TEST_F(InstallerOnWindows, SilentUninstallLeavesNothingButThePlayersOwnPictures) {
    const MachineContents fresh = machine().contents();
    ASSERT_TRUE(InstallSilently(machine()));

    // A picture of the player's own, in the folder where the game looks first
    // (docs/pictures.md): the player's, which an uninstall leaves alone.
    const MachineContents installed = machine().contents();
    const std::string pictures =
        machine().windowsVariable("LOCALAPPDATA") + "\\Turfwrath\\pictures";
    fs::create_directories(machine().unixPath(pictures));
    fs::copy_file(zipFiles().at("title.bmp"), machine().unixPath(pictures + "\\title.bmp"));
    MachineContents expected = fresh;
    for (const std::string& file : Added(installed.files, machine().contents().files)) {
        expected.files.insert(file);
    }

    // As Windows' Settings and an administrator's tools do: the uninstall entry's command.
    const std::optional<RegistryKey> key = machine().readKey(installed::kUninstallKey);
    ASSERT_TRUE(key && key->count("QuietUninstallString")) << "no uninstall entry";
    const std::string command = key->at("QuietUninstallString").data;
    const std::size_t closingQuote = command.find('"', 1);
    ASSERT_TRUE(command.starts_with("\"") && closingQuote != std::string::npos) << command;
    ASSERT_EQ(command.substr(closingQuote + 1), " /S");
    EXPECT_EQ(machine().run({command.substr(1, closingQuote - 1), "/S"}), 0);
    // The uninstaller runs on as a copy of itself; the machine settles once it has ended.
    const MachineContents uninstalled = machine().contents();

    EXPECT_FALSE(fs::exists(machine().unixPath(installed::kFolder)));
    EXPECT_FALSE(fs::exists(machine().unixPath(installed::kShortcut)));
    EXPECT_FALSE(machine().readKey(installed::kUninstallKey));
    EXPECT_TRUE(fs::exists(machine().unixPath(pictures + "\\title.bmp")))
        << "the uninstaller took the player's own picture";
    // Until Windows starts again, the copy of the uninstaller that did the work stays in the
    // temporary folder, named for deletion at the restart.
    const std::string temporary = inContents(machine().windowsVariable("TEMP")) + "/~nsu";
    for (const std::string& file : Added(expected.files, uninstalled.files)) {
        EXPECT_TRUE(file.starts_with(temporary)) << "the uninstaller left " << file;
    }
    for (const std::string& entry : Added(expected.registry, uninstalled.registry)) {
        EXPECT_THAT(entry, HasSubstr("\"PendingFileRenameOperations\"="))
            << "the uninstaller left " << entry;
    }
    machine().restart();
    EXPECT_EQ(DescribeChanges(expected, machine().contents()), "")
        << "what the uninstall left after a restart";
}

TEST_F(InstallerOnWindows, RefusesWindowsBefore10AndChangesNothing) {
    // Qt 6 runs on Windows 10 and later; the refusal is status 2, as for NSIS's own errors.
    for (const char* version : {"win7", "win81"}) {
        SCOPED_TRACE(version);
        machine().claimWindowsVersion(version);
        const MachineContents before = machine().contents();
        EXPECT_EQ(machine().run({TURFWRATH_SETUP, "/S"}), 2);
        EXPECT_EQ(DescribeChanges(before, machine().contents()), "");
    }
}

}  // namespace
