// The game's icon as the icon writer draws it for each size of the icon theme.
#include "art/icon.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>

namespace {

constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// How far two images of one size are apart, as the mean difference of their channels.
double meanDifference(const QImage& a, const QImage& b) {
    long long sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
        }
    }
    return static_cast<double>(sum) / (4.0 * a.width() * a.height());
}

// A badge with rounded corners: clear at the very corners, solid in the middle; the same
// pixels at every drawing; and the file of the build is that drawing.
TEST(IconTest, EachSizeIsARepeatableBadge) {
    for (int size : kSizes) {
        SCOPED_TRACE(size);
        const QImage icon = art::drawIcon(size);
        ASSERT_EQ(icon.size(), QSize(size, size));
        EXPECT_EQ(icon, art::drawIcon(size));
        for (QPoint corner :
             {QPoint(0, 0), QPoint(size - 1, 0), QPoint(0, size - 1), QPoint(size - 1, size - 1)}) {
            EXPECT_EQ(qAlpha(icon.pixel(corner)), 0) << corner.x() << "," << corner.y();
        }
        EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255);
        const QImage file(
            QStringLiteral(TURFWRATH_ICON_DIR "/%1x%1/apps/org.turfwrath.Turfwrath.png").arg(size));
        EXPECT_EQ(file.convertToFormat(QImage::Format_ARGB32), icon);
    }
    EXPECT_TRUE(art::drawIcon(15).isNull());
}

// The small sizes are drawings of their own, not the large icon scaled down.
TEST(IconTest, SmallSizesAreNotTheLargeOneScaledDown) {
    const QImage large = art::drawIcon(256);
    for (int size : {16, 22, 24, 32}) {
        SCOPED_TRACE(size);
        const QImage scaled =
            large.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_ARGB32);
        EXPECT_GT(meanDifference(art::drawIcon(size), scaled), 8.0);
    }
}

}  // namespace
