// Where the window finds its pictures: the folder of the executable, the player's and the
// system's XDG data folders, then the install relative to the executable; file by file, at
// every load.

#include "qt/picture_folders.h"

#include <QDir>
#include <QStringList>
#include <optional>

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

// A scratch machine: an install under prefix/, the executable in prefix/bin, the player's data
// folder home/ and two system data folders.
class PictureFoldersTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(scratch.isValid());
        for (const QString& folder : {bin(), home(), systemA(), systemB(), installed()}) {
            ASSERT_TRUE(QDir().mkpath(folder));
        }
    }

    QString at(const char* path) const { return scratch.path() + QLatin1Char('/') + path; }
    QString bin() const { return at("prefix/bin"); }
    QString home() const { return at("home/turfwrath/pictures"); }
    QString systemA() const { return at("sysA/turfwrath/pictures"); }
    QString systemB() const { return at("sysB/turfwrath/pictures"); }
    QString installed() const { return at("prefix/share/turfwrath/pictures"); }
    QStringList folders() const { return pictureFolders(bin(), QLatin1String(kInstalled)); }

    void put(const QString& folder, const char* name, QColor colour) {
        writeFile(folder + QLatin1Char('/') + QLatin1String(name),
                  bitmapBytes(solidImage(425, 435, colour)));
    }
    static QColor colourOf(MainWindow& window, const std::string& name) {
        return pictureImage(window.LoadPictureFile(name)).pixelColor(5, 5);
    }

    QTemporaryDir scratch;
    ScopedEnv dataHome{"XDG_DATA_HOME", at("home").toLocal8Bit()};
    ScopedEnv dataDirs{"XDG_DATA_DIRS", (at("sysA") + ':' + at("sysB")).toLocal8Bit()};
};

TEST_F(PictureFoldersTest, FoldersComeInTheirOrderEachOnce) {
    EXPECT_EQ(folders(), QStringList({bin(), home(), systemA(), systemB(), installed()}));

    // The install's share folder is also a system data folder: searched at that place only.
    {
        ScopedEnv dirs("XDG_DATA_DIRS", (at("prefix/share") + ':' + at("sysA")).toLocal8Bit());
        EXPECT_EQ(folders(), QStringList({bin(), home(), installed(), systemA()}));
    }
    // Without the variables, the XDG defaults.
    {
        ScopedEnv homeDir("HOME", at("user").toLocal8Bit());
        ScopedEnv unsetHome("XDG_DATA_HOME", std::nullopt);
        ScopedEnv unsetDirs("XDG_DATA_DIRS", std::nullopt);
        EXPECT_EQ(folders(),
                  QStringList({bin(), at("user/.local/share/turfwrath/pictures"),
                               QStringLiteral("/usr/local/share/turfwrath/pictures"),
                               QStringLiteral("/usr/share/turfwrath/pictures"), installed()}));
    }
    // This build's installed folder is where it installs the pictures.
    EXPECT_EQ(pictureFolders(bin()).constLast(), QDir::cleanPath(bin() + "/" + kInstalled));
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
    const QStringList all = {bin(), home(), systemA(), systemB(), installed()};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.winner);
        for (int i = 0; i < all.size(); ++i) {
            QFile::remove(all[i] + QStringLiteral("/title 01.bmp"));
            if (i >= c.first) {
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

    ASSERT_TRUE(QFile::remove(home() + QStringLiteral("/title 01.bmp")));
    EXPECT_EQ(colourOf(window, "\\title 01.bmp"), QColor(Qt::magenta));
}

// A file that is there but broken is the player's mistake to hear about, not to be hidden by
// the installed copy.
TEST_F(PictureFoldersTest, BrokenFileInAnEarlierFolderIsReportedNotPassedOver) {
    put(installed(), "title 01.bmp", Qt::magenta);
    const QString broken = home() + QStringLiteral("/title 01.bmp");
    writeFile(broken, bitmapBytes(solidImage(425, 435, Qt::green)).left(100));

    MainWindow window(folders());
    CaptureStderr();
    window.load();
    const std::string printed = GetCapturedStderr();
    EXPECT_EQ(printed.rfind("turfwrath: cannot load picture '" + broken.toStdString() + "': ", 0),
              0u)
        << printed;
    EXPECT_NE(printed.find("cut short"), std::string::npos) << printed;
    EXPECT_TRUE(window.findChild<PictureView*>("clientArea")->picture().isNull());
}

TEST_F(PictureFoldersTest, PictureFoundNowhereNamesTheFileAndEveryFolderOnce) {
    MainWindow window(folders());
    CaptureStderr();
    window.load();
    EXPECT_EQ(GetCapturedStderr(),
              "turfwrath: cannot load picture 'title 01.bmp': file not found in '" +
                  folders().join(QStringLiteral("', '")).toStdString() + "'\n");
    EXPECT_TRUE(window.findChild<QTimer*>("TmrStartup")->isActive()) << "Form_Load goes on";
}

}  // namespace
}  // namespace widgets
