#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// A desktop look the game is played under: Qt's own, or GNOME's (Qt's GTK3
// platform theme, which Debian's Qt picks by itself on GNOME). The looks
// differ in the font, the colours and in which keys press a button.
struct Look {
    std::string name;                      // for test names: "QtOwn", "Gtk3"
    std::vector<std::string> environment;  // what the game's environment adds

    // Why this look cannot be played here (its platform theme is not
    // installed), or nothing.
    std::optional<std::string> unavailable() const;
};

// Test names and messages name a look by its name.
inline void PrintTo(const Look& look, std::ostream* out) {
    *out << look.name;
}

// Where Qt looks for a plugin of a kind ("platforms", "platformthemes").
std::filesystem::path QtPluginFile(const std::string& kind, const std::string& file);

Look QtOwnLook();
Look Gtk3Look();
// Every look, for a test played under each.
std::vector<Look> AllLooks();
// The look of this name, or nothing.
std::optional<Look> LookNamed(const std::string& name);
