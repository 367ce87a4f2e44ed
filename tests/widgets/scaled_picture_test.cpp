// What the player sees of the pictures on a scaled screen. The scale is read
// when the application starts, so these tests run once for each scale, as
// separate test entries with QT_SCALE_FACTOR set (1, 1.25, 1.5 and 2); each checks
// what its own scale should show.

#include <QPainter>
#include <cmath>

#include "game/lawn.h"
#include "qt/picture_loader.h"
#include "widget_support.h"

namespace widgets {
namespace {

// The scale the entry was started with.
qreal scaleUnderTest() {
    bool ok = false;
    const qreal scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok ? scale : 1.0;
}

bool isWhole(qreal value) {
    return std::abs(value - std::round(value)) < 1e-9;
}

// The brightness of a device pixel, 0 for black and 1 for white.
double brightness(const QImage& shot, int x, int y) {
    return qGray(shot.pixel(x, y)) / 255.0;
}

class ScaledPictureTest : public ScratchWindowTest {
  protected:
    // The window after start-up, with "title 01.bmp" as its picture, grabbed
    // as the screen shows it (one image pixel a device pixel).
    QImage startAndGrab() {
        window->load();
        window->show();
        ratio = window->devicePixelRatioF();
        clientOffset = window->centralWidget()->pos();
        return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // The ink of a one-pixel vertical line of the window picture at column
    // `x`, measured across device pixels on the screen row at picture row
    // `y`: how many device pixels of white it amounts to.
    double inkOfColumn(const QImage& shot, int x, int y, double spread) const {
        const double centre = (clientOffset.x() + x + 0.5) * ratio;
        const int row = static_cast<int>((clientOffset.y() + y + 0.5) * ratio);
        double ink = 0;
        for (int dx = static_cast<int>(centre - spread) - 1; dx <= centre + spread; ++dx) {
            if (std::abs(dx + 0.5 - centre) < spread) {
                ink += brightness(shot, dx, row);
            }
        }
        return ink;
    }
    double inkOfRow(const QImage& shot, int x, int y, double spread) const {
        const double centre = (clientOffset.y() + y + 0.5) * ratio;
        const int column = static_cast<int>((clientOffset.x() + x + 0.5) * ratio);
        double ink = 0;
        for (int dy = static_cast<int>(centre - spread) - 1; dy <= centre + spread; ++dy) {
            if (std::abs(dy + 0.5 - centre) < spread) {
                ink += brightness(shot, column, dy);
            }
        }
        return ink;
    }

    qreal ratio = 1;
    QPoint clientOffset;
};

TEST_F(ScaledPictureTest, TheScreenHasTheScaleTheEntryWasStartedWith) {
    EXPECT_DOUBLE_EQ(window->devicePixelRatioF(), scaleUnderTest());
}

// The partner drawn at twice the size has a line one device pixel wide that
// the bitmap cannot hold. At 2 it reaches the screen as it is; at 1.25 and 1.5
// it is brought down smoothly, to five eighths and three quarters of a pixel of
// ink wherever it falls on the screen's pixels; at 1 the bitmap is shown and
// the partner is not read at all.
TEST_F(ScaledPictureTest, PartnerDetailReachesTheScreen) {
    writeFile(pathOf("title 01.bmp"), bitmapBytes(solidImage(425, 435, Qt::black)));
    QImage detailed = solidImage(850, 870, Qt::black);
    for (int y = 0; y < 870; ++y) {
        detailed.setPixelColor(201, y, Qt::white);  // half-way across picture pixel 100
    }
    for (int x = 0; x < 850; ++x) {
        detailed.setPixelColor(x, 301, Qt::white);
    }
    writeFile(pathOf("title 01@2x.png"), pngBytes(detailed));

    const QImage shot = startAndGrab();
    const double expected = ratio > 1 ? ratio / 2 : 0;
    EXPECT_NEAR(inkOfColumn(shot, 100, 50, 2 * ratio), expected, 0.15);
    EXPECT_NEAR(inkOfRow(shot, 50, 150, 2 * ratio), expected, 0.15);
    if (ratio == 2) {
        // Crisp: the partner's pixels are the screen's.
        const QPoint origin = clientOffset * 2;
        for (int y : {10, 400, 869}) {
            EXPECT_EQ(shot.pixelColor(origin + QPoint(201, y)), QColor(Qt::white)) << y;
            EXPECT_EQ(shot.pixelColor(origin + QPoint(200, y)), QColor(Qt::black)) << y;
            EXPECT_EQ(shot.pixelColor(origin + QPoint(202, y)), QColor(Qt::black)) << y;
        }
        EXPECT_EQ(shot.pixelColor(origin + QPoint(500, 301)), QColor(Qt::white));
        EXPECT_EQ(shot.pixelColor(origin + QPoint(500, 300)), QColor(Qt::black));
    }
}

// Without a partner the bitmap is enlarged: one-pixel lines at every phase
// of the screen's pixel grid must all come out equally thick. A whole factor
// gives each the same number of crisp device pixels; a fractional one must
// not give some lines one device pixel and others two.
TEST_F(ScaledPictureTest, WithoutAPartnerEveryLineKeepsTheSameWidth) {
    QImage lines = solidImage(425, 435, Qt::black);
    std::vector<int> at;
    for (int k = 30; k < 100; k += 3) {
        at.push_back(k);
        for (int i = 0; i < 425; ++i) {
            lines.setPixelColor(k, i < 435 ? i : 0, Qt::white);
            if (i < 425) {
                lines.setPixelColor(i, k, Qt::white);
            }
        }
    }
    writeFile(pathOf("title 01.bmp"), bitmapBytes(lines));

    const QImage shot = startAndGrab();
    for (int k : at) {
        SCOPED_TRACE(k);
        // Away from the crossings: the vertical lines on picture row 15, the
        // horizontal ones on picture column 15.
        EXPECT_NEAR(inkOfColumn(shot, k, 15, 1.5 * ratio), ratio, 0.25);
        EXPECT_NEAR(inkOfRow(shot, 15, k, 1.5 * ratio), ratio, 0.25);
    }
    if (isWhole(ratio)) {
        // Blocks, not blur: every device pixel is black or white.
        const int row = static_cast<int>((clientOffset.y() + 15) * ratio);
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, row);
            EXPECT_TRUE(c == QColor(Qt::black) || c == QColor(Qt::white)) << x;
        }
    }
}

// At every scale the picture covers the client area exactly: its last pixels
// reach the area's edge and nothing of it spills past.
TEST_F(ScaledPictureTest, PictureKeepsItsPlaceOnTheScreen) {
    QImage framed = solidImage(425, 435, Qt::blue);
    writeFile(pathOf("title 01.bmp"), bitmapBytes(framed));
    const QImage shot = startAndGrab();
    const QRect area(clientOffset, QSize(425, 435));
    // The device pixel under the middle of a window pixel.
    const auto device = [this](QPoint p) {
        return QPoint(static_cast<int>((p.x() + 0.5) * ratio),
                      static_cast<int>((p.y() + 0.5) * ratio));
    };
    EXPECT_EQ(shot.pixelColor(device(area.topLeft())), QColor(Qt::blue));
    EXPECT_EQ(shot.pixelColor(device(area.bottomRight())), QColor(Qt::blue));
    EXPECT_NE(shot.pixelColor(device(area.topLeft() - QPoint(0, 1))), QColor(Qt::blue))
        << "the picture spilt over the menu bar";
    EXPECT_EQ(shot.size(), (QSizeF(window->size()) * ratio).toSize());
}

// The play tiles carry an alpha channel: on the screen each is blended over the lawn at its
// place, and nothing of its square shows. The screen must show exactly the lawn with the
// tile's picture blended over it, at 1 from the bitmaps and at 2 from their partners; at 1.5
// the pictures are scaled on the way and the comparison would be of rounding.
TEST_F(ScaledPictureTest, PlayTilesAreBlendedOverTheLawn) {
    const qreal scale = scaleUnderTest();
    if (!isWhole(scale)) {
        GTEST_SKIP() << "compared where each picture pixel covers whole screen pixels";
    }
    for (const char* name : {"background", "lawnmower", "lawnmower 2", "bang 2"}) {
        // The bitmap first: a partner counts only when it is not older.
        copyRealPicture(QString::fromLatin1(name) + ".bmp");
        copyRealPicture(QString::fromLatin1(name) + "@2x.png");
    }
    window->show();
    for (const Control control : {Control::LblLives, Control::CmdMow, Control::Frame1}) {
        window->SetVisible(control, kFalse);
    }
    const QImage lawn = pictureImage(window->LoadPictureFile("\\background.bmp"));
    window->SetWindowPicture(window->LoadPictureFile("\\background.bmp"));
    const struct {
        int tile;
        const char* picture;
    } shown[] = {{13, "\\lawnmower.bmp"}, {7, "\\lawnmower 2.bmp"}, {24, "\\bang 2.bmp"}};
    QImage expected = lawn.convertToFormat(QImage::Format_RGB32);
    expected.setDevicePixelRatio(1);
    {
        QPainter painter(&expected);
        for (const auto& s : shown) {
            const Picture picture = window->LoadPictureFile(s.picture);
            window->SetTilePicture(Tile(s.tile), picture);
            window->SetVisible(Tile(s.tile), kTrue);
            QImage tile = pictureImage(picture);
            ASSERT_TRUE(tile.hasAlphaChannel()) << s.picture;
            tile.setDevicePixelRatio(1);
            const LawnTile place = LawnTileAt(s.tile);
            painter.drawImage(QPointF(place.left, place.top) * scale, tile);
        }
    }
    const QImage shot =
        window->centralWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shot.size(), expected.size());
    for (const auto& s : shown) {
        const LawnTile place = LawnTileAt(s.tile);
        const QRect area(QPoint(place.left, place.top) * scale, QSize(83, 81) * scale);
        EXPECT_TRUE(shot.copy(area) == expected.copy(area)) << s.picture;
    }
}

}  // namespace
}  // namespace widgets
