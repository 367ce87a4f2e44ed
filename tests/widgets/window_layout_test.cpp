// The window as it is built and as it stands after start-up: controls,
// places, stacking, menus, tab order, radio buttons and timers.

#include <QAction>
#include <QButtonGroup>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "widget_support.h"

namespace widgets {
namespace {

TEST_F(WindowTest, AfterLoadOnlyTheFirstTitlePictureAndTheMenuBarAreOnView) {
    window.load();

    EXPECT_EQ(window.windowTitle(), QStringLiteral("Turfwrath"));
    EXPECT_EQ(clientArea()->pictureName(), QStringLiteral("\\title 01.bmp"));
    EXPECT_FALSE(clientArea()->picture().isNull());
    EXPECT_FALSE(window.menuBar()->isHidden());
    for (int n = 1; n <= kTileCount; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(window.IsVisible(Tile(n)), kFalse);
        EXPECT_TRUE(tile(n)->picture().isNull()) << "a tile got a picture before a new game";
    }
    for (Control control : {Control::CmdMow, Control::LblLives, Control::Frame1}) {
        SCOPED_TRACE(static_cast<int>(control));
        EXPECT_EQ(window.IsVisible(control), kFalse);
    }
    EXPECT_TRUE(find<QLabel>("LblLives")->text().isEmpty());
    EXPECT_EQ(window.form().state().Counter, 0);

    EXPECT_TRUE(find<QTimer>("TmrStartup")->isActive());
    for (const char* name : {"TmrMow", "TmrBang", "TmrEnd"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(find<QTimer>(name)->isActive());
    }
}

TEST_F(WindowTest, EveryControlStandsAtItsPlace) {
    struct Place {
        const char* name;
        const char* parent;
        QRect geometry;
    };
    std::vector<Place> places = {
        {"CmdMow", "clientArea", QRect(328, 328, 97, 105)},
        {"Frame1", "clientArea", QRect(120, 64, 153, 137)},
        {"OptEasy", "Frame1", QRect(8, 48, 73, 17)},
        {"OptMedium", "Frame1", QRect(8, 72, 73, 17)},
        {"OptDifficult", "Frame1", QRect(8, 96, 81, 17)},
        {"OptImpossible", "Frame1", QRect(8, 120, 81, 17)},
        {"OptGuarantee", "Frame1", QRect(8, 24, 105, 13)},
        {"CmdOK", "Frame1", QRect(112, 112, 41, 25)},
        {"LblLives", "clientArea", QRect(0, 392, 329, 41)},
    };
    // The tiles follow the mower's serpentine path over 80-pixel cells:
    // rows 1, 3 and 5 run to the right, rows 2 and 4 to the left.
    std::vector<QByteArray> tileNames;
    for (int n = 1; n <= kTileCount; ++n) {
        tileNames.push_back("ImgGrass" + QByteArray::number(n));
    }
    for (int n = 1; n <= kTileCount; ++n) {
        const int row = (n - 1) / 5;
        const int step = (n - 1) % 5;
        const int column = row % 2 == 0 ? step : 4 - step;
        places.push_back({tileNames[static_cast<std::size_t>(n - 1)].constData(), "clientArea",
                          QRect(column * 80, row * 80, 83, 81)});
    }

    window.show();
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        QWidget* widget = find(place.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), place.geometry);
        ASSERT_NE(widget->parentWidget(), nullptr);
        EXPECT_EQ(widget->parentWidget()->objectName(), QLatin1String(place.parent));
    }
}

TEST_F(WindowTest, ClientAreaIsFixedBelowTheMenuBar) {
    window.show();
    QWidget* client = window.centralWidget();
    ASSERT_EQ(client, clientArea());
    EXPECT_EQ(client->size(), QSize(425, 435));
    EXPECT_EQ(client->y(), window.menuBar()->geometry().bottom() + 1);
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "the window can be resized";
    EXPECT_EQ(window.height(), window.menuBar()->height() + 435);
    EXPECT_EQ(window.width(), 425);
}

TEST_F(WindowTest, CaptionsAreTheGames) {
    EXPECT_EQ(find<QPushButton>("CmdMow")->text(), QStringLiteral("Mow the Lawn!"));
    EXPECT_EQ(find<QPushButton>("CmdOK")->text(), QStringLiteral("OK"));
    EXPECT_EQ(find<QGroupBox>("Frame1")->title(), QStringLiteral("Select Difficulty Level"));
    EXPECT_EQ(find<QRadioButton>("OptEasy")->text(), QStringLiteral("Easy"));
    EXPECT_EQ(find<QRadioButton>("OptMedium")->text(), QStringLiteral("Medium"));
    EXPECT_EQ(find<QRadioButton>("OptDifficult")->text(), QStringLiteral("Difficult"));
    EXPECT_EQ(find<QRadioButton>("OptImpossible")->text(), QStringLiteral("Impossible"));
    EXPECT_EQ(find<QRadioButton>("OptGuarantee")->text(), QStringLiteral("Guaranteed Win"));
    EXPECT_FALSE(window.windowIcon().isNull());
}

// With everything shown at once, each point where controls overlap belongs
// to the one the stacking puts on top.
TEST_F(WindowTest, OverlapsGoToTheHigherTileThenTheLabelThenTheButtons) {
    for (int n = 1; n <= kTileCount; ++n) {
        window.SetVisible(Tile(n), kTrue);
    }
    window.SetVisible(Control::LblLives, kTrue);
    window.SetVisible(Control::CmdMow, kTrue);
    window.SetVisible(Control::Frame1, kTrue);

    const struct {
        QPoint point;
        const char* owner;
    } cases[] = {
        {{79, 40}, "ImgGrass1"},     // tile 1 alone
        {{81, 40}, "ImgGrass2"},     // strip of tiles 1 and 2
        {{10, 80}, "ImgGrass10"},    // strip of tile 1 and the row below
        {{350, 79}, "ImgGrass5"},    // tile 5 alone
        {{350, 80}, "ImgGrass6"},    // strip of tiles 5 and 6
        {{241, 260}, "ImgGrass18"},  // left-running row: the left tile is higher
        {{238, 260}, "ImgGrass18"},
        {{244, 260}, "ImgGrass17"},
        {{10, 390}, "ImgGrass21"},  // above the label
        {{10, 392}, "LblLives"},    // the label covers the bottom row's last pixels
        {{250, 400}, "LblLives"},
        {{328, 400}, "CmdMow"},  // the button covers the label's last column
        {{124, 130}, "Frame1"},  // the group box, left of its radio buttons, covers tile 9
        {{250, 180}, "CmdOK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.owner);
        QWidget* owner = clientArea()->childAt(c.point);
        ASSERT_NE(owner, nullptr) << c.point.x() << "," << c.point.y();
        EXPECT_EQ(owner->objectName(), QLatin1String(c.owner)) << c.point.x() << "," << c.point.y();
    }
}

// What the player sees where two tiles overlap: the painting follows the
// stacking.
TEST_F(WindowTest, HigherTilePaintsOverItsNeighbour) {
    window.SetTilePicture(Tile(1), makePicture(solidImage(83, 81, Qt::red), "\\red.bmp"));
    window.SetTilePicture(Tile(2), makePicture(solidImage(83, 81, Qt::blue), "\\blue.bmp"));
    window.SetVisible(Tile(1), kTrue);
    window.SetVisible(Tile(2), kTrue);
    for (int n = 3; n <= kTileCount; ++n) {
        window.SetVisible(Tile(n), kFalse);
    }
    window.SetVisible(Control::Frame1, kFalse);
    window.SetVisible(Control::CmdMow, kFalse);
    window.SetVisible(Control::LblLives, kFalse);

    const QImage shot = clientArea()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(79, 40), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(80, 40), QColor(Qt::blue));
    EXPECT_EQ(shot.pixelColor(82, 40), QColor(Qt::blue));
    EXPECT_EQ(shot.pixelColor(200, 40), QColor(Qt::black));  // the window's background
}

TEST_F(WindowTest, LabelIsOpaqueInThePlatformsColours) {
    auto* label = find<QLabel>("LblLives");
    EXPECT_TRUE(label->autoFillBackground());
    const QColor face = QApplication::palette(label).color(QPalette::Window);
    EXPECT_EQ(label->palette().color(QPalette::Window), face);
    EXPECT_NE(face, QColor(Qt::black));

    window.SetTilePicture(Tile(21), makePicture(solidImage(83, 81, Qt::green), "\\g.bmp"));
    window.SetVisible(Tile(21), kTrue);
    window.SetVisible(Control::LblLives, kTrue);
    const QImage shot = clientArea()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(40, 391), QColor(Qt::green));
    EXPECT_EQ(shot.pixelColor(40, 400).rgb(), face.rgb());
}

