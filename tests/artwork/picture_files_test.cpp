// Checks the picture files that the generator writes beside the game, and the drawing itself.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPathStroker>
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
#include "art/pictures.h"
#include "art/style.h"
#include "game/lawn.h"
#include "qt/window_layout.h"
#include "reader/picture_decoding.h"
#include "reader/picture_file.h"
#include "support/read_picture_file.h"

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
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                         : QImage::Format_RGB32);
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

// The tiles laid over the lawn, which show it round what they show: the two mowers, the
// explosion, and the blank tile that covers the whole lawn at the end of the last level.
const QStringList kPlayTiles = {"lawnmower.bmp", "lawnmower 2.bmp", "bang 1.bmp",
                                "bang 2.bmp",    "bang 3.bmp",      "blank.bmp"};

// A picture file as the game reads it: the bitmap, or at scale 2 its partner, decoded by the
// game's own reader into the pixels the window paints.
QImage gamePicture(const QString& name, int scale) {
    const QString file = scale == 1 ? name : art::doubleResolutionName(name);
    try {
        return readPictureFile(pictureDir() + "/" + file, kWholePicture);
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
        return {};
    }
}

// The window's picture with a tile painted over it at the tile's place, as the window does:
// the tile's pixels blended over the picture's where it is transparent.
QImage composited(const QImage& window, const QImage& tile, QPoint at) {
    QImage shown = window.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&shown);
    painter.drawImage(at, tile);
    painter.end();
    return shown;
}

