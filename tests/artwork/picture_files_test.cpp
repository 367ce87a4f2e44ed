// Checks the picture files that the generator writes beside the game, and the drawing itself.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "art/art.h"
#include "art/bmp.h"

namespace {

QString pictureDir() {
    return QStringLiteral(TURFWRATH_PICTURE_DIR);
}

// The double-resolution partner of a picture, as the build wrote it.
QImage readDoublePicture(const QString& name) {
    const QString path = pictureDir() + "/" + art::doubleResolutionName(name);
    QImage image(path, "PNG");
    if (image.isNull()) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

QByteArray readPicture(const QString& name) {
    QFile file(pictureDir() + "/" + name);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << name.toStdString();
        return {};
    }
    return file.readAll();
}

std::uint32_t u32(const QByteArray& bytes, int at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return value;
}

std::uint16_t u16(const QByteArray& bytes, int at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                      static_cast<std::uint8_t>(bytes[at + 1]) << 8);
}

// The list of the game's pictures, with what shows each: the window or a tile.
enum class Kind { Window, Tile };
struct Listed {
    QString name;
    Kind kind;
};
const QList<Listed>& pictureList() {
    static const QList<Listed> list = {
#define TURFWRATH_PICTURE(name, kind) {QStringLiteral(name), Kind::kind},
#include "picture_files.def"
    };
    return list;
}

bool isWindowPicture(const QString& name) {
    for (const Listed& picture : pictureList()) {
        if (picture.name == name) {
            return picture.kind == Kind::Window;
        }
    }
    ADD_FAILURE() << name.toStdString() << " is not on the list of pictures";
    return false;
}

// The colour of a pixel of a 24-bit bottom-up file, as 0xRRGGBB.
std::uint32_t pixelOf(const QByteArray& bmp, int x, int y) {
    const int width = static_cast<int>(u32(bmp, 18));
    const int height = static_cast<int>(u32(bmp, 22));
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    const int at = static_cast<int>(u32(bmp, 10)) + (height - 1 - y) * rowBytes + x * 3;
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(bmp[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(bmp[at + 1])) << 8 |
           static_cast<std::uint8_t>(bmp[at]);
}

TEST(PictureFiles, EveryFileIsAnUncompressed24BitBitmapOfItsSize) {
    const QStringList names = art::pictureNames();
    ASSERT_EQ(names.size(), 48);
    EXPECT_EQ(std::set<QString>(names.begin(), names.end()).size(), 48u);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray bmp = readPicture(name);
        ASSERT_GE(bmp.size(), 54);
        const std::uint32_t width = isWindowPicture(name) ? 425 : 83;
        const std::uint32_t height = isWindowPicture(name) ? 435 : 81;
        const std::uint32_t rowBytes = (width * 3 + 3) / 4 * 4;
        EXPECT_EQ(bmp.left(2), QByteArray("BM"));
        EXPECT_EQ(u32(bmp, 2), static_cast<std::uint32_t>(bmp.size()));
        EXPECT_EQ(u32(bmp, 10), 54u);  // pixels right after the two headers
        EXPECT_EQ(u32(bmp, 14), 40u);  // BITMAPINFOHEADER
        EXPECT_EQ(u32(bmp, 18), width);
        EXPECT_EQ(u32(bmp, 22), height);  // positive: bottom-up
        EXPECT_EQ(u16(bmp, 26), 1);       // planes
        EXPECT_EQ(u16(bmp, 28), 24);      // bits per pixel
        EXPECT_EQ(u32(bmp, 30), 0u);      // BI_RGB
        EXPECT_EQ(u32(bmp, 46), 0u);      // no palette
        EXPECT_EQ(static_cast<std::uint32_t>(bmp.size()), 54 + rowBytes * height);
        const QImage loaded = QImage::fromData(bmp, "BMP");
        EXPECT_EQ(loaded.size(), QSize(static_cast<int>(width), static_cast<int>(height)));
    }
}