TEST_F(WindowTest, MenusHoldTheirItemsInOrderWithoutKeysOrSeparators) {
    const struct {
        const char* name;
        const char* title;
        std::vector<std::pair<const char*, const char*>> items;
    } menus[] = {
        {"mnuGame", "Game", {{"mnuNew", "New Game"}, {"mnuQuit", "Quit"}}},
        {"mnuHelp", "Help", {{"mnuAbout", "About"}, {"mnuHelpo", "Help"}}},
    };
    const QList<QAction*> headings = window.menuBar()->actions();
    ASSERT_EQ(headings.size(), 2);
    for (std::size_t m = 0; m < std::size(menus); ++m) {
        SCOPED_TRACE(menus[m].name);
        QMenu* menu = headings[static_cast<qsizetype>(m)]->menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->objectName(), QLatin1String(menus[m].name));
        EXPECT_EQ(menu->title(), QLatin1String(menus[m].title));
        const QList<QAction*> items = menu->actions();
        ASSERT_EQ(static_cast<std::size_t>(items.size()), menus[m].items.size());
        for (std::size_t i = 0; i < menus[m].items.size(); ++i) {
            const QAction* item = items[static_cast<qsizetype>(i)];
            SCOPED_TRACE(menus[m].items[i].first);
            EXPECT_EQ(item->objectName(), QLatin1String(menus[m].items[i].first));
            EXPECT_EQ(item->text(), QLatin1String(menus[m].items[i].second));
            EXPECT_FALSE(item->isSeparator());
            EXPECT_TRUE(item->isEnabled());
            EXPECT_TRUE(item->shortcut().isEmpty());
            EXPECT_TRUE(item->shortcuts().isEmpty());
            EXPECT_FALSE(item->text().contains(QLatin1Char('&')));
        }
    }
    for (QAction* heading : headings) {
        EXPECT_FALSE(heading->text().contains(QLatin1Char('&')));
    }
}