// Window pictures and the victory's tiles are opaque, 24 bits a pixel with the plainest
// header; the play tiles carry an alpha channel: 32 bits a pixel, bit-field masks in a
// BITMAPV5HEADER. Qt's own reader, which stands for every other viewer here, must read both.
TEST(PictureFiles, EveryFileIsAnUncompressedBitmapOfItsSizeAndDepth) {
    const QStringList names = art::pictureNames();
    ASSERT_EQ(names.size(), 48);
    EXPECT_EQ(std::set<QString>(names.begin(), names.end()).size(), 48u);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray bmp = readPicture(name);
        ASSERT_GE(bmp.size(), 54);
        const bool alpha = kPlayTiles.contains(name);
        const std::uint32_t width = isWindowPicture(name) ? 425 : 83;
        const std::uint32_t height = isWindowPicture(name) ? 435 : 81;
        const std::uint32_t headerSize = alpha ? 124 : 40;
        const std::uint32_t rowBytes = alpha ? width * 4 : (width * 3 + 3) / 4 * 4;
        EXPECT_EQ(bmp.left(2), QByteArray("BM"));
        EXPECT_EQ(u32(bmp, 2), static_cast<std::uint32_t>(bmp.size()));
        EXPECT_EQ(u32(bmp, 10), 14 + headerSize);  // pixels right after the two headers
        EXPECT_EQ(u32(bmp, 14), headerSize);
        EXPECT_EQ(u32(bmp, 18), width);
        EXPECT_EQ(u32(bmp, 22), height);  // positive: bottom-up
        EXPECT_EQ(u16(bmp, 26), 1);       // planes
        EXPECT_EQ(u16(bmp, 28), alpha ? 32 : 24);
        EXPECT_EQ(u32(bmp, 30), alpha ? 3u : 0u);  // BI_BITFIELDS or BI_RGB
        EXPECT_EQ(u32(bmp, 46), 0u);               // no palette
        if (alpha) {
            EXPECT_EQ(u32(bmp, 54), 0x00FF0000u);  // red
            EXPECT_EQ(u32(bmp, 58), 0x0000FF00u);  // green
            EXPECT_EQ(u32(bmp, 62), 0x000000FFu);  // blue
            EXPECT_EQ(u32(bmp, 66), 0xFF000000u);  // alpha
            EXPECT_EQ(u32(bmp, 70), 0x73524742u);  // sRGB
        }
        EXPECT_EQ(static_cast<std::uint32_t>(bmp.size()), 14 + headerSize + rowBytes * height);
        const QImage loaded = QImage::fromData(bmp, "BMP");
        EXPECT_EQ(loaded.size(), QSize(static_cast<int>(width), static_cast<int>(height)));
        EXPECT_EQ(loaded.hasAlphaChannel(), alpha);
        EXPECT_EQ(readDoublePicture(name).hasAlphaChannel(), alpha) << "the @2x partner";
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

TEST(PictureFiles, TheBlackWindowIsBlack) {
    const QByteArray bmp = readPicture("black.bmp");
    ASSERT_GT(bmp.size(), 54);
    EXPECT_EQ(bmp.mid(54).count('\0'), bmp.size() - 54);
}

// A play tile shows the lawn under it along its edges, so no seam shows where it meets the
// lawn, on whichever of the 24 places it stands, at both sizes. The strip checked is as wide
// as the widest a tile shares with a neighbour (3 pixels at the right, and the same strip
// from the other side at the left).
TEST(PictureFiles, PlayTilesMeetTheLawnWithoutASeamWhereverTheyStand) {
    constexpr int kSeam = 3;
    for (const int scale : {1, 2}) {
        const QImage lawn =
            gamePicture("background.bmp", scale).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(lawn.size(), QSize(425, 435) * scale);
        for (const QString& name : kPlayTiles) {
            SCOPED_TRACE(name.toStdString() + " at scale " + std::to_string(scale));
            const QImage tile = gamePicture(name, scale);
            ASSERT_EQ(tile.size(), QSize(83, 81) * scale);
            int mismatches = 0;
            std::string first;
            for (int n = 1; n <= 24; ++n) {
                const int row = (n - 1) / 5;
                const int step = (n - 1) % 5;
                const int column = row % 2 == 0 ? step : 4 - step;  // the serpentine path
                const QPoint at(column * 80 * scale, row * 80 * scale);
                const QImage shown = composited(lawn, tile, at);
                for (int y = 0; y < tile.height(); ++y) {
                    for (int x = 0; x < tile.width(); ++x) {
                        const bool edge = x < kSeam * scale || x >= tile.width() - kSeam * scale ||
                                          y < kSeam * scale || y >= tile.height() - kSeam * scale;
                        const QPoint p = at + QPoint(x, y);
                        if (edge && lawn.rect().contains(p) && shown.pixel(p) != lawn.pixel(p)) {
                            if (mismatches++ == 0) {
                                first = "tile " + std::to_string(n) + " at (" + std::to_string(x) +
                                        ", " + std::to_string(y) + ")";
                            }
                        }
                    }
                }
            }
            EXPECT_EQ(mismatches, 0) << "the first at " << first;
        }
    }
}

// Where a play tile lets the lawn show through what it draws (the strip of cut grass under a
// mower, the mower's shadow, the scorch of the explosion), that fades in and out, with no hard
// edge on the lawn. Hard edges belong to what the tile draws opaque, outlined in ink: within
// two pixels of an opaque one (a drawing's antialiased edge, whose layers leave a few short of
// 255) the alpha may step at once; anywhere else it changes no faster than the fade along the
// tile's edges, from nothing to everything over kTileFade pixels of the picture, down a column
// or along a row. The part checked is the one that shows in full; its clear edges and their fade
// are the seam's.
TEST(PictureFiles, WhatPlayTilesLetTheLawnShowThroughFadesWithoutAHardEdge) {
    constexpr int kOpaque = 250;
    constexpr int kEdge = 2;
    constexpr int kInside = art::kTileClearEdge + art::kTileFade;
    constexpr int kInsideFoot = art::kTileClearFoot + art::kTileFade;
    for (const int scale : {1, 2}) {
        for (const QString& name : kPlayTiles) {
            SCOPED_TRACE(name.toStdString() + " at scale " + std::to_string(scale));
            const QImage tile = gamePicture(name, scale).convertToFormat(QImage::Format_ARGB32);
            ASSERT_EQ(tile.size(), QSize(kTileWidth, kTileHeight) * scale);
            const QRect full = tile.rect().adjusted(kInside * scale, kInside * scale,
                                                    -kInside * scale, -kInsideFoot * scale);
            const auto byTheDrawing = [&tile, scale](int x, int y) {
                for (int dy = -kEdge * scale; dy <= kEdge * scale; ++dy) {
                    for (int dx = -kEdge * scale; dx <= kEdge * scale; ++dx) {
                        if (tile.rect().contains(x + dx, y + dy) &&
                            qAlpha(tile.pixel(x + dx, y + dy)) >= kOpaque) {
                            return true;
                        }
                    }
                }
                return false;
            };
            int hard = 0;
            std::string first;
            for (int y = full.top(); y <= full.bottom(); ++y) {
                for (int x = full.left(); x <= full.right(); ++x) {
                    const int alpha = qAlpha(tile.pixel(x, y));
                    const int down = std::abs(qAlpha(tile.pixel(x, y + 1)) - alpha);
                    const int across = std::abs(qAlpha(tile.pixel(x + 1, y)) - alpha);
                    if (std::max(down, across) * scale * art::kTileFade > 255 &&
                        !byTheDrawing(x, y) && !byTheDrawing(x, y + 1) && !byTheDrawing(x + 1, y)) {
                        if (hard++ == 0) {
                            first = std::to_string(x) + ", " + std::to_string(y);
                        }
                    }
                }
            }
            EXPECT_EQ(hard, 0) << "steps of the alpha, the first at (" << first << ")";
        }
    }
}

// The blank tile covers the whole lawn at the end of the last level and then stands on the
// victory's black: it must show the lawn in the first place and black in the second.
TEST(PictureFiles, TheBlankTileShowsWhatLiesUnderIt) {
    for (const int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        const QImage lawn = gamePicture("background.bmp", scale);
        const QImage black = gamePicture("black.bmp", scale);
        const QImage blank = gamePicture("blank.bmp", scale);
        for (const QPoint cell : {QPoint(0, 0), QPoint(320, 80), QPoint(240, 320)}) {
            const QPoint at = cell * scale;
            const QRect place(at, blank.size());
            EXPECT_EQ(composited(lawn, blank, at).copy(place),
                      lawn.convertToFormat(QImage::Format_RGB32).copy(place));
            EXPECT_EQ(composited(black, blank, at).copy(place),
                      black.convertToFormat(QImage::Format_RGB32).copy(place));
        }
    }
}

// The bottom row of tiles stands at the lawn's foot; the lives label covers its last rows.
int firstRowUnderTheLabel() {
    return window_layout::kLblLives.place.top() - 4 * kCellSize;
}

// The rows of a picture, at its scale, that are not all one colour.
std::vector<int> unevenRows(const QImage& picture, const QRect& area, int scale) {
    const QRect pixels(area.topLeft() * scale, area.size() * scale);
    std::vector<int> uneven;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left() + 1; x <= pixels.right(); ++x) {
            if (picture.pixel(x, y) != picture.pixel(pixels.left(), y)) {
                uneven.push_back(y);
                break;
            }
        }
    }
    return uneven;
}

