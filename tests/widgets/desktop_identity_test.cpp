// What the desktop knows the game by: the application's properties against the launcher, the
// version against the About box, and the icon built into the program.

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QSettings>
#include <QTemporaryDir>

#include "qt/app_icon.h"
#include "qt/build_config.h"
#include "startup/startup.h"
#include "widget_support.h"

namespace widgets {
namespace {

// The launcher is found by the desktop file name, which is also the Wayland app id; on X11 the
// window's class is the application's name, which the launcher names too. The window and box
// titles keep the name "Turfwrath".
TEST(DesktopIdentityTest, ApplicationPropertiesMatchTheLauncher) {
    setApplicationProperties();
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Turfwrath"));
    EXPECT_EQ(QCoreApplication::applicationVersion(), QString::fromUtf8(kTurfwrathVersion));

    const QString launcher = QStringLiteral(TURFWRATH_SOURCE_DIR "/data/") +
                             QGuiApplication::desktopFileName() + QStringLiteral(".desktop");
    ASSERT_TRUE(QFile::exists(launcher)) << launcher.toStdString();
    QSettings entry(launcher, QSettings::IniFormat);
    entry.beginGroup(QStringLiteral("Desktop Entry"));
    EXPECT_EQ(entry.value(QStringLiteral("Icon")).toString(), QGuiApplication::desktopFileName());
    EXPECT_EQ(entry.value(QStringLiteral("StartupWMClass")).toString(),
              QCoreApplication::applicationName());
    EXPECT_EQ(entry.value(QStringLiteral("Exec")).toString(), QStringLiteral("turfwrath"));
}

TEST_F(WindowTest, AboutBoxGivesTheVersionOfTheBuild) {
    window.load();
    BoxAnswerer answerer({QMessageBox::Ok});
    window.findChild<QAction*>(QStringLiteral("mnuAbout"))->trigger();
    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_TRUE(answerer.seen()[0]
                    .text.split(QLatin1Char('\n'))
                    .contains(QStringLiteral("Version ") + QString::fromUtf8(kTurfwrathVersion)))
        << answerer.seen()[0].text.toStdString();
}

// Every size of the icon theme is built in as drawn for that size: asked for 16 pixels, the
// icon gives the 16-pixel drawing, not the large one scaled down.
TEST(DesktopIdentityTest, BuiltInIconHoldsEachSizeAsDrawn) {
    const QIcon icon = bundledTurfwrathIcon();
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const QString file = QStringLiteral(TURFWRATH_ICON_DIR "/%1x%1/apps/").arg(size) +
                             QString::fromUtf8(kTurfwrathAppId) + QStringLiteral(".png");
        const QImage drawn(file);
        ASSERT_EQ(drawn.size(), QSize(size, size)) << file.toStdString();
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size)));
        const QImage given = icon.pixmap(QSize(size, size)).toImage();
        EXPECT_EQ(given.convertToFormat(QImage::Format_ARGB32),
                  drawn.convertToFormat(QImage::Format_ARGB32));
    }
    MainWindow window(onlyFolder(realPictureFolder()));
    EXPECT_FALSE(window.windowIcon().pixmap(QSize(32, 32)).isNull());
}

// The built-in icon reads its files only when asked, and answers as an icon made of all of
// them at once would: the same sizes, the same pixels at every size asked for, between the
// drawn sizes and beyond them, in every mode.
TEST(DesktopIdentityTest, BuiltInIconAnswersAsTheFilesWouldAllRead) {
    QIcon allRead;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        allRead.addFile(QStringLiteral(TURFWRATH_ICON_DIR "/%1x%1/apps/").arg(size) +
                            QString::fromUtf8(kTurfwrathAppId) + QStringLiteral(".png"),
                        QSize(size, size));
    }
    const QIcon icon = bundledTurfwrathIcon();
    EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(icon.availableSizes(), allRead.availableSizes());
    for (int size : {8, 16, 20, 23, 40, 64, 100, 200, 300}) {
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
            SCOPED_TRACE(testing::Message() << size << " pixels, mode " << mode);
            const QSize asked(size, size);
            EXPECT_EQ(icon.actualSize(asked, mode), allRead.actualSize(asked, mode));
            EXPECT_EQ(icon.pixmap(asked, mode).toImage(), allRead.pixmap(asked, mode).toImage());
        }
    }
}