TEST_F(WindowTest, TabVisitsTheControlsInTheGamesOrder) {
    const QStringList order = {"CmdMow",       "Frame1",       "OptEasy",
                               "OptMedium",    "OptDifficult", "OptImpossible",
                               "OptGuarantee", "CmdOK",        "LblLives"};
    QStringList seen;
    QWidget* start = find("CmdMow");
    QWidget* w = start;
    do {
        if (order.contains(w->objectName())) {
            seen << w->objectName();
        }
        w = w->nextInFocusChain();
    } while (w != start && seen.size() < 100);
    EXPECT_EQ(seen, order);
}

TEST_F(WindowTest, RadioButtonsAreOneGroupThatStartsWithNoneSelected) {
    const std::pair<Option, const char*> options[] = {
        {Option::OptEasy, "OptEasy"},           {Option::OptMedium, "OptMedium"},
        {Option::OptDifficult, "OptDifficult"}, {Option::OptImpossible, "OptImpossible"},
        {Option::OptGuarantee, "OptGuarantee"},
    };
    window.load();
    for (const auto& [option, name] : options) {
        EXPECT_EQ(window.IsOptionSelected(option), kFalse) << name;
        EXPECT_FALSE(find<QRadioButton>(name)->isChecked()) << name;
    }
    window.SetVisible(Control::Frame1, kTrue);
    for (const auto& [clicked, clickedName] : options) {
        SCOPED_TRACE(clickedName);
        find<QRadioButton>(clickedName)->click();
        for (const auto& [option, name] : options) {
            EXPECT_EQ(window.IsOptionSelected(option), option == clicked ? kTrue : kFalse) << name;
        }
    }
}

