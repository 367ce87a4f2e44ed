// What waits for the first frame runs once, after the frame: not before the window is shown,
// not from inside its painting, and not again at later frames.

#include "startup/after_first_frame.h"

#include <QPaintEvent>
#include <QTest>
#include <QWidget>

#include "widget_support.h"

namespace widgets {
namespace {

class CountedPaints : public QWidget {
  public:
    int paints = 0;
    int runsSeenWhilePainting = 0;
    const int* runs = nullptr;

  protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        runsSeenWhilePainting += *runs;
    }
};

TEST(AfterFirstFrameTest, RunsOnceRightAfterTheFirstFrame) {
    CountedPaints contents;
    int runs = 0;
    int paintsBeforeRun = -1;
    contents.runs = &runs;
    contents.resize(40, 30);
    afterFirstFrame(&contents, [&] {
        ++runs;
        paintsBeforeRun = contents.paints;
    });
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0) << "ran before the window was shown";

    contents.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&contents));
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(paintsBeforeRun, 1);
    EXPECT_EQ(contents.runsSeenWhilePainting, 0) << "ran inside the painting";

    contents.repaint();
    contents.update();
    QCoreApplication::processEvents();
    EXPECT_GE(contents.paints, 2);
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace widgets
