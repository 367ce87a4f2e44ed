// The icon the window manager is handed, with the game's icons installed in
// the icon theme as an install puts them: one picture for each size the game
// draws, each drawn for that size.

#include <QImage>
#include <algorithm>
#include <filesystem>

#include "game_under_look.h"

namespace {

const int kDrawnSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

std::string IconFile(const std::filesystem::path& root, int size) {
    return (root / (std::to_string(size) + "x" + std::to_string(size)) / "apps" /
            "org.turfwrath.Turfwrath.png")
        .string();
}

class InstalledIconOnScreen : public GameUnderLook {
  protected:
    // The icon files in the hicolor theme of a data folder ahead of the
    // system's, whose index.theme describes the theme's folders.
    std::vector<std::string> extraEnvironment() override {
        const std::filesystem::path share = session().folder("share");
        for (int size : kDrawnSizes) {
            const std::filesystem::path installed = IconFile(share / "icons" / "hicolor", size);
            std::filesystem::create_directories(installed.parent_path());
            std::filesystem::copy_file(IconFile(TURFWRATH_ICON_DIR, size), installed);
        }
        std::vector<std::string> environment = GameUnderLook::extraEnvironment();
        environment.push_back("XDG_DATA_DIRS=" + share.string() + ":/usr/local/share:/usr/share");
        return environment;
    }
};

TEST_P(InstalledIconOnScreen, TheWindowManagerGetsEachDrawnSizeOnce) {
    ASSERT_TRUE(std::filesystem::exists("/usr/share/icons/hicolor/index.theme"))
        << "no hicolor icon theme (the package hicolor-icon-theme)";
    // The icon is handed over once the first frame is on the screen.
    std::vector<IconPicture> pictures;
    ASSERT_TRUE(PollUntil([&] {
        return !(pictures = display().windowIcon(mainWindow().id)).empty();
    })) << "the window never got an icon";

    std::vector<int> sizes;
    for (const IconPicture& picture : pictures) {
        EXPECT_EQ(picture.width, picture.height);
        sizes.push_back(picture.width);
    }
    std::vector<int> sorted = sizes;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, std::vector<int>(std::begin(kDrawnSizes), std::end(kDrawnSizes)))
        << "the sizes handed over, in their order: " << ::testing::PrintToString(sizes);

    for (const IconPicture& picture : pictures) {
        SCOPED_TRACE(picture.width);
        // Through a pixmap's premultiplied pixels, as any picture Qt hands over.
        const QImage drawn =
            QImage(QString::fromStdString(IconFile(TURFWRATH_ICON_DIR, picture.width)))
                .convertToFormat(QImage::Format_ARGB32_Premultiplied)
                .convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(drawn.width(), picture.width) << "no drawing of this size";
        bool same = drawn.height() == picture.height;
        for (int y = 0; same && y < drawn.height(); ++y) {
            const auto* line = reinterpret_cast<const std::uint32_t*>(drawn.constScanLine(y));
            same =
                std::equal(line, line + drawn.width(),
                           picture.argb.begin() + static_cast<std::ptrdiff_t>(y) * picture.width);
        }
        EXPECT_TRUE(same) << "not the picture drawn for " << picture.width << " pixels";
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, InstalledIconOnScreen, ::testing::ValuesIn(AllLooks()),
                         LookTestName);

}  // namespace
