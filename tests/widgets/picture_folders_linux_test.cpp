// Where the window finds its pictures on Linux: the folder of the executable, the player's and
// the system's XDG data folders, then the install relative to the executable; file by file, at
// every load. Folder names are bytes from the system to open().

#include <filesystem>
#include <fstream>
#include <optional>

#include "qt/picture_folders_xdg.h"
#include "startup/executable_folder.h"
#include "widget_support.h"

namespace widgets {
namespace {

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

// Sets an environment variable, or removes it, for the life of the object.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, std::optional<QByteArray> value) : m_name(name) {
        if (qEnvironmentVariableIsSet(name)) {
            m_old = qgetenv(name);
        }
        value ? qputenv(name, *value) : qunsetenv(name);
    }
    ~ScopedEnv() { m_old ? qputenv(m_name, *m_old) : qunsetenv(m_name); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* m_name;
    std::optional<QByteArray> m_old;
};

constexpr const char* kInstalled = "../share/turfwrath/pictures";

QByteArray bytes(const std::string& text) {
    return QByteArray::fromStdString(text);
}

// A scratch machine: an install under prefix/, the executable in prefix/bin, the player's data
// folder home/ and two system data folders.
class PictureFoldersTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(scratch.isValid());
        for (const std::string& folder : {bin(), home(), systemA(), systemB(), installed()}) {
            ASSERT_TRUE(makeFolder(folder));
        }
    }

    static bool makeFolder(const std::string& path) {
        std::error_code error;
        std::filesystem::create_directories(path, error);
        return !error;
    }

    std::string at(const std::string& path) const {
        return QFile::encodeName(scratch.path()).toStdString() + "/" + path;
    }
    std::string bin() const { return at("prefix/bin"); }
    std::string home() const { return at("home/turfwrath/pictures"); }
    std::string systemA() const { return at("sysA/turfwrath/pictures"); }
    std::string systemB() const { return at("sysB/turfwrath/pictures"); }
    std::string installed() const { return at("prefix/share/turfwrath/pictures"); }
    PictureFolders folders() const { return pictureFolders(bin(), kInstalled); }

    static void put(const std::string& folder, const char* name, QColor colour) {
        const QByteArray picture = bitmapBytes(solidImage(425, 435, colour));
        std::ofstream(folder + "/" + name, std::ios::binary)
            .write(picture.constData(), picture.size());
    }
    static QColor colourOf(MainWindow& window, const std::string& name) {
        return pictureImage(window.LoadPictureFile(name)).pixelColor(5, 5);
    }

    QTemporaryDir scratch;
    ScopedEnv dataHome{"XDG_DATA_HOME", bytes(at("home"))};
    ScopedEnv dataDirs{"XDG_DATA_DIRS", bytes(at("sysA") + ":" + at("sysB"))};
};

TEST_F(PictureFoldersTest, FoldersComeInTheirOrderEachOnce) {
    EXPECT_EQ(folders(), PictureFolders({bin(), home(), systemA(), systemB(), installed()}));

    // The install's share folder is also a system data folder: searched at that place only.
    {
        ScopedEnv dirs("XDG_DATA_DIRS", bytes(at("prefix/share") + ":" + at("sysA")));
        EXPECT_EQ(folders(), PictureFolders({bin(), home(), installed(), systemA()}));
    }
    // Without the variables, or with them empty, the XDG defaults.
    const PictureFolders defaults = {bin(), at("user/.local/share/turfwrath/pictures"),
                                     "/usr/local/share/turfwrath/pictures",
                                     "/usr/share/turfwrath/pictures", installed()};
    for (const std::optional<QByteArray>& value : {std::optional<QByteArray>(), {QByteArray()}}) {
        ScopedEnv homeDir("HOME", bytes(at("user")));
        ScopedEnv unsetHome("XDG_DATA_HOME", value);
        ScopedEnv unsetDirs("XDG_DATA_DIRS", value);
        EXPECT_EQ(folders(), defaults);
    }
    // Relative folders are no XDG data folders: passed over, the player's for the default.
    {
        ScopedEnv homeDir("HOME", bytes(at("user")));
        ScopedEnv relativeHome("XDG_DATA_HOME", "share");
        ScopedEnv someRelative("XDG_DATA_DIRS", bytes("local:" + at("sysB") + "::./x"));
        EXPECT_EQ(folders(), PictureFolders({bin(), at("user/.local/share/turfwrath/pictures"),
                                             systemB(), installed()}));
    }
    // Names are cleaned as names: of "." and "..", doubled and trailing separators.
    EXPECT_EQ(pictureFolders(at("prefix/./lib/../bin//"), "..//share/turfwrath/pictures/"),
              folders());
    // This build's installed folder is where it installs the pictures.
    EXPECT_EQ(pictureFolders(bin()).back(), installed());
}

