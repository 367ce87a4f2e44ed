// Picture files: where they are looked for, how they are read and shown, and
// what a file that cannot be read does to the game.

#include <unistd.h>

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFileDevice>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <functional>
#include <string>

#include "art/art.h"
#include "game/lawn.h"
#include "qt/picture_loader.h"
#include "reader/picture_file.h"
#include "support/bmp_builder.h"
#include "support/little_endian.h"
#include "support/read_picture_file.h"
#include "widget_support.h"

namespace widgets {
namespace {

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

// On Linux the backslash becomes the separator; on Windows it is the separator already.
TEST(PicturePathTest, LeadingBackslashIsTheFolderSeparator) {
    const struct {
        const char* folder;
        const char* name;
        const char* path;
        const char* windowsPath;
    } cases[] = {
        {"/opt/turfwrath", "\\title 01.bmp", "/opt/turfwrath/title 01.bmp",
         "/opt/turfwrath\\title 01.bmp"},
        {"/opt/turfwrath", "\\C.bmp", "/opt/turfwrath/C.bmp", "/opt/turfwrath\\C.bmp"},  // case
        {"/home/a b/game", "\\!.bmp", "/home/a b/game/!.bmp", "/home/a b/game\\!.bmp"},
        {"C:\\Program Files\\Turfwrath", "\\title.bmp", "C:\\Program Files\\Turfwrath/title.bmp",
         "C:\\Program Files\\Turfwrath\\title.bmp"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encodedPicturePath(c.folder, c.name), kWindowsPaths ? c.windowsPath : c.path);
    }
}

TEST_F(WindowTest, EveryPictureOfTheGameLoads) {
    const QStringList names = art::pictureNames();
    // The count is pinned so that an empty or shortened list cannot let the loop below pass with
    // little or nothing checked.
    ASSERT_EQ(names.size(), 48);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        // LoadPictureFile takes names with the leading backslash, and the Picture it returns must
        // carry the name in that same form.
        const std::string fileName = "\\" + name.toStdString();
        Picture picture;
        // The picture is declared outside the macro so that the checks after it can use what was
        // loaded. A throw ends the test here, with the trace giving the name.
        ASSERT_NO_THROW(picture = window.LoadPictureFile(fileName));
        EXPECT_EQ(picture.name, fileName);
        EXPECT_FALSE(pictureImage(picture).isNull());
    }
}

TEST_F(WindowTest, LoadedPictureHasTheFilesPixelsAndIsPaintedAsIs) {
    const QString path = realPictureFolder() + QStringLiteral("/title 01.bmp");
    const QImage expected = QImage(path, "BMP").convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(readPictureFile(path, kWindowPictureSize), expected);

    window.load();
    EXPECT_EQ(clientArea()->picture(), expected);
    const QImage shot = clientArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int w = std::min(expected.width(), 425);
    const int h = std::min(expected.height(), 435);
    EXPECT_EQ(shot.copy(0, 0, w, h), expected.copy(0, 0, w, h));
}

// The title's frames are each written into the memory of a frame no longer shown: each one
// shows, and is painted, as its file holds it, while a frame that something else still holds
// (a screenshot, another view) keeps its pixels all along.
TEST_F(WindowTest, EachTitleFrameShowsItsFileWhileAFrameHeldElsewhereKeepsItsPixels) {
    window.load();
    window.SetTimerEnabled(Timer::TmrStartup, kFalse);
    const QImage held = clientArea()->picture();
    const QImage heldPixels = held.copy();
    for (int tick = 1; tick <= 26; ++tick) {
        window.form().TmrStartup_Timer();
        const QString name = clientArea()->pictureName();
        SCOPED_TRACE(testing::Message() << "tick " << tick << ", " << name.toStdString());
        const QImage expected = readPictureFile(
            realPictureFolder() + QLatin1Char('/') + name.mid(1), kWindowPictureSize);
        EXPECT_EQ(clientArea()->picture(), expected);
        const QImage shot = clientArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(shot.copy(0, 0, 425, 435), expected.copy(0, 0, 425, 435));
        EXPECT_EQ(held, heldPixels);
    }
    EXPECT_EQ(clientArea()->pictureName(), QStringLiteral("\\title.bmp"));
}

// A picture keeps its own size: cut off where it is larger than its place,
// and where it is smaller the window shows black and a tile shows what lies
// behind it.
TEST_F(WindowTest, PicturesAreDrawnUnscaledFromTheCorner) {
    // Larger than the 83 by 81 tile both ways. Scaled to fit, yellow column 82 would land near
    // column 68 (82 * 83 / 100); drawn without clipping, the picture would show red at column 83.
    QImage large(100, 100, QImage::Format_RGB32);
    large.fill(Qt::red);
    for (int y = 0; y < 100; ++y) {
        large.setPixelColor(82, y, Qt::yellow);  // the tile's last column
    }
    window.SetTilePicture(Tile(1), makePicture(large, "\\large.bmp"));
    window.SetTilePicture(Tile(13), makePicture(solidImage(40, 30, Qt::blue), "\\small.bmp"));
    window.SetWindowPicture(makePicture(solidImage(200, 100, Qt::green), "\\window.bmp"));
    // Every other tile is hidden, and so are the three controls below, so that nothing but the two
    // tiles and the window picture can colour the sampled points.
    for (int n = 1; n <= kTileCount; ++n) {
        window.SetVisible(Tile(n), n == 1 || n == 13 ? kTrue : kFalse);
    }
    window.SetVisible(Control::Frame1, kFalse);
    window.SetVisible(Control::LblLives, kFalse);
    window.SetVisible(Control::CmdMow, kFalse);

    const QImage shot = clientArea()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(81, 40), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(82, 40), QColor(Qt::yellow)) << "the picture was scaled";
    EXPECT_EQ(shot.pixelColor(83, 40), QColor(Qt::green)) << "the picture spilt over its tile";
    // Row 85 is below the tile's 81 rows but within the window picture's 100, so green here shows
    // that the tall picture is cut at the bottom too.
    EXPECT_EQ(shot.pixelColor(10, 85), QColor(Qt::green));
    // The 40 by 30 picture ends at column 39 and row 29 of its tile. One column further the tile
    // has nothing to paint, and the window picture stops at row 99, well above row 189, so the
    // window's black comes through.
    EXPECT_EQ(shot.pixelColor(160 + 39, 160 + 29), QColor(Qt::blue));
    EXPECT_EQ(shot.pixelColor(160 + 40, 160 + 29), QColor(Qt::black));  // transparent tile
    EXPECT_EQ(shot.pixelColor(300, 300), QColor(Qt::black));
}

