// The picture folders on Linux (picture_folders_xdg.h): the executable's, the XDG data
// folders, the install's.
#include "qt/picture_folders_xdg.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "qt/build_config.h"

namespace {

bool isAbsolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

// An environment variable's bytes; empty where it is unset.
std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The XDG data folders, in their order of precedence.
std::vector<std::string> dataFolders() {
    std::vector<std::string> folders;
    if (const std::string dataHome = variable("XDG_DATA_HOME"); isAbsolute(dataHome)) {
        folders.push_back(dataHome);
    } else if (const std::string home = variable("HOME"); isAbsolute(home)) {
        folders.push_back(home + "/.local/share");
    }
    const std::string dataDirs = variable("XDG_DATA_DIRS");
    if (dataDirs.empty()) {
        folders.insert(folders.end(), {"/usr/local/share", "/usr/share"});
    }
    for (std::size_t start = 0; start < dataDirs.size();) {
        const std::size_t end = std::min(dataDirs.find(':', start), dataDirs.size());
        if (std::string folder = dataDirs.substr(start, end - start); isAbsolute(folder)) {
            folders.push_back(std::move(folder));
        }
        start = end + 1;
    }
    return folders;
}

// `path` without "." and "..", repeated separators or a trailing one, worked out from the
// name alone as QDir::cleanPath does.
std::string cleanFolder(const std::string& path) {
    const bool absolute = isAbsolute(path);
    std::vector<std::string_view> parts;
    const std::string_view whole(path);
    for (std::size_t start = 0; start < whole.size();) {
        const std::size_t end = std::min(whole.find('/', start), whole.size());
        const std::string_view part = whole.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".") {
            continue;
        }
        if (part == ".." && !parts.empty() && parts.back() != "..") {
            parts.pop_back();
        } else if (part != ".." || !absolute) {
            parts.push_back(part);
        }
    }
    std::string clean = absolute ? "/" : "";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        clean.append(i == 0 ? "" : "/").append(parts[i]);
    }
    return clean.empty() ? "." : clean;
}

}  // namespace

PictureFolders pictureFolders(const std::string& executableFolder,
                              const std::string& installedFolder) {
    std::vector<std::string> candidates;
    if (!executableFolder.empty()) {
        candidates.push_back(executableFolder);
    }
    for (const std::string& data : dataFolders()) {
        candidates.push_back(data + "/turfwrath/pictures");
    }
    if (!executableFolder.empty()) {
        candidates.push_back(isAbsolute(installedFolder)
                                 ? installedFolder
                                 : executableFolder + "/" + installedFolder);
    }

    for (std::string& candidate : candidates) {
        candidate = cleanFolder(candidate);
    }
    return keepFirstOfEach(candidates);
}

PictureFolders pictureFolders(const std::string& executableFolder) {
    return pictureFolders(executableFolder, kInstalledPicturesFromExecutable);
}
