// A long game's message boxes: a thousand of them leave the heap where a hundred left it.

#include <malloc.h>

#include <QAction>
#include <QMessageBox>

#include "support/box_poller.h"
#include "widgets/open_boxes.h"
#include "widgets/widget_support.h"

namespace widgets {
namespace {

// The heap's bytes in use: what the game's allocations, and Qt's, hold just now.
long long heapInUse() {
    return static_cast<long long>(mallinfo2().uordblks);
}

class MessageBoxMemoryTest : public testing::Test {
  protected:
    // Shows `count` boxes as the player meets them, About and Quit (answered No) in turn.
    void showBoxes(int count) {
        for (int n = 0; n < count; ++n) {
            BoxPoller watcher(BoxPoller::Handover::WhenOnScreen, [](QMessageBox* box) {
                QAbstractButton* no = box->button(QMessageBox::No);
                (no != nullptr ? no : box->button(QMessageBox::Ok))->click();
            });
            window.findChild<QAction*>(n % 2 == 0 ? "mnuAbout" : "mnuQuit")->trigger();
        }
    }

    ButtonIconStyleScope style;
    MainWindow window{onlyFolder(realPictureFolder())};
};

TEST_F(MessageBoxMemoryTest, AThousandBoxesLeaveTheHeapWhereAHundredLeftIt) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator holds freed memory back on purpose";
#endif
    window.load();
    window.show();
    window.SetTimerEnabled(Timer::TmrStartup, kFalse);
    showBoxes(100);
    const long long after100 = heapInUse();
    showBoxes(900);
    const long long grown = heapInUse() - after100;
    // Within two pages. Boxes whose buttons each had icons of their own kept about 1 kB each
    // here (2 kB on an X display): the icons' copies in Qt's pixmap cache.
    EXPECT_LE(grown, 8192) << "900 more boxes kept " << grown << " bytes";
}

}  // namespace
}  // namespace widgets
