// What the window says of a picture it finds in none of its folders, on every system: the
// file's name and a handful of the folders, their names escaped where they are no text.

#include "qt/picture_folders.h"

#include "widget_support.h"

namespace widgets {
namespace {

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

// A picture found nowhere is named by its file name, with the folders searched: a handful of
// them at most, then how many more, however many there are.
TEST(PictureFoundNowhereTest, NamesTheFileAndAHandfulOfFolders) {
    const auto foldersUpTo = [](int count) {
        PictureFolders folders;
        for (int i = 0; i < count; ++i) {
            folders.push_back("/no such folder/" + std::to_string(i));
        }
        return folders;
    };
    const std::string line = "turfwrath: cannot load picture 'title 01.bmp': ";
    const std::string five =
        "'/no such folder/0', '/no such folder/1', '/no such folder/2', "
        "'/no such folder/3', '/no such folder/4'";
    const struct {
        int folders;
        std::string reason;
    } cases[] = {
        {0, "not found: no folder to look in"},
        {1, "not found in '/no such folder/0'"},
        {5, "not found in " + five},
        {6, "not found in " + five + " and 1 more folder"},
        {10'000, "not found in " + five + " and 9,995 more folders"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folders);
        MainWindow window(foldersUpTo(c.folders));
        CaptureStderr();
        window.load();
        EXPECT_EQ(GetCapturedStderr(), line + c.reason + "\n");
        EXPECT_TRUE(window.findChild<QTimer*>("TmrStartup")->isActive()) << "Form_Load goes on";
    }
}

// Folder names are printed as they are where they are UTF-8, and byte by byte where they are
// not or would act on a terminal: the line stays one line of text.
TEST(PictureFoundNowhereTest, FolderNamesThatAreNoTextAreEscaped) {
    MainWindow window(PictureFolders{"/caf\xe9", "/caf\xc3\xa9", "/\x1b[2J\x07",
                                     "/\xc2\x9b"
                                     "0m",
                                     "/\xed\xa0\x80", "/\xf0\x9f\x8c\xb1"});
    CaptureStderr();
    window.load();
    EXPECT_EQ(GetCapturedStderr(),
              "turfwrath: cannot load picture 'title 01.bmp': not found in '/caf\\xe9', "
              "'/caf\xc3\xa9', '/\\x1b[2J\\x07', '/\\xc2\\x9b0m', '/\\xed\\xa0\\x80' and 1 more "
              "folder\n");
}

}  // namespace
}  // namespace widgets
