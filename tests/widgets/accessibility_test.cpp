// What a screen reader finds in the window: the lawn, the tiles by what they
// show, the label as it reads, the controls by their captions, and the
// message boxes announced as alerts.

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QLabel>
#include <QRadioButton>

#include "qt/spoken_names.h"
#include "support/box_poller.h"
#include "widget_support.h"

namespace widgets {
namespace {

QAccessibleInterface* accessible(QObject* object) {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(object);
    EXPECT_NE(interface, nullptr);
    return interface;
}

QString nameOf(QObject* object) {
    QAccessibleInterface* interface = accessible(object);
    return interface != nullptr ? interface->text(QAccessible::Name) : QString();
}

bool isInvisible(QObject* object) {
    QAccessibleInterface* interface = accessible(object);
    return interface == nullptr || interface->state().invisible;
}

TEST(SpokenTileNameTest, EachPictureIsCalledByWhatItShows) {
    const struct {
        const char* picture;
        const char* spoken;
    } cases[] = {
        {"\\lawnmower.bmp", "Mower"},
        {"\\lawnmower 2.bmp", "Mower"},
        {"\\lawnmower 3.bmp", "Mower"},
        {"\\bang 1.bmp", "Explosion"},
        {"\\bang 3.bmp", "Explosion"},
        {"\\blank.bmp", "Blank"},
        {"\\C.bmp", "C"},
        {"\\a1.bmp", "a"},
        {"\\!.bmp", "!"},
        {"\\s.bmp", "s"},
        {"\\my own tile.bmp", "my own tile"},  // not one of the game's
        {"\\lawnmowers.bmp", "lawnmowers"},
        {"\\lawnmower .bmp", "lawnmower "},
        {"\\bang.bmp", "bang"},
        {"\\bang x.bmp", "bang x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(spokenTileName(QString::fromLatin1(c.picture)), QString::fromLatin1(c.spoken))
            << c.picture;
    }
}

TEST_F(WindowTest, TheLawnAndTheControlsHaveNames) {
    window.load();
    window.show();
    EXPECT_EQ(nameOf(clientArea()), QStringLiteral("Lawn"));
    EXPECT_FALSE(accessible(clientArea())->text(QAccessible::Description).isEmpty());
    const struct {
        const char* control;
        const char* name;
    } cases[] = {
        {"CmdMow", "Mow the Lawn!"},           {"CmdOK", "OK"},
        {"OptGuarantee", "Guaranteed Win"},    {"OptEasy", "Easy"},
        {"Frame1", "Select Difficulty Level"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nameOf(find(c.control)), QString::fromLatin1(c.name)) << c.control;
    }
    for (int n = 1; n <= kTileCount; ++n) {
        EXPECT_TRUE(isInvisible(tile(n))) << "hidden tile " << n << " is offered to the reader";
    }
}

// The tiles are read as what they show, as the game goes: the mower on its
// way, an explosion, and the letters of the victory; the label reads as it
// is written.
TEST_F(WindowTest, TilesAreReadAsWhatTheyShow) {
    window.load();
    window.show();
    find<QAction>("mnuNew")->trigger();
    find<QRadioButton>("OptGuarantee")->click();
    find<QPushButton>("CmdOK")->click();
    EXPECT_EQ(nameOf(find("LblLives")), QStringLiteral("Number of lives = 3"));

    BoxAnswerer answerer({QMessageBox::Ok});
    find<QPushButton>("CmdMow")->click();
    QTimer* mow = find<QTimer>("TmrMow");
    tick(mow);
    tick(mow);
    EXPECT_EQ(nameOf(tile(2)), QStringLiteral("Mower"));
    EXPECT_FALSE(isInvisible(tile(2)));
    EXPECT_TRUE(isInvisible(tile(1))) << "the tile the mower left is still offered";
    EXPECT_EQ(accessible(tile(2))->text(QAccessible::Description),
              QStringLiteral("Tile 2 of the lawn"));

    tick(find<QTimer>("TmrBang"));
    EXPECT_EQ(nameOf(tile(2)), QStringLiteral("Explosion"));

    // The last run: straight on to the victory, whose sixth step shows
    // "a", "t", "u", "l", "a" along the top row.
    window.SetTimerEnabled(Timer::TmrMow, kFalse);
    window.form().state().Level1 = kFalse;
    window.form().state().Level15 = kTrue;
    window.form().state().Counter = 23;
    tick(mow);
    QTimer* end = find<QTimer>("TmrEnd");
    ASSERT_TRUE(end->isActive());
    for (int step = 1; step <= 6; ++step) {
        tick(end);
    }
    const QStringList letters = {"a", "t", "u", "l", "a"};
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(nameOf(tile(n)), letters[n - 1]) << "tile " << n;
        EXPECT_FALSE(isInvisible(tile(n)));
    }
}

TEST_F(WindowTest, MessageBoxesAreAlerts) {
    window.load();
    window.show();
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    BoxPoller look(BoxPoller::Handover::WhenShown, [&](QMessageBox* box) {
        role = accessible(box)->role();
        name = accessible(box)->text(QAccessible::Name);
        box->button(QMessageBox::No)->click();
    });
    find<QAction>("mnuQuit")->trigger();
    EXPECT_EQ(role, QAccessible::AlertMessage);
    EXPECT_EQ(name, QStringLiteral("Quit?"));
}

}  // namespace
}  // namespace widgets