// Where a window picture is transparent the window's black shows, not the
// picture it replaced: on the screen, painted as the event loop paints.
TEST_F(WindowTest, TransparentPixelsOfAWindowPictureShowBlack) {
    window.SetVisible(Control::Frame1, kFalse);
    window.show();
    // What is read back comes from the screen, so it means nothing until the window system has
    // really shown the window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Pending events are run first so that the repaint asked for by the last SetWindowPicture has
    // happened. The pixels are then taken from the screen because a widget's grab() renders into a
    // new pixmap, where remains of the replaced picture could not be seen.
    const auto onScreen = [this](int x, int y) {
        QCoreApplication::processEvents();
        const QPoint at = clientArea()->mapTo(&window, QPoint(x, y));
        return window.screen()->grabWindow(window.winId()).toImage().pixelColor(at);
    };
    window.SetWindowPicture(makePicture(solidImage(425, 435, Qt::red), "\\red.bmp"));
    // Red must be seen on the screen first; otherwise black later on would not prove that the old
    // picture had been cleared away.
    ASSERT_EQ(onScreen(10, 10), QColor(Qt::red));
    // Transparent except for an opaque blue square over columns and rows 100 to 109. The blue
    // sample at (105, 105) shows that the new picture was painted at all, so black elsewhere is
    // not just a missing picture.
    QImage clear(425, 435, QImage::Format_ARGB32_Premultiplied);
    clear.fill(Qt::transparent);
    for (int y = 100; y < 110; ++y) {
        for (int x = 100; x < 110; ++x) {
            clear.setPixelColor(x, y, Qt::blue);
        }
    }
    window.SetWindowPicture(makePicture(clear, "\\clear.png"));
    EXPECT_EQ(onScreen(10, 10), QColor(Qt::black));
    EXPECT_EQ(onScreen(424, 434), QColor(Qt::black));
    EXPECT_EQ(onScreen(105, 105), QColor(Qt::blue));
}