// No two pictures of the same size are the same picture.
TEST(PictureFiles, PicturesThatShowDifferentThingsDiffer) {
    for (const Kind kind : {Kind::Window, Kind::Tile}) {
        std::vector<QString> names;
        std::vector<QByteArray> files;
        for (const Listed& picture : pictureList()) {
            if (picture.kind == kind) {
                names.push_back(picture.name);
                files.push_back(readPicture(picture.name));
            }
        }
        for (std::size_t i = 0; i < names.size(); ++i) {
            for (std::size_t j = i + 1; j < names.size(); ++j) {
                EXPECT_NE(files[i], files[j]) << names[i].toStdString() << " and "
                                              << names[j].toStdString() << " are the same";
            }
        }
    }
}

TEST(PictureFiles, BlackPicturesAreBlack) {
    for (const QString& name : {QStringLiteral("black.bmp"), QStringLiteral("blank.bmp")}) {
        const QByteArray bmp = readPicture(name);
        ASSERT_GT(bmp.size(), 54);
        EXPECT_EQ(bmp.mid(54).count('\0'), bmp.size() - 54) << name.toStdString();
    }
}

// A mower tile shows the lawn around the mower: where the mower and its cut strip are not, the
// tile must match the background at every place of the path, or the tile shows as a square.
TEST(PictureFiles, MowerTilesBlendIntoTheLawnAtEveryCell) {
    const QByteArray lawn = readPicture("background.bmp");
    ASSERT_GT(lawn.size(), 54);
    for (const QString& name :
         {QStringLiteral("lawnmower.bmp"), QStringLiteral("lawnmower 2.bmp")}) {
        const QByteArray tile = readPicture(name);
        ASSERT_GT(tile.size(), 54);
        int mismatches = 0;
        for (int cell = 0; cell < 24; ++cell) {
            const int left = cell % 5 * 80;
            const int top = cell / 5 * 80;
            // The top of the tile, above the mower's handle, and its left and right edges.
            for (int y = 0; y < 81; ++y) {
                for (int x = 0; x < 83; ++x) {
                    if (y < 8 || x == 0 || x == 82) {
                        mismatches += pixelOf(tile, x, y) != pixelOf(lawn, left + x, top + y);
                    }
                }
            }
        }
        EXPECT_EQ(mismatches, 0) << name.toStdString();
    }
}

// The same at twice the size: the grass is drawn at 2x, so the tile must still match the lawn
// pixel for pixel, over the same strips (twice as wide).
TEST(PictureFiles, DoubleResolutionMowerTilesBlendIntoTheDoubleResolutionLawn) {
    const QImage lawn = readDoublePicture("background.bmp");
    ASSERT_EQ(lawn.size(), QSize(850, 870));
    for (const QString& name :
         {QStringLiteral("lawnmower.bmp"), QStringLiteral("lawnmower 2.bmp")}) {
        const QImage tile = readDoublePicture(name);
        ASSERT_EQ(tile.size(), QSize(166, 162));
        int mismatches = 0;
        for (int cell = 0; cell < 24; ++cell) {
            const int left = cell % 5 * 160;
            const int top = cell / 5 * 160;
            for (int y = 0; y < 162; ++y) {
                for (int x = 0; x < 166; ++x) {
                    if (y < 16 || x < 2 || x >= 164) {
                        mismatches += tile.pixel(x, y) != lawn.pixel(left + x, top + y);
                    }
                }
            }
        }
        EXPECT_EQ(mismatches, 0) << name.toStdString();
    }
}

TEST(PictureFiles, DrawingIsRepeatableAndMatchesTheFiles) {
    for (const QString& name : art::pictureNames()) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray first = art::encodeBmp24(art::drawPicture(name));
        // Compared as a whole; a dump of two bitmaps would say nothing.
        EXPECT_TRUE(first == art::encodeBmp24(art::drawPicture(name))) << "differs when redrawn";
        EXPECT_TRUE(first == readPicture(name)) << "differs from the file of the build";
    }
}