// A folder's name need not be UTF-8: the bytes of the executable's path and of the
// environment reach open() as they are.
TEST_F(PictureFoldersTest, FolderNamesAreKeptAsBytes) {
    const std::string game = at("caf\xe9/bin");
    const std::string player =
        at("donn\xe9"
           "es");
    ASSERT_TRUE(makeFolder(game));
    ASSERT_TRUE(makeFolder(player + "/turfwrath/pictures"));
    ScopedEnv oddHome("XDG_DATA_HOME", bytes(player));
    const PictureFolders odd = pictureFolders(game, kInstalled);
    EXPECT_EQ(odd, PictureFolders({game, player + "/turfwrath/pictures", systemA(), systemB(),
                                   at("caf\xe9/share/turfwrath/pictures")}));

    put(installed(), "title 01.bmp", Qt::magenta);
    put(game, "title 01.bmp", Qt::red);
    put(player + "/turfwrath/pictures", "title 02.bmp", Qt::green);
    put(systemA(), "title 02.bmp", Qt::magenta);
    MainWindow window(odd);
    EXPECT_EQ(colourOf(window, "\\title 01.bmp"), QColor(Qt::red));
    EXPECT_EQ(colourOf(window, "\\title 02.bmp"), QColor(Qt::green));
}

// The executable's folder is read from the system as bytes: the test program's own.
TEST(ExecutableFolderTest, IsTheFolderThatHoldsTheRunningProgram) {
    const std::string folder = executableFolder();
    EXPECT_EQ(folder, std::filesystem::read_symlink("/proc/self/exe").parent_path().string());
    EXPECT_EQ(folder.front(), '/');
}

// Each folder in turn holds the file, with every later folder holding one too: the first wins.
TEST_F(PictureFoldersTest, FirstFolderThatHoldsTheFileWins) {
    const struct {
        const char* winner;
        int first;  // index of the first folder holding the file
        QColor colour;
    } cases[] = {
        {"the executable's folder", 0, Qt::red},   {"the player's data", 1, Qt::green},
        {"the first system data", 2, Qt::blue},    {"the second system data", 3, Qt::yellow},
        {"the relocated install", 4, Qt::magenta},
    };
    const PictureFolders all = {bin(), home(), systemA(), systemB(), installed()};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.winner);
        for (std::size_t i = 0; i < all.size(); ++i) {
            std::filesystem::remove(all[i] + "/title 01.bmp");
            if (static_cast<int>(i) >= c.first) {
                put(all[i], "title 01.bmp", cases[i].colour);
            }
        }
        MainWindow window(folders());
        window.load();
        EXPECT_EQ(window.findChild<PictureView*>("clientArea")->picture().pixelColor(5, 5),
                  c.colour);
    }
}

// A player replaces one picture by dropping a file into the data folder; the others still come
// from the install, and every load looks again.
TEST_F(PictureFoldersTest, APlayersPictureReplacesOneFileAtTheNextLoad) {
    put(installed(), "title 01.bmp", Qt::magenta);
    put(installed(), "title 02.bmp", Qt::magenta);
    MainWindow window(folders());
    EXPECT_EQ(colourOf(window, "\\title 01.bmp"), QColor(Qt::magenta));

    put(home(), "title 01.bmp", Qt::green);
    EXPECT_EQ(colourOf(window, "\\title 01.bmp"), QColor(Qt::green));
    EXPECT_EQ(colourOf(window, "\\title 02.bmp"), QColor(Qt::magenta));

    ASSERT_TRUE(std::filesystem::remove(home() + "/title 01.bmp"));
    EXPECT_EQ(colourOf(window, "\\title 01.bmp"), QColor(Qt::magenta));
}

// A file that is there but broken is the player's mistake to hear about, not to be hidden by
// the installed copy.
TEST_F(PictureFoldersTest, BrokenFileInAnEarlierFolderIsReportedNotPassedOver) {
    put(installed(), "title 01.bmp", Qt::magenta);
    const std::string broken = home() + "/title 01.bmp";
    std::ofstream(broken, std::ios::binary) << "BM";

    MainWindow window(folders());
    CaptureStderr();
    window.load();
    EXPECT_EQ(GetCapturedStderr(), "turfwrath: cannot load picture '" + broken +
                                       "': bitmap header cut short: 2 of 18 bytes\n");
    EXPECT_TRUE(window.findChild<PictureView*>("clientArea")->picture().isNull());
}

}  // namespace
}  // namespace widgets
