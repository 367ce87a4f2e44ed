// What the desktop knows the game by: the application's properties against the launcher, the
// version against the About box, and the icon built into the program.

#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QSettings>

#include "qt/app_icon.h"
#include "qt/build_config.h"
#include "qt/startup.h"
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

}  // namespace
}  // namespace widgets
