#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "wine_machine.h"

// Where the installer puts the game on Windows (packaging/windows/turfwrath.nsi), written out
// here on its own, so that a wrong place in the installer shows.
namespace installed {

inline const std::string kFolder = "C:\\Program Files\\Turfwrath";
inline const std::string kGame = kFolder + "\\turfwrath.exe";
inline const std::string kUninstaller = kFolder + "\\Uninstall.exe";
inline const std::string kShortcut =
    "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Turfwrath.lnk";
inline const std::string kUninstallKey =
    "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Turfwrath";

}  // namespace installed

// Runs the installer silently, as an administrator's tools do (Setup.exe /S), and waits until
// it and whatever it started have ended.
inline ::testing::AssertionResult InstallSilently(WineMachine& machine) {
    const std::optional<int> status = machine.run({TURFWRATH_SETUP, "/S"});
    if (status != 0) {
        return ::testing::AssertionFailure()
               << TURFWRATH_SETUP << " /S "
               << (status ? "ended with status " + std::to_string(*status) : "did not end") << ":\n"
               << machine.log();
    }
    if (!machine.settle()) {
        return ::testing::AssertionFailure() << "what the installer started did not end";
    }
    return ::testing::AssertionSuccess();
}