// The game installed: its icon files in the hicolor theme, whose folders are described as
// Debian's theme describes them (each size within two pixels, the largest for 64 to 256).
class InstalledIconTheme {
  public:
    InstalledIconTheme()
        : m_savedPaths(QIcon::themeSearchPaths()), m_savedName(QIcon::themeName()) {
        QString directories;
        QString sections;
        for (int size : kDrawnSizes) {
            const QString folder = QStringLiteral("%1x%1/apps").arg(size);
            directories += (directories.isEmpty() ? QString() : QStringLiteral(",")) + folder;
            sections +=
                size == 256
                    ? QStringLiteral(
                          "[%1]\nSize=256\nMinSize=64\nMaxSize=256\n"
                          "Type=Scalable\n\n")
                          .arg(folder)
                    : QStringLiteral("[%1]\nSize=%2\nType=Threshold\n\n").arg(folder).arg(size);
            QDir(m_root.path()).mkpath(QStringLiteral("hicolor/") + folder);
            QFile::copy(drawnFile(size), m_root.filePath(QStringLiteral("hicolor/%1/").arg(folder) +
                                                         QString::fromUtf8(kTurfwrathAppId) +
                                                         QStringLiteral(".png")));
        }
        writeFile(m_root.filePath(QStringLiteral("hicolor/index.theme")),
                  (QStringLiteral("[Icon Theme]\nName=Hicolor\nDirectories=") + directories +
                   QStringLiteral("\n\n") + sections)
                      .toUtf8());
        QIcon::setThemeSearchPaths({m_root.path()});
        QIcon::setThemeName(QStringLiteral("hicolor"));
    }
    ~InstalledIconTheme() {
        QIcon::setThemeSearchPaths(m_savedPaths);
        QIcon::setThemeName(m_savedName);
    }
    InstalledIconTheme(const InstalledIconTheme&) = delete;
    InstalledIconTheme& operator=(const InstalledIconTheme&) = delete;

    static QString drawnFile(int size) {
        return QStringLiteral(TURFWRATH_ICON_DIR "/%1x%1/apps/").arg(size) +
               QString::fromUtf8(kTurfwrathAppId) + QStringLiteral(".png");
    }
    static constexpr int kDrawnSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

  private:
    QTemporaryDir m_root;
    QStringList m_savedPaths;
    QString m_savedName;
};

// What an X window manager is handed is one picture for each size the icon offers: with the
// game installed, those are the drawn sizes, each the picture drawn for it, not a neighbour's
// file the theme's lookup takes for it. Other sizes come from the theme.
TEST(DesktopIdentityTest, InstalledIconGivesEachDrawnSizeAsDrawn) {
    InstalledIconTheme installed;
    const QIcon themed = QIcon::fromTheme(QString::fromUtf8(kTurfwrathAppId));
    ASSERT_FALSE(themed.availableSizes().isEmpty()) << "the theme does not hold the icon";
    const QIcon icon = turfwrathIcon();
    QList<QSize> drawnSizes;
    for (int size : InstalledIconTheme::kDrawnSizes) {
        drawnSizes.append(QSize(size, size));
    }
    EXPECT_EQ(icon.availableSizes(), drawnSizes);
    for (const QSize& size : icon.availableSizes()) {
        SCOPED_TRACE(size.width());
        const QImage given = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage drawn = QImage(InstalledIconTheme::drawnFile(size.width()))
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                 .convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(given.size(), size);
        EXPECT_TRUE(given == drawn) << "not the picture drawn for " << size.width() << " pixels";
    }
    EXPECT_EQ(icon.pixmap(QSize(40, 40)).toImage(), themed.pixmap(QSize(40, 40)).toImage());
}

}  // namespace
}  // namespace widgets