// Every play tile is one picture for all five rows, and in the bottom row the lives label
// covers its last rows: whatever it shows must stand above them, or the label would cut it
// off there.
TEST(PictureFiles, PlayTilesShowNothingWhereTheLivesLabelCoversTheBottomRow) {
    const int covered = firstRowUnderTheLabel();
    ASSERT_GT(covered, 0);
    ASSERT_LT(covered, kTileHeight);
    // The label, and the Mow button beside it, reach past the foot of the bottom row.
    ASSERT_GE(window_layout::kLblLives.place.bottom() + 1, 4 * kCellSize + kTileHeight);
    ASSERT_EQ(window_layout::kLblLives.place.bottom(), window_layout::kCmdMow.place.bottom());
    for (const int scale : {1, 2}) {
        for (const QString& name : kPlayTiles) {
            SCOPED_TRACE(name.toStdString() + " at scale " + std::to_string(scale));
            const QImage tile = gamePicture(name, scale);
            ASSERT_EQ(tile.height(), kTileHeight * scale);
            int shown = 0;
            for (int y = covered * scale; y < tile.height(); ++y) {
                for (int x = 0; x < tile.width(); ++x) {
                    shown += qAlpha(tile.pixel(x, y)) != 0;
                }
            }
            EXPECT_EQ(shown, 0) << "pixels in the rows from " << covered * scale;
        }
    }
}

