#include "looks.h"

#include <QLibraryInfo>
#include <filesystem>

std::filesystem::path QtPluginFile(const std::string& kind, const std::string& file) {
    return std::filesystem::path(QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString()) /
           kind / file;
}

// A look whose plugin is missing would quietly fall back on Qt's own.
std::optional<std::string> Look::unavailable() const {
    if (name == "Gtk3" && !std::filesystem::exists(QtPluginFile("platformthemes", "libqgtk3.so"))) {
        return "Qt's GTK3 platform theme is not installed (" +
               QtPluginFile("platformthemes", "libqgtk3.so").string() +
               "; the package qt6-gtk-platformtheme, which scripts/install-deps installs)";
    }
    return std::nullopt;
}

// No platform theme named, and no desktop to pick one by: Qt's generic one.
Look QtOwnLook() {
    return {"QtOwn", {}};
}

Look Gtk3Look() {
    return {"Gtk3", {"QT_QPA_PLATFORMTHEME=gtk3"}};
}

std::vector<Look> AllLooks() {
    return {QtOwnLook(), Gtk3Look()};
}

std::optional<Look> LookNamed(const std::string& name) {
    for (const Look& look : AllLooks()) {
        if (look.name == name) {
            return look;
        }
    }
    return std::nullopt;
}
