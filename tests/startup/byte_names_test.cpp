// Folder names are bytes: a folder named with a byte that is not UTF-8 ("caf\xe9", as older
// systems and copied media still have) is searched under its own name, whatever the locale, and
// named in the error messages with that byte escaped.
#include <algorithm>
#include <filesystem>
#include <ostream>

#include "scratch_game.h"

namespace {

constexpr std::chrono::seconds kBound(60);  // each wait here ends within a second or two

// Where the folder with the odd name is.
struct Place {
    const char* what;
    const char* game;    // the folder of the game's copy
    const char* folder;  // where the picture is, relative to the scratch folder
    // The environment's changes: folders relative to the scratch folder, separated by ':'
    // ("" takes the variable out). The folder "system" holds the installed copy of the picture.
    std::map<std::string, std::string> changes;
};

const Place kPlaces[] = {
    {"the executable's folder", "caf\xe9", "caf\xe9", {}},
    {"XDG_DATA_HOME",
     "bin",
     "donn\xe9"
     "es/turfwrath/pictures",
     {{"XDG_DATA_HOME",
       "donn\xe9"
       "es"}}},
    {"HOME, for the default data folder",
     "bin",
     "h\xe9/.local/share/turfwrath/pictures",
     {{"HOME", "h\xe9"}, {"XDG_DATA_HOME", ""}}},
    {"XDG_DATA_DIRS",
     "bin",
     "syst\xe8me/turfwrath/pictures",
     {{"XDG_DATA_DIRS", "syst\xe8me:system"}}},
};

struct Run {
    const char* locale;
    const Place* place;
};

void PrintTo(const Run& run, std::ostream* out) {
    *out << run.place->what << " under LC_ALL=" << run.locale;
}

// The bytes of this test's names that are not UTF-8, as the game's error messages show them.
std::string shown(const std::string& bytes) {
    std::string text;
    for (const char c : bytes) {
        if (c == '\xe9') {
            text += "\\xe9";
        } else if (c == '\xe8') {
            text += "\\xe8";
        } else {
            text += c;
        }
    }
    return text;
}

class ByteNamesTest : public ScratchGame, public testing::WithParamInterface<Run> {};

// The picture in the oddly named folder is a broken one, so the game says which file it read;
// a good copy in a later folder, which the game must not show instead without a word.
TEST_P(ByteNamesTest, FolderWithANameThatIsNotUtf8IsSearchedAndNamed) {
    const Place& place = *GetParam().place;
    const std::string folder = at(place.folder);
    ASSERT_TRUE(makeFolder(folder));
    writeFile(folder + "/title 01.bmp", "GIF89a");
    ASSERT_TRUE(makeFolder(at("system/turfwrath/pictures")));
    std::filesystem::copy_file(
        std::filesystem::path(TURFWRATH_EXECUTABLE).parent_path() / "title 01.bmp",
        at("system/turfwrath/pictures/title 01.bmp"));

    std::map<std::string, std::string> changes = {{"LC_ALL", GetParam().locale}};
    for (const auto& [name, value] : place.changes) {
        std::string folders;
        for (std::size_t start = 0; start < value.size();) {
            const std::size_t end = std::min(value.find(':', start), value.size());
            folders += (folders.empty() ? "" : ":") + at(value.substr(start, end - start));
            start = end + 1;
        }
        changes[name] = folders;
    }
    ChildProcess game("turfwrath");
    game.start({copyGameTo(at(place.game))}, environment(changes),
               ChildStreams{ChildStream::null(), ChildStream::pipe()});

    EXPECT_EQ(nextGameLine(game, kBound).value_or("(no line; " + game.describeEnd() + ")"),
              "turfwrath: cannot load picture '" + shown(folder) +
                  "/title 01.bmp': neither a BMP nor a PNG file");
    // The next picture is nowhere: the folder is among those searched, named the same way.
    const std::string next = nextGameLine(game, kBound).value_or("");
    EXPECT_EQ(next.rfind("turfwrath: cannot load picture 'title 02.bmp': not found in '", 0), 0u)
        << next;
    EXPECT_NE(next.find("'" + shown(folder) + "'"), std::string::npos) << next;
    EXPECT_TRUE(game.running()) << game.describeEnd();
}

std::vector<Run> everyRun() {
    std::vector<Run> runs;
    for (const char* locale : {"C.UTF-8", "POSIX"}) {
        for (const Place& place : kPlaces) {
            runs.push_back({locale, &place});
        }
    }
    return runs;
}

std::string runName(const testing::TestParamInfo<Run>& info) {
    std::string name = std::string(info.param.locale) + "_" + info.param.place->what;
    std::replace_if(
        name.begin(), name.end(),
        [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(LocalesAndPlaces, ByteNamesTest, testing::ValuesIn(everyRun()), runName);

}  // namespace
