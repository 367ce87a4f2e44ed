#include "qt/picture_folders.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

namespace {

// A line names this many folders at most, then how many more were searched: with thousands of
// XDG data folders it would otherwise run to hundreds of thousands of characters.
constexpr std::size_t kFoldersNamed = 5;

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

PictureFolders keepFirstOfEach(const std::vector<std::string>& candidates) {
    PictureFolders folders;
    std::unordered_set<std::string> seen;
    for (const std::string& folder : candidates) {
        if (seen.insert(folder).second) {
            folders.push_back(folder);
        }
    }
    return folders;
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
