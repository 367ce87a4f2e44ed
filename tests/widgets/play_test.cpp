// A game played on the real window: the player's clicks, the boxes they
// answer, and what comes on view.

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "widget_support.h"

namespace widgets {
namespace {

TEST_F(WindowTest, APlayerStartsAGameAndTheMowerSetsOff) {
    window.load();
    // QWidget::isVisible() is true only when the parents are shown as well, so without this every
    // visibility check below would fail.
    window.show();
    find<QAction>("mnuNew")->trigger();
    find<QRadioButton>("OptGuarantee")->click();
    find<QPushButton>("CmdOK")->click();
    EXPECT_EQ(find<QLabel>("LblLives")->text(), QStringLiteral("Number of lives = 3"));
    EXPECT_EQ(clientArea()->pictureName(), QStringLiteral("\\background.bmp"));
    EXPECT_TRUE(find<QPushButton>("CmdMow")->isVisible());

    // Set up before the click, since the box opens while the click is being handled. One answer is
    // supplied for the one box expected.
    BoxAnswerer answerer({QMessageBox::Ok});
    find<QPushButton>("CmdMow")->click();
    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(answerer.seen()[0].text, QStringLiteral("Prepare for Level 1 ..."));
    EXPECT_EQ(answerer.seen()[0].title, QStringLiteral("Turfwrath"));
    EXPECT_EQ(answerer.seen()[0].buttons, QMessageBox::Ok);
    QTimer* mow = find<QTimer>("TmrMow");
    EXPECT_TRUE(mow->isActive());

    // The timer is driven by hand, so the test does not wait for real time. The first tick shows
    // the mower on tile 1; the second hides that tile, shows tile 2 and leaves Counter at 2.
    tick(mow);
    EXPECT_TRUE(tile(1)->isVisible());
    EXPECT_EQ(tile(1)->pictureName(), QStringLiteral("\\lawnmower.bmp"));
    tick(mow);
    EXPECT_FALSE(tile(1)->isVisible());
    EXPECT_TRUE(tile(2)->isVisible());
    for (int n = 3; n <= 24; ++n) {
        EXPECT_FALSE(tile(n)->isVisible()) << n;
    }
    EXPECT_EQ(window.form().state().Counter, 2);
}

TEST_F(WindowTest, TheMenusOpenTheirBoxes) {
    window.load();
    const struct {
        const char* item;
        // One answer for each box the item opens, in order; the help item opens two, one after the
        // other.
        std::vector<QMessageBox::StandardButton> answers;
        QStringList titles;
        QStringList openings;
        QMessageBox::StandardButtons buttons;
    } cases[] = {
        {"mnuAbout",
         {QMessageBox::Ok},
         {"Turfwrath"},
         {"Turfwrath\n\nVersion 1.0\n\n"},
         QMessageBox::Ok},
        {"mnuHelpo",
         {QMessageBox::Ok, QMessageBox::Ok},
         {"Turfwrath", "Turfwrath"},
         {"How to play Turfwrath:\n\nPlaying Turfwrath", "And that's all there is to it!"},
         QMessageBox::Ok},
        {"mnuQuit",
         {QMessageBox::No},
         {"Quit?"},
         {"Are you sure you want to quit?"},
         QMessageBox::Yes | QMessageBox::No},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        BoxAnswerer answerer(c.answers);
        // The quit question is answered with No, so the window and its timers live on for the
        // checks that follow.
        find<QAction>(c.item)->trigger();
        EXPECT_EQ(answerer.titles(), c.titles);
        // This has to stop the test on a mismatch, because the loop uses the same index for both
        // lists.
        ASSERT_EQ(answerer.seen().size(), static_cast<std::size_t>(c.openings.size()));
        for (std::size_t i = 0; i < answerer.seen().size(); ++i) {
            // Only the opening words are compared, so the rest of a long text can change without
            // breaking the test.
            EXPECT_TRUE(answerer.seen()[i].text.startsWith(c.openings[static_cast<int>(i)]))
                << answerer.seen()[i].text.toStdString();
            EXPECT_EQ(answerer.seen()[i].buttons, c.buttons);
        }
    }
    EXPECT_TRUE(find<QTimer>("TmrStartup")->isActive()) << "the title animation goes on";
}

}  // namespace
}  // namespace widgets