// Below the lives label and the Mow button the lawn's last rows show across the whole width,
// under the controls' bottom edges: they are one plain colour, a clean edge of the picture.
TEST(PictureFiles, TheLawnEndsInAPlainEdgeUnderTheControls) {
    const int top = window_layout::kLblLives.place.bottom() + 1;
    const int height = window_layout::kClientArea.height() - top;
    ASSERT_GT(height, 0);
    for (const int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        const QImage lawn =
            gamePicture("background.bmp", scale).convertToFormat(QImage::Format_RGB32);
        const QRect under(0, top, window_layout::kClientArea.width(), height);
        EXPECT_EQ(unevenRows(lawn, under, scale), std::vector<int>());
        const QRgb edge = lawn.pixel(0, top * scale);
        EXPECT_EQ(lawn.pixel(lawn.width() - 1, lawn.height() - 1), edge);
    }
}

// The first New Game of a run shows the difficulty box over title.bmp: it stands on clear sky,
// each row round it and under it of the sky's one colour, with no cloud, tree or sun cut off
// by its edges.
TEST(PictureFiles, TheDifficultyBoxStandsOnClearSkyInTheTitlePicture) {
    constexpr int kMargin = 4;
    const QRect round = window_layout::kFrame1.place.adjusted(-kMargin, -kMargin, kMargin, kMargin);
    for (const int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        const QImage title = gamePicture("title.bmp", scale).convertToFormat(QImage::Format_RGB32);
        const std::vector<int> uneven = unevenRows(title, round, scale);
        EXPECT_TRUE(uneven.empty()) << uneven.size() << " rows, the first " << uneven.front();
    }
}

// Behind the title's fence the hills stand above its top rail all along it, so that no sky
// shows through its slots in any frame. The sky is the only pale blue there.
TEST(PictureFiles, TheTitlesFenceIsWholeInEveryFrame) {
    constexpr int kTopRail = 270;
    constexpr int kFoot = 300;
    const auto isSky = [](QRgb c) {
        return qBlue(c) >= 200 && qBlue(c) - qRed(c) >= 40 && qGreen(c) >= 150;
    };
    for (const Listed& picture : pictureList()) {
        if (!picture.name.startsWith("title")) {
            continue;
        }
        for (const int scale : {1, 2}) {
            SCOPED_TRACE(picture.name.toStdString() + " at scale " + std::to_string(scale));
            const QImage title = gamePicture(picture.name, scale);
            int sky = 0;
            for (int y = kTopRail * scale; y < kFoot * scale; ++y) {
                for (int x = 0; x < title.width(); ++x) {
                    sky += isSky(title.pixel(x, y));
                }
            }
            EXPECT_EQ(sky, 0);
        }
    }
}

// The party mower of the victory, with its horn in front and the grip of its handle behind,
// stands wholly inside its tile: nothing reaches the tile's outermost pixels.
TEST(PictureFiles, TheVictorysMowerStandsWhollyInsideItsTile) {
    for (const int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        const QImage tile =
            gamePicture("lawnmower 3.bmp", scale).convertToFormat(QImage::Format_RGB32);
        const QRect inside = tile.rect().adjusted(scale, scale, -scale, -scale);
        int touching = 0;
        for (int y = 0; y < tile.height(); ++y) {
            for (int x = 0; x < tile.width(); ++x) {
                touching += !inside.contains(x, y) && qGray(tile.pixel(x, y)) != 0;
            }
        }
        EXPECT_EQ(touching, 0);
    }
}

// The letters of the victory's word, which scroll through the top row of tiles (tiles 1 to 5)
// on the black of the victory.
const QStringList kLetterTiles = {"C.bmp", "o.bmp", "n.bmp", "g.bmp", "r.bmp", "a1.bmp",
                                  "t.bmp", "u.bmp", "l.bmp", "i.bmp", "s.bmp", "!.bmp"};

// The part of a tile of the top row that shows: the tile at its right covers its columns from
// where that tile stands, the row below its rows from where that row stands.
QSize shownPartOfATopRowTile() {
    const LawnTile& first = LawnTileAt(1);
    int right = kTileWidth;
    int below = kTileHeight;
    for (int n = 1; n <= 24; ++n) {
        const LawnTile& tile = LawnTileAt(n);
        if (tile.row == first.row && tile.column == first.column + 1) {
            right = tile.left - first.left;
        }
        if (tile.row == first.row + 1 && tile.column == first.column) {
            below = tile.top - first.top;
        }
    }
    return {right, below};
}

