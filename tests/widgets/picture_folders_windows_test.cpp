// Where the window finds its pictures on Windows: the player's own folder in the local
// application data, then the executable's folder, where the game's own pictures lie; file by
// file, at every load, so that a player's picture takes the place of the installed one.

#include "qt/picture_folders_windows.h"

#include <QCoreApplication>
#include <QDir>
#include <filesystem>

#include "startup/executable_folder.h"
#include "widget_support.h"

namespace widgets {
namespace {

TEST(WindowsPictureFoldersTest, ThePlayersFolderComesBeforeTheGamesEachOnce) {
    const std::string game = "C:\\Games\\Turfwrath";
    const std::string player = "C:\\Users\\ann\\AppData\\Local\\Turfwrath\\pictures";
    const struct {
        const char* what;
        std::string executable;
        std::string player;
        PictureFolders folders;
    } cases[] = {
        {"both", game, player, {player, game}},
        {"no player's folder", game, "", {game}},
        {"no executable's folder", "", player, {player}},
        {"the game in the player's folder", player, player, {player}},
        {"neither", "", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pictureFolders(c.executable, c.player), c.folders);
    }
}

// The player's folder is the local application data folder Windows names for the player,
// which it also hands every program as LOCALAPPDATA.
TEST(WindowsPictureFoldersTest, ThePlayersFolderIsInTheLocalApplicationData) {
    const QString localAppData = qEnvironmentVariable("LOCALAPPDATA");
    ASSERT_FALSE(localAppData.isEmpty());
    EXPECT_EQ(playerPicturesFolder(), systemPath(localAppData) + "\\Turfwrath\\pictures");
    EXPECT_EQ(pictureFolders("C:\\Games\\Turfwrath"),
              PictureFolders({playerPicturesFolder(), "C:\\Games\\Turfwrath"}));
}

TEST(WindowsPictureFoldersTest, TheExecutablesFolderIsTheRunningProgramsInUtf8) {
    const std::string folder = executableFolder();
    EXPECT_EQ(folder, systemPath(QCoreApplication::applicationDirPath()));
    EXPECT_EQ(folder.find('/'), std::string::npos);
    EXPECT_NE(folder.back(), '\\');
}

class PlayersPicturesTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(scratch.isValid());
        ASSERT_TRUE(QDir().mkpath(player) && QDir().mkpath(game));
    }

    static void put(const QString& folder, const char* name, QColor colour) {
        QFile file(folder + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bitmapBytes(solidImage(425, 435, colour)));
    }
    static QColor colourOf(MainWindow& window, const std::string& name) {
        return pictureImage(window.LoadPictureFile(name)).pixelColor(5, 5);
    }

    QTemporaryDir scratch;
    const QString player = scratch.filePath(QStringLiteral("AppData/Local/Turfwrath/pictures"));
    const QString game = scratch.filePath(QStringLiteral("Program Files/Turfwrath"));
    const PictureFolders folders = pictureFolders(systemPath(game), systemPath(player));
};

// A player replaces one picture by putting a file of its name into their own folder; the
// others still come from beside the game, and every load looks again.
TEST_F(PlayersPicturesTest, APlayersPictureTakesThePlaceOfTheGamesAtTheNextLoad) {
    put(game, "title 01.bmp", Qt::magenta);
    put(game, "title 02.bmp", Qt::magenta);
    MainWindow window(folders);
    EXPECT_EQ(colourOf(window, "\\title 01.bmp"), QColor(Qt::magenta));

    put(player, "title 01.bmp", Qt::green);
    EXPECT_EQ(colourOf(window, "\\title 01.bmp"), QColor(Qt::green));
    EXPECT_EQ(colourOf(window, "\\title 02.bmp"), QColor(Qt::magenta));

    ASSERT_TRUE(QFile::remove(player + QStringLiteral("/title 01.bmp")));
    EXPECT_EQ(colourOf(window, "\\title 01.bmp"), QColor(Qt::magenta));
}

TEST_F(PlayersPicturesTest, APictureFoundNowhereNamesBothFoldersInTheirOrder) {
    MainWindow window(folders);
    testing::internal::CaptureStderr();
    window.load();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "turfwrath: cannot load picture 'title 01.bmp': not found in '" + systemPath(player) +
                  "', '" + systemPath(game) + "'\n");
}

}  // namespace
}  // namespace widgets
