#include "qt/picture_folders.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <unordered_set>

#include "qt/build_config.h"

namespace {

// A line names this many folders at most, then how many more were searched: with thousands of
// XDG data folders it would otherwise run to hundreds of thousands of characters.
constexpr std::size_t kFoldersNamed = 5;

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

// 9995 is "9,995".
std::string withThousands(std::size_t count) {
    std::string digits = std::to_string(count);
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), 1, ',');
    }
    return digits;
}

[[noreturn]] void notFound(const PictureFolders& folders, const std::string& fileName) {
    if (folders.empty()) {
        throw PictureLoadError(plainPictureName(fileName), "not found: no folder to look in");
    }
    std::string searched = "not found in ";
    const std::size_t named = std::min(folders.size(), kFoldersNamed);
    for (std::size_t i = 0; i < named; ++i) {
        searched.append(i == 0 ? "'" : ", '").append(folders[i]).append("'");
    }
    if (const std::size_t more = folders.size() - named; more > 0) {
        searched += " and " + withThousands(more) + (more == 1 ? " more folder" : " more folders");
    }
    throw PictureLoadError(plainPictureName(fileName), searched);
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

    PictureFolders folders;
    std::unordered_set<std::string> seen;
    for (const std::string& candidate : candidates) {
        std::string folder = cleanFolder(candidate);
        if (seen.insert(folder).second) {
            folders.push_back(std::move(folder));
        }
    }
    return folders;
}

PictureFolders pictureFolders(const std::string& executableFolder) {
    return pictureFolders(executableFolder, kInstalledPicturesFromExecutable);
}

PictureFile PictureSearch::open(const std::string& fileName) const {
    for (const std::string& folder : m_folders) {
        if (std::optional<PictureFile> file =
                PictureFile::open(encodedPicturePath(folder, fileName))) {
            return *std::move(file);
        }
    }
    notFound(m_folders, fileName);
}