// Each letter, its rim and shadow included, stands inside the part of its tile that shows,
// and clear of that part's outermost pixels, so that none is cut flat at an edge: at its top
// and left by the edge of the tile, at its right and foot by the tiles that overlap it. What
// shows of a letter on the black is every pixel that is not black.
TEST(PictureFiles, TheVictorysLettersStandInsideThePartOfTheirTilesThatShows) {
    const QSize shown = shownPartOfATopRowTile();
    ASSERT_LT(shown.width(), kTileWidth);
    ASSERT_LT(shown.height(), kTileHeight);
    for (const int scale : {1, 2}) {
        for (const QString& name : kLetterTiles) {
            SCOPED_TRACE(name.toStdString() + " at scale " + std::to_string(scale));
            const QImage tile = gamePicture(name, scale).convertToFormat(QImage::Format_RGB32);
            ASSERT_EQ(tile.size(), QSize(kTileWidth, kTileHeight) * scale);
            const QRect clear(QPoint(1, 1) * scale, (shown - QSize(2, 2)) * scale);
            int cut = 0;
            std::string first;
            for (int y = 0; y < tile.height(); ++y) {
                for (int x = 0; x < tile.width(); ++x) {
                    if (!clear.contains(x, y) && (tile.pixel(x, y) & RGB_MASK) != 0) {
                        if (cut++ == 0) {
                            first = std::to_string(x) + ", " + std::to_string(y);
                        }
                    }
                }
            }
            EXPECT_EQ(cut, 0) << "pixels outside " << clear.width() << " x " << clear.height()
                              << " at " << scale << ", " << scale << ", the first at (" << first
                              << ")";
        }
    }
}

// The first New Game of a run shows the difficulty box over title.bmp at (120, 64), 153 x 137:
// the logo and its subtitle must stand clear of it, and inside the window.
TEST(PictureFiles, TheTitlesLetteringStandsClearOfTheDifficultyBox) {
    const QRectF lettering = art::titleLetteringArea();
    EXPECT_FALSE(lettering.intersects(QRectF(window_layout::kFrame1.place)))
        << lettering.top() << " to " << lettering.bottom();
    EXPECT_TRUE(QRectF(0, 0, 425, 435).contains(lettering))
        << lettering.left() << " to " << lettering.right();
}

// In the sunset of end 3.bmp each of the sun's rays, outline and all, shows whole above the
// hills, a pixel clear of them at least, or hides wholly behind the hills and the lawn: no tip
// or corner of one pokes over the hills' line.
TEST(PictureFiles, TheSunsetsRaysShowWholeOrNotAtAll) {
    const art::Sunset sunset = art::sunsetLayout();
    ASSERT_FALSE(sunset.rays.isEmpty());
    int shown = 0;
    for (qsizetype i = 0; i < sunset.rays.size(); ++i) {
        SCOPED_TRACE("ray " + std::to_string(i));
        const QPainterPath& ray = sunset.rays[i];
        QPainterPathStroker pixel;
        pixel.setWidth(2);
        const QPainterPath round = ray.united(pixel.createStroke(ray));
        const bool hidden = sunset.front.contains(ray);
        const bool clear = !sunset.front.intersects(round);
        EXPECT_TRUE(hidden || clear) << "cut by the hills round (" << ray.boundingRect().left()
                                     << ", " << ray.boundingRect().top() << ")";
        shown += clear;
    }
    EXPECT_GT(shown, 0) << "a sun without a ray";
}

TEST(PictureFiles, DrawingIsRepeatableAndMatchesTheFiles) {
    for (const QString& name : art::pictureNames()) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray first = art::encodeBmp(art::drawPicture(name));
        // Compared as a whole; a dump of two bitmaps would say nothing.
        EXPECT_TRUE(first == art::encodeBmp(art::drawPicture(name))) << "differs when redrawn";
        EXPECT_TRUE(first == readPicture(name)) << "differs from the file of the build";
    }
}

