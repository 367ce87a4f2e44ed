// Partners drawn at twice the size: which file the game reads for a scaled
// screen, and what it does when the partner is stale or broken. The loader
// is asked with the ratio directly, so this runs at any screen scale.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include "qt/picture_loader.h"
#include "support/crc32.h"
#include "widget_support.h"

namespace widgets {
namespace {

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

class DoubleResolutionTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    QString pathOf(const QString& name) const { return folder.path() + QLatin1Char('/') + name; }

    // A tile bitmap in one colour and a partner of twice its size in another.
    void writePair(const QString& stem, QColor single, QColor twice) {
        writeFile(pathOf(stem + ".bmp"), bitmapBytes(solidImage(83, 81, single)));
        writeFile(pathOf(stem + "@2x.png"), pngBytes(solidImage(166, 162, twice)));
    }

    void setModified(const QString& name, const QDateTime& when) {
        QFile file(pathOf(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
    }

    Picture load(const char* fileName, qreal ratio) {
        return PictureLoader(onlyFolder(folder.path())).load(fileName, ratio);
    }

    QTemporaryDir folder;
};

TEST_F(DoubleResolutionTest, ScaledScreensReadThePartnerAndShowItAtTheSameSize) {
    writePair("C", Qt::red, Qt::blue);
    const struct {
        qreal ratio;
        QColor shown;
        qreal pictureRatio;
    } cases[] = {
        {1.0, Qt::red, 1.0},  {1.25, Qt::blue, 2.0}, {1.5, Qt::blue, 2.0},
        {2.0, Qt::blue, 2.0}, {3.0, Qt::blue, 2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ratio);
        const QImage image = pictureImage(load("\\C.bmp", c.ratio));
        EXPECT_EQ(image.pixelColor(10, 10), c.shown);
        EXPECT_EQ(image.devicePixelRatio(), c.pictureRatio);
        EXPECT_EQ(image.deviceIndependentSize(), QSizeF(83, 81));
    }
}

TEST_F(DoubleResolutionTest, PartnerIsReadAfreshAtEveryLoad) {
    writePair("o", Qt::red, Qt::blue);
    EXPECT_EQ(pictureImage(load("\\o.bmp", 2)).pixelColor(1, 1), QColor(Qt::blue));
    writeFile(pathOf("o@2x.png"), pngBytes(solidImage(166, 162, Qt::green)));
    EXPECT_EQ(pictureImage(load("\\o.bmp", 2)).pixelColor(1, 1), QColor(Qt::green));
}

// A picture the player replaced after the build wrote its partner keeps the
// player's picture on every screen; a partner written after its bitmap, or at
// the same moment, is the bitmap's own.
TEST_F(DoubleResolutionTest, PictureNewerThanItsPartnerIsShownFromItsOwnFile) {
    const QDateTime built = QDateTime::currentDateTime().addDays(-2);
    const struct {
        const char* what;
        qint64 bitmapAfterPartnerSecs;
        QColor shown;
    } cases[] = {
        {"replaced by the player", 3600, Qt::red},
        {"written together", 0, Qt::blue},
        // Coarse or fine-grained file times can put the bitmap a moment after.
        {"bitmap stamped a moment later", 1, Qt::blue},
        {"partner written later", -5, Qt::blue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writePair("n", Qt::red, Qt::blue);
        setModified("n@2x.png", built);
        setModified("n.bmp", built.addSecs(c.bitmapAfterPartnerSecs));
        CaptureStderr();
        EXPECT_EQ(pictureImage(load("\\n.bmp", 2)).pixelColor(3, 3), c.shown);
        EXPECT_EQ(GetCapturedStderr(), "");
    }
}

TEST_F(DoubleResolutionTest, MissingPartnerIsSilentAndTheBitmapIsShown) {
    writeFile(pathOf("g.bmp"), bitmapBytes(solidImage(83, 81, Qt::red)));
    CaptureStderr();
    const QImage image = pictureImage(load("\\g.bmp", 2));
    EXPECT_EQ(GetCapturedStderr(), "");
    EXPECT_EQ(image.pixelColor(3, 3), QColor(Qt::red));
    EXPECT_EQ(image.devicePixelRatio(), 1.0);
}

// The partner lies beside the file found, never elsewhere: without the
// bitmap there is nothing to be a partner of.
TEST_F(DoubleResolutionTest, PartnerWithoutItsBitmapIsNotShown) {
    writeFile(pathOf("r@2x.png"), pngBytes(solidImage(166, 162, Qt::blue)));
    EXPECT_THROW(load("\\r.bmp", 2), PictureLoadError);
}

TEST_F(DoubleResolutionTest, BrokenPartnerIsReportedOnceAndTheBitmapIsShown) {
    const QByteArray png = pngBytes(solidImage(166, 162, Qt::blue));
    // The header's width, big-endian after the signature and the chunk's
    // length and type; the chunk's checksum made to match it again.
    QByteArray hugePng = png;
    hugePng.replace(16, 4, QByteArray::fromHex("00010000"));
    qToBigEndian(checksum::crc32(hugePng.mid(12, 17)), hugePng.data() + 29);
    QByteArray damaged = png;
    damaged[static_cast<int>(damaged.size()) - 20] ^= 0x55;  // inside the last data chunk
    enum class Kind { Bytes, Folder };
    const struct {
        const char* what;
        Kind kind;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"empty", Kind::Bytes, QByteArray(), "file is empty"},
        {"not a picture", Kind::Bytes, QByteArray("GIF89a\x02\x00\x02\x00"),
         "neither a BMP nor a PNG"},
        {"cut short", Kind::Bytes, png.left(png.size() / 2), "cut short"},
        {"no end chunk", Kind::Bytes, png.left(png.size() - 12), "cut short"},
        {"damaged", Kind::Bytes, damaged, "damaged"},
        {"absurd width", Kind::Bytes, hugePng, "out of range"},
        {"a folder", Kind::Folder, {}, "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir scratch;
        ASSERT_TRUE(scratch.isValid());
        const QString partner = scratch.path() + "/t@2x.png";
        writeFile(scratch.path() + "/t.bmp", bitmapBytes(solidImage(83, 81, Qt::red)));
        if (c.kind == Kind::Folder) {
            ASSERT_TRUE(QDir(scratch.path()).mkdir("t@2x.png"));
        } else {
            writeFile(partner, c.bytes);
        }

        CaptureStderr();
        QImage image;
        ASSERT_NO_THROW(
            image = pictureImage(PictureLoader(onlyFolder(scratch.path())).load("\\t.bmp", 2)));
        const std::string printed = GetCapturedStderr();
        const std::string prefix = "turfwrath: cannot load picture '" + systemPath(partner) + "': ";
        EXPECT_EQ(printed.rfind(prefix, 0), 0u) << printed;
        EXPECT_NE(printed.find(c.reason), std::string::npos) << printed;
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
        EXPECT_EQ(image.pixelColor(3, 3), QColor(Qt::red));
        EXPECT_EQ(image.devicePixelRatio(), 1.0);
    }
}

TEST_F(DoubleResolutionTest, ThePartnersOfTheBuildAreEveryPicturesOwn) {
    const PictureLoader loader(onlyFolder(realPictureFolder()));
    for (const char* name : {"\\title 01.bmp", "\\C.bmp", "\\!.bmp", "\\lawnmower 2.bmp"}) {
        SCOPED_TRACE(name);
        const QImage single = pictureImage(loader.load(name, 1));
        const QImage twice = pictureImage(loader.load(name, 2));
        EXPECT_EQ(single.devicePixelRatio(), 1.0);
        EXPECT_EQ(twice.devicePixelRatio(), 2.0);
        EXPECT_EQ(twice.size(), single.size() * 2);
    }
}

}  // namespace
}  // namespace widgets