TEST_F(WindowTest, HiddenTileKeepsItsPictureForWhenItIsShown) {
    // The tile is hidden before it gets its picture, so the picture has to be stored without being
    // painted.
    window.SetVisible(Tile(7), kFalse);
    window.SetTilePicture(Tile(7), makePicture(solidImage(83, 81, Qt::magenta), "\\m.bmp"));
    window.SetVisible(Control::Frame1, kFalse);
    // The point lies inside tile 7. Black here means that the hidden tile paints nothing; the same
    // point turns magenta once the tile is shown, with no second SetTilePicture.
    EXPECT_EQ(clientArea()->grab().toImage().pixelColor(280, 120), QColor(Qt::black));
    window.SetVisible(Tile(7), kTrue);
    EXPECT_EQ(clientArea()->grab().toImage().pixelColor(280, 120), QColor(Qt::magenta));
}

TEST_F(ScratchWindowTest, SameFileIsReadAgainAtEveryLoad) {
    const QString path = pathOf(QStringLiteral("title 01.bmp"));
    writeFile(path, bitmapBytes(solidImage(425, 435, Qt::red)));
    const Picture first = window->LoadPictureFile("\\title 01.bmp");
    // The same path is overwritten between the two loads, so a result remembered by name would
    // come back red the second time.
    writeFile(path, bitmapBytes(solidImage(425, 435, Qt::blue)));
    const Picture second = window->LoadPictureFile("\\title 01.bmp");

    // The first picture is still red after its file has changed: a loaded Picture does not depend
    // on the file any more.
    EXPECT_EQ(pictureImage(first).pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(pictureImage(second).pixelColor(5, 5), QColor(Qt::blue));
}

// The window, changing a file of its pictures once the handler has loaded it a given number
// of times.
class ChangingFileWindow : public MainWindow {
  public:
    using MainWindow::MainWindow;
    Picture LoadPictureFile(const std::string& fileName) override {
        Picture picture = MainWindow::LoadPictureFile(fileName);
        if (fileName == changedName && ++loads == changeAfter) {
            change();
        }
        return picture;
    }
    std::string changedName;
    int changeAfter = 0;
    std::function<void()> change;
    int loads = 0;
};

// New Game reads the two mowers' files 24 times in all: a file changed between two of those
// loads, even in one pixel, keeping its size and its modification time, shows changed from the
// next load on, in the same New Game and in the next.
TEST_F(ScratchWindowTest, ATileFileChangedBetweenTwoLoadsOfNewGameShowsChanged) {
    for (const char* name :
         {"title 01.bmp", "background.bmp", "lawnmower.bmp", "lawnmower 2.bmp"}) {
        copyRealPicture(QString::fromLatin1(name));
    }
    const QString path = pathOf(QStringLiteral("lawnmower.bmp"));
    QFile original(path);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray mower = original.readAll();
    const QDateTime modified = original.fileTime(QFileDevice::FileModificationTime);
    original.close();
    // The tile's pixel (41, 40) in another colour, at the same size and time.
    const auto rewrite = [&](QRgb colour) {
        QByteArray bytes = mower;
        const auto height = static_cast<qint32>(littleEndian::get32(bytes, 22));
        const qint32 fileRow = height > 0 ? height - 1 - 40 : 40;
        const qsizetype at = littleEndian::get32(bytes, 10) + fileRow * 83 * 4 + 41 * 4;
        littleEndian::put32(bytes, at, colour);  // blue, green, red, alpha
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
        ASSERT_TRUE(file.flush());
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    };
    const QRgb first = 0xFF123456;
    const QRgb second = 0xFF654321;

    ChangingFileWindow changing(onlyFolder(folder.path()));
    changing.changedName = kMowerRight;
    changing.changeAfter = 5;  // tile 5's load, the last of the first row
    changing.change = [&] { rewrite(first); };
    changing.load();
    const auto newGame = [&changing] {
        changing.findChild<QAction*>("mnuNew")->trigger();
        changing.findChild<QPushButton*>("CmdOK")->click();
    };
    const auto shown = [&changing](int n) {
        return changing.findChild<PictureView*>(QStringLiteral("ImgGrass%1").arg(n))
            ->picture()
            .pixel(41, 40);
    };
    newGame();
    const QRgb before = shown(1);
    ASSERT_NE(before, first);
    for (int n = 1; n <= kTileCount; ++n) {
        SCOPED_TRACE(n);
        if (std::string(LawnTileAt(n).mowerPicture) == kMowerRight) {
            EXPECT_EQ(shown(n), n <= 5 ? before : first);
        }
    }

    rewrite(second);
    newGame();
    for (int n = 1; n <= kTileCount; ++n) {
        SCOPED_TRACE(n);
        if (std::string(LawnTileAt(n).mowerPicture) == kMowerRight) {
            EXPECT_EQ(shown(n), second);
        }
    }
    writeFile(path, mower);
    newGame();
    EXPECT_EQ(shown(1), before) << "the file put back";
}

TEST_F(ScratchWindowTest, TopDownBitmapsLoad) {
    QImage image = solidImage(6, 4, Qt::white);
    image.setPixelColor(0, 0, Qt::red);  // stored in the last row of the file
    QByteArray bytes = bitmapBytes(image);
    littleEndian::put32(bytes, 22, static_cast<std::uint32_t>(-4));  // the rows read top down
    writeFile(pathOf(QStringLiteral("flipped.bmp")), bytes);
    const QImage loaded =
        readPictureFile(pathOf(QStringLiteral("flipped.bmp")), kWindowPictureSize);
    EXPECT_EQ(loaded.size(), QSize(6, 4));
    EXPECT_EQ(loaded.pixelColor(0, 3), QColor(Qt::red));
}

// A 4096 x 4096 picture at one bit a pixel: its top row (the file's last)
// in the second colour, the rest in the first.
QByteArray hugeTwoColourBitmap(QRgb rest, QRgb topRow) {
    bmpfile::Bitmap bitmap;
    bitmap.width = 1;
    bitmap.height = 1;
    bitmap.bitsPerPixel = 1;
    bitmap.palette = {rest, topRow};
    bitmap.pixels = {0};
    QByteArray bytes = bmpfile::build(bitmap);
    const qsizetype offset = bmpfile::pixelOffset(bitmap);
    const qsizetype stride = bmpfile::rowStride(kMaxPictureSide, 1);
    littleEndian::put32(bytes, 18, kMaxPictureSide);
    littleEndian::put32(bytes, 22, kMaxPictureSide);
    bytes.truncate(offset);
    return bytes + QByteArray(stride * (kMaxPictureSide - 1), '\0') + QByteArray(stride, '\xFF');
}

// Controls keep no more of a picture than they show: 24 tiles of 4096 x 4096
// hold 24 tile-sized images, the window one of its own size.
TEST_F(ScratchWindowTest, PicturesKeptAreNoLargerThanWhatIsShown) {
    copyRealPicture(QStringLiteral("title 01.bmp"));
    writeFile(pathOf(QStringLiteral("background.bmp")),
              hugeTwoColourBitmap(qRgb(0, 128, 0), qRgb(0, 0, 128)));
    writeFile(pathOf(QStringLiteral("lawnmower.bmp")),
              hugeTwoColourBitmap(qRgb(200, 0, 0), qRgb(255, 255, 0)));
    writeFile(pathOf(QStringLiteral("lawnmower 2.bmp")),
              hugeTwoColourBitmap(qRgb(0, 0, 200), qRgb(0, 255, 255)));
    window->load();
    window->findChild<QAction*>("mnuNew")->trigger();
    // Capturing starts just before the click, so the empty output speaks for the loads of the new
    // game and not for those at start-up.
    CaptureStderr();
    window->findChild<QPushButton*>("CmdOK")->click();
    EXPECT_EQ(GetCapturedStderr(), "");

    const QImage lawn = window->findChild<PictureView*>("clientArea")->picture();
    EXPECT_EQ(lawn.size(), QSize(425, 435));
    // The top row has its own colour, and the bottom corner of the client area has the other: the
    // kept image is the picture's top left part, cut to size.
    EXPECT_EQ(lawn.pixel(424, 0), qRgb(0, 0, 128));
    EXPECT_EQ(lawn.pixel(424, 434), qRgb(0, 128, 0));
    for (int n = 1; n <= kTileCount; ++n) {
        SCOPED_TRACE(n);
        const QImage tile =
            window->findChild<PictureView*>(QStringLiteral("ImgGrass%1").arg(n))->picture();
        EXPECT_EQ(tile.size(), QSize(83, 81));
        // The tile's place on the lawn decides which mower file it shows: left-facing tiles have
        // the colours of "lawnmower 2.bmp", the others those of "lawnmower.bmp". Wrapping one side
        // in std::string compares the text and not pointers.
        const bool left = std::string(LawnTileAt(n).mowerPicture) == kMowerLeft;
        // Row 1 must already have the colour of the rest. Shrinking 4096 rows to 81 would merge
        // about 50 into each, so a one-row edge this sharp shows cutting and not scaling.
        EXPECT_EQ(tile.pixel(82, 1), left ? qRgb(0, 0, 200) : qRgb(200, 0, 0));
        EXPECT_EQ(tile.pixel(82, 0), left ? qRgb(0, 255, 255) : qRgb(255, 255, 0));
    }
}

// A file that cannot be read as a picture is named on stderr, in one error
// message with the reason; the window keeps the picture it had (none) and
// Form_Load goes on to hide the controls and start the title. One file for
// each way a load fails: not found in any folder, refused when opened,
// refused by each decoder. The reader's own tests hold every reason word for
// word.
TEST(PictureFailureTest, UnreadableFileIsReportedInOneLineAndStartUpGoesOn) {
    const QByteArray bitmap = bitmapBytes(solidImage(16, 8, Qt::red));
    QByteArray hugePng = pngBytes(solidImage(16, 8, Qt::red));
    hugePng[16] = 1;  // width 16 becomes 16777232 in the big-endian header

    enum class Kind { Missing, Folder, Bytes };
    const struct {
        const char* what;
        Kind kind;
        QByteArray bytes;
        const char* reason;  // after the path; a missing file is named with the folders
    } cases[] = {
        {"missing", Kind::Missing, {}, nullptr},
        {"folder", Kind::Folder, {}, "not a regular file"},
        {"bitmap cut", Kind::Bytes, bitmap.left(20), "bitmap header cut short: 20 of 54 bytes"},
        {"PNG of absurd width", Kind::Bytes, hugePng,
         "PNG picture dimensions 16777232 x 8 are out of range (1 to 4096 pixels a side)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString path = folder.path() + QStringLiteral("/title 01.bmp");
        switch (c.kind) {
            case Kind::Missing:
                break;
            case Kind::Folder:
                ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("title 01.bmp")));
                break;
            case Kind::Bytes:
                writeFile(path, c.bytes);
                break;
        }

        MainWindow window(onlyFolder(folder.path()));
        CaptureStderr();
        window.load();
        const std::string printed = GetCapturedStderr();
        EXPECT_EQ(printed, c.kind == Kind::Missing
                               ? "turfwrath: cannot load picture 'title 01.bmp': not found in '" +
                                     systemPath(folder.path()) + "'\n"
                               : "turfwrath: cannot load picture '" + systemPath(path) +
                                     "': " + c.reason + "\n");

        EXPECT_TRUE(window.findChild<PictureView*>("clientArea")->pictureName().isEmpty());
        EXPECT_EQ(window.IsVisible(Control::Frame1), kFalse) << "Form_Load stopped";
        EXPECT_TRUE(window.findChild<QTimer*>("TmrStartup")->isActive());
    }
}