// Each picture has a partner drawn at twice the size from the same drawing: a PNG of twice the
// width and height that, brought down to the bitmap's size, looks like the bitmap. Fine detail
// differs (that is the point), so they are compared by their average difference, and by the
// worst 8 x 8 block, which catches a shape that moved or went missing. Pictures with
// transparency are compared with their alpha as a fourth channel, premultiplied as they are
// blended.
TEST(PictureFiles, EachPictureHasADoubleResolutionPartnerThatResemblesIt) {
    for (const QString& name : art::pictureNames()) {
        SCOPED_TRACE(name.toStdString());
        const QImage single = QImage::fromData(readPicture(name), "BMP")
                                  .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage twice =
            readDoublePicture(name).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const int channels = single.hasAlphaChannel() ? 4 : 3;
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
                for (int channel = 0; channel < channels; ++channel) {
                    const auto part = [channel](QRgb c) {
                        return channel == 0   ? qRed(c)
                               : channel == 1 ? qGreen(c)
                               : channel == 2 ? qBlue(c)
                                              : qAlpha(c);
                    };
                    const double mean =
                        (part(twice.pixel(2 * x, 2 * y)) + part(twice.pixel(2 * x + 1, 2 * y)) +
                         part(twice.pixel(2 * x, 2 * y + 1)) +
                         part(twice.pixel(2 * x + 1, 2 * y + 1))) /
                        4.0;
                    error += std::abs(mean - part(single.pixel(x, y)));
                }
                total += error / channels;
                blockError[static_cast<std::size_t>(y / blocks * (single.width() / blocks + 1) +
                                                    x / blocks)] += error / channels;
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
        // Compared in the form the file holds: eight bits a channel, alpha unpremultiplied.
        const QImage::Format format =
            drawn.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
        const QImage pixels = drawn.convertToFormat(format);
        EXPECT_TRUE(pixels == art::drawPicture(name, 2).convertToFormat(format))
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

// The 32-bit form keeps each pixel's colour unpremultiplied beside its alpha, rows bottom-up,
// and reads back the same in the game's reader and in Qt's.
TEST(BmpEncoding, ThirtyTwoBitRowsAreBottomUpBlueGreenRedAlpha) {
    QImage image(3, 2, QImage::Format_ARGB32);
    const QRgb top[] = {qRgba(255, 0, 0, 255), qRgba(0, 200, 100, 128), qRgba(0, 0, 0, 0)};
    const QRgb bottom[] = {qRgba(10, 20, 30, 1), qRgba(250, 240, 230, 254), qRgba(9, 8, 7, 64)};
    for (int x = 0; x < 3; ++x) {
        image.setPixel(x, 0, top[x]);
        image.setPixel(x, 1, bottom[x]);
    }
    const QByteArray bmp = art::encodeBmp32(image);
    EXPECT_EQ(art::encodeBmp(image), bmp) << "a picture with alpha keeps it";
    EXPECT_EQ(art::encodeBmp(image.convertToFormat(QImage::Format_RGB32)).size(), 54 + 2 * 12)
        << "an opaque picture takes 24 bits";
    ASSERT_EQ(bmp.size(), 14 + 124 + 2 * 3 * 4);
    EXPECT_EQ(u32(bmp, 34), 24u);  // the size of the pixels
    QByteArray expected;
    for (const QRgb* row : {bottom, top}) {
        for (int x = 0; x < 3; ++x) {
            expected.append(static_cast<char>(qBlue(row[x])));
            expected.append(static_cast<char>(qGreen(row[x])));
            expected.append(static_cast<char>(qRed(row[x])));
            expected.append(static_cast<char>(qAlpha(row[x])));
        }
    }
    EXPECT_EQ(bmp.mid(14 + 124), expected);

    const auto* bytes = reinterpret_cast<const std::uint8_t*>(bmp.constData());
    const DecodedPicture decoded =
        decodePicture(PictureBytes(bytes, static_cast<std::size_t>(bmp.size())), kWholePicture);
    ASSERT_TRUE(decoded.ok()) << decoded.refusal;
    EXPECT_EQ(decoded.image.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(decoded.image, image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    EXPECT_EQ(QImage::fromData(bmp, "BMP").convertToFormat(QImage::Format_ARGB32), image);
}

}  // namespace
