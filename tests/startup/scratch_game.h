#pragma once

// A copy of the built game in a scratch folder, on Qt's offscreen platform, with an environment
// of its own: no picture but those a test puts in, no folder of the machine searched. Names are
// bytes throughout (std::filesystem keeps them so on Linux).

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/child_process.h"

class ScratchGame : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(scratch.isValid());
        ASSERT_TRUE(makeFolder(at("runtime")));
        ::chmod(at("runtime").c_str(), 0700);  // Qt warns about any other mode
    }

    // A path in the scratch folder.
    std::string at(const std::string& relative) const {
        return scratch.path().toStdString() + "/" + relative;
    }

    static bool makeFolder(const std::string& path) {
        std::error_code error;
        std::filesystem::create_directories(path, error);
        return !error;
    }

    // Puts a copy of the built game into `folder` and gives its path.
    static std::string copyGameTo(const std::string& folder) {
        EXPECT_TRUE(makeFolder(folder)) << folder;
        const std::string program = folder + "/turfwrath";
        std::error_code error;
        std::filesystem::copy_file(TURFWRATH_EXECUTABLE, program, error);
        EXPECT_FALSE(error) << error.message();
        return program;
    }

    static void writeFile(const std::string& path, const std::string& bytes) {
        std::ofstream file(path, std::ios::binary);
        file << bytes;
        file.close();
        ASSERT_TRUE(file.good()) << path;
    }

    // The game's environment: the offscreen platform, the scratch folder's home, data folders
    // and runtime folder, the locale, each changed or taken out (an empty value) as asked.
    std::vector<std::string> environment(
        const std::map<std::string, std::string>& changes = {}) const {
        std::map<std::string, std::string> env = {
            {"QT_QPA_PLATFORM", "offscreen"},
            {"XDG_RUNTIME_DIR", at("runtime")},
            {"HOME", at("home")},
            {"XDG_DATA_HOME", at("data")},
            {"XDG_DATA_DIRS", at("system")},
            {"LC_ALL", "C.UTF-8"},
        };
        for (const auto& [name, value] : changes) {
            if (value.empty()) {
                env.erase(name);
            } else {
                env[name] = value;
            }
        }
        std::vector<std::string> result;
        for (const auto& [name, value] : env) {
            result.push_back(name + "=" + value);
        }
        return result;
    }

    // The next line the game writes on its piped stderr that begins with "turfwrath: ": the lines
    // Qt writes on its own (warnings of the platform plugin, of the locale) are passed over.
    static std::optional<std::string> nextGameLine(ChildProcess& game,
                                                   std::chrono::milliseconds bound) {
        const auto deadline = std::chrono::steady_clock::now() + bound;
        while (std::optional<std::string> line = game.nextLine(
                   ChildOutput::Errors, std::chrono::duration_cast<std::chrono::milliseconds>(
                                            deadline - std::chrono::steady_clock::now()))) {
            if (line->rfind("turfwrath: ", 0) == 0) {
                return line;
            }
        }
        return std::nullopt;
    }

    QTemporaryDir scratch;
};