TEST_F(ScratchWindowTest, FileWithoutReadPermissionIsReported) {
    const QString path = pathOf(QStringLiteral("title 01.bmp"));
    writeFile(path, bitmapBytes(solidImage(4, 4, Qt::red)));
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
    if (::access(path.toLocal8Bit().constData(), R_OK) == 0) {
        GTEST_SKIP() << "this user reads files regardless of their permissions";
    }
    CaptureStderr();
    window->load();
    const std::string printed = GetCapturedStderr();
    EXPECT_EQ(printed, "turfwrath: cannot load picture '" + systemPath(path) +
                           "': cannot open the file: Permission denied\n");
}

// A load that fails in the middle of a handler leaves that control with the
// picture it had, and the handler goes on to its end: one error message on
// stderr per failed load, and a whole new game laid out.
TEST_F(ScratchWindowTest, FailedLoadKeepsTheTilesPictureAndTheHandlerGoesOn) {
    for (const char* name :
         {"title 01.bmp", "background.bmp", "lawnmower.bmp", "lawnmower 2.bmp"}) {
        copyRealPicture(QString::fromLatin1(name));
    }
    window->load();
    window->findChild<QAction*>("mnuNew")->trigger();
    window->findChild<QPushButton*>("CmdOK")->click();
    const auto* tile7 = window->findChild<PictureView*>(QStringLiteral("ImgGrass7"));
    const QImage mower2 = tile7->picture();
    ASSERT_FALSE(mower2.isNull());

    const QString missing = pathOf(QStringLiteral("lawnmower 2.bmp"));
    ASSERT_TRUE(QFile::remove(missing));
    writeFile(pathOf(QStringLiteral("lawnmower.bmp")), bitmapBytes(solidImage(83, 81, Qt::red)));
    window->findChild<QAction*>("mnuNew")->trigger();
    CaptureStderr();
    window->findChild<QPushButton*>("CmdOK")->click();
    const std::string line = "turfwrath: cannot load picture 'lawnmower 2.bmp': not found in '" +
                             systemPath(folder.path()) + "'\n";
    std::string tenLines;
    for (int n = 0; n < 10; ++n) {
        tenLines += line;
    }
    EXPECT_EQ(GetCapturedStderr(), tenLines) << "tiles 6 to 10 and 16 to 20";

    // Rows 2 and 4 keep the mower they had; the others take the new file.
    for (int n = 1; n <= kTileCount; ++n) {
        SCOPED_TRACE(n);
        const auto* view = window->findChild<PictureView*>(QStringLiteral("ImgGrass%1").arg(n));
        const bool leftwards = (n >= 6 && n <= 10) || (n >= 16 && n <= 20);
        if (leftwards) {
            EXPECT_EQ(view->picture(), mower2);
        } else {
            EXPECT_EQ(view->picture().pixelColor(40, 40), QColor(Qt::red));
        }
    }
    EXPECT_EQ(window->IsVisible(Control::Frame1), kFalse);
    EXPECT_EQ(window->IsVisible(Control::CmdMow), kTrue);
    EXPECT_EQ(window->form().state().Lives, 3);
    EXPECT_EQ(window->findChild<QLabel*>("LblLives")->text(),
              QStringLiteral("Number of lives = 3"));
}

}  // namespace
}  // namespace widgets