// A caption cut short ("Guaranteed W") is no use to the player, whatever the
// size of the platform's font.
// The captions are fitted when the game first shows the box.
TEST_F(WindowTest, EveryDifficultyCaptionFitsItsButton) {
    window.load();
    find<QAction>("mnuNew")->trigger();
    for (const char* name :
         {"OptEasy", "OptMedium", "OptDifficult", "OptImpossible", "OptGuarantee"}) {
        const QRadioButton* option = find<QRadioButton>(name);
        EXPECT_LE(option->sizeHint().width(), option->width()) << name;
    }
}

TEST_F(WindowTest, NewGameLeavesTheDifficultyToThePlayer) {
    window.load();
    find<QAction>("mnuNew")->trigger();
    find<QPushButton>("CmdOK")->click();
    ASSERT_EQ(window.form().state().Lives, 3) << "the new game did not run";
    for (Option option : {Option::OptEasy, Option::OptMedium, Option::OptDifficult,
                          Option::OptImpossible, Option::OptGuarantee}) {
        EXPECT_EQ(window.IsOptionSelected(option), kFalse);
    }
    find<QRadioButton>("OptMedium")->click();
    find<QAction>("mnuNew")->trigger();
    find<QPushButton>("CmdOK")->click();
    EXPECT_EQ(window.IsOptionSelected(Option::OptMedium), kTrue);
}

TEST_F(WindowTest, TimersHaveFixedIntervalsAndStartStopped) {
    const struct {
        Timer timer;
        const char* name;
        int interval;
    } timers[] = {
        {Timer::TmrStartup, "TmrStartup", 250},
        {Timer::TmrMow, "TmrMow", 250},
        {Timer::TmrBang, "TmrBang", 150},
        {Timer::TmrEnd, "TmrEnd", 250},
    };
    for (const auto& t : timers) {
        SCOPED_TRACE(t.name);
        auto* timer = find<QTimer>(t.name);
        ASSERT_NE(timer, nullptr);
        EXPECT_FALSE(timer->isActive());
        EXPECT_EQ(timer->interval(), t.interval);
        EXPECT_EQ(timer->timerType(), Qt::PreciseTimer);
        EXPECT_FALSE(timer->isSingleShot());

        window.SetTimerEnabled(t.timer, kTrue);
        EXPECT_TRUE(timer->isActive());
        window.SetTimerEnabled(t.timer, kFalse);
        EXPECT_FALSE(timer->isActive());
        EXPECT_EQ(timer->interval(), t.interval);
    }
}

// Enabling a timer that already runs must not put its next tick off.
TEST_F(WindowTest, EnablingARunningTimerKeepsItsRhythm) {
    auto* timer = find<QTimer>("TmrStartup");
    window.SetTimerEnabled(Timer::TmrStartup, kTrue);
    QEventLoop loop;
    QTimer::singleShot(25, &loop, &QEventLoop::quit);
    loop.exec();
    const int before = timer->remainingTime();
    ASSERT_LT(before, timer->interval() - 10) << "25 ms have passed";

    window.SetTimerEnabled(Timer::TmrStartup, kTrue);
    EXPECT_TRUE(timer->isActive());
    EXPECT_LE(timer->remainingTime(), before) << "the timer was restarted";
    window.SetTimerEnabled(Timer::TmrStartup, kFalse);
}

}  // namespace
}  // namespace widgets