// Each picture has a partner drawn at twice the size from the same drawing: a PNG of twice the
// width and height that, brought down to the bitmap's size, looks like the bitmap. Fine detail
// differs (that is the point), so they are compared by their average difference, and by the
// worst 8 x 8 block, which catches a shape that moved or went missing.
TEST(PictureFiles, EachPictureHasADoubleResolutionPartnerThatResemblesIt) {
    for (const QString& name : art::pictureNames()) {
        SCOPED_TRACE(name.toStdString());
        const QImage single =
            QImage::fromData(readPicture(name), "BMP").convertToFormat(QImage::Format_RGB32);
        const QImage twice = readDoublePicture(name);
        ASSERT_FALSE(single.isNull());
        ASSERT_EQ(twice.size(), single.size() * 2);

        // Each bitmap pixel against the mean of the four pixels it became.
        const int blocks = 8;
        std::vector<double> blockError(static_cast<std::size_t>((single.width() / blocks + 1) *
                                                                (single.height() / blocks + 1)));
        double total = 0;
        for (int y = 0; y < single.height(); ++y) {
            for (int x = 0; x < single.width(); ++x) {
                double error = 0;
                for (int channel = 0; channel < 3; ++channel) {
                    const auto part = [channel](QRgb c) {
                        return channel == 0 ? qRed(c) : channel == 1 ? qGreen(c) : qBlue(c);
                    };
                    const double mean =
                        (part(twice.pixel(2 * x, 2 * y)) + part(twice.pixel(2 * x + 1, 2 * y)) +
                         part(twice.pixel(2 * x, 2 * y + 1)) +
                         part(twice.pixel(2 * x + 1, 2 * y + 1))) /
                        4.0;
                    error += std::abs(mean - part(single.pixel(x, y)));
                }
                total += error / 3;
                blockError[static_cast<std::size_t>(y / blocks * (single.width() / blocks + 1) +
                                                    x / blocks)] += error / 3;
            }
        }
        const double meanError = total / (single.width() * single.height());
        const double worstBlock =
            *std::max_element(blockError.begin(), blockError.end()) / (blocks * blocks);
        EXPECT_LT(meanError, 4.0);
        EXPECT_LT(worstBlock, 32.0);
    }
}

TEST(PictureFiles, DoubleResolutionDrawingIsRepeatableAndMatchesTheFiles) {
    for (const QString& name : art::pictureNames()) {
        SCOPED_TRACE(name.toStdString());
        const QImage drawn = art::drawPicture(name, 2);
        EXPECT_EQ(drawn.devicePixelRatio(), 2.0);
        const QImage pixels = drawn.convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(pixels == art::drawPicture(name, 2).convertToFormat(QImage::Format_RGB32))
            << "differs when redrawn";
        // The device pixel ratio stays with the drawing; the file holds the pixels.
        QImage fromFile = readDoublePicture(name);
        fromFile.setDevicePixelRatio(2);
        EXPECT_TRUE(pixels == fromFile) << "differs from the file of the build";
    }
}

TEST(PictureFiles, DoubleResolutionNamesSitBesideTheBitmaps) {
    const struct {
        const char* name;
        const char* doubled;
    } cases[] = {
        {"title 01.bmp", "title 01@2x.png"},
        {"C.bmp", "C@2x.png"},
        {"!.bmp", "!@2x.png"},
        {"lawnmower 2.bmp", "lawnmower 2@2x.png"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(art::doubleResolutionName(QString::fromLatin1(c.name)),
                  QString::fromLatin1(c.doubled));
    }
}

TEST(BmpEncoding, RowsAreBottomUpBlueGreenRedAndPaddedToFourBytes) {
    // Widths 1 to 4 need 1, 2, 3 and 0 bytes of padding.
    for (int width = 1; width <= 4; ++width) {
        SCOPED_TRACE(width);
        QImage image(width, 2, QImage::Format_RGB32);
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, 0, qRgb(10 + x, 20, 30));  // top row
            image.setPixel(x, 1, qRgb(40 + x, 50, 60));  // bottom row
        }
        const QByteArray bmp = art::encodeBmp24(image);
        const int rowBytes = (width * 3 + 3) / 4 * 4;
        ASSERT_EQ(bmp.size(), 54 + 2 * rowBytes);
        QByteArray expected;
        for (int y : {1, 0}) {
            for (int x = 0; x < width; ++x) {
                const QRgb c = image.pixel(x, y);
                expected.append(static_cast<char>(qBlue(c)));
                expected.append(static_cast<char>(qGreen(c)));
                expected.append(static_cast<char>(qRed(c)));
            }
            expected.append(QByteArray(rowBytes - width * 3, '\0'));
        }
        EXPECT_EQ(bmp.mid(54), expected);
        EXPECT_EQ(u32(bmp, 34), static_cast<std::uint32_t>(2 * rowBytes));
    }
}

}  // namespace
