// A long evening's play: nearly two thousand message boxes, as many new games, and forty
// games of fifteen levels leave the heap where the first of them left it.

#include <malloc.h>

#include <QGroupBox>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <fstream>
#include <ostream>
#include <string>

#include "support/box_poller.h"
#include "widgets/open_boxes.h"
#include "widgets/widget_support.h"

namespace widgets {
namespace {

// The heap's bytes in use: what the game's allocations, and Qt's, hold just now.
long long heapInUse() {
    return static_cast<long long>(mallinfo2().uordblks);
}

// The threads of the process just now, as the kernel counts them.
int threadsRunning() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Threads:", 0) == 0) {
            return std::stoi(line.substr(8));
        }
    }
    ADD_FAILURE() << "no thread count in /proc/self/status";
    return 0;
}

// What a drawing thread of Qt's keeps on the heap while it runs, with room to spare.
constexpr long long kPerThread = 16384;

class LongPlayMemoryTest;

// One way of playing on: `first` times before the heap is counted, then two stretches of
// `more` times.
struct LongPlay {
    const char* name;
    void (LongPlayMemoryTest::*play)(int count);
    int first;
    int more;
};

void PrintTo(const LongPlay& play, std::ostream* out) {
    *out << play.name;
}

class LongPlayMemoryTest : public testing::TestWithParam<LongPlay> {
  public:
    // Boxes as the player meets them, Help > About and Game > Quit (answered No) in turn, the
    // menus opened and the items chosen with the mouse.
    void showBoxes(int count) {
        int answered = 0;
        for (int n = 0; n < count; ++n) {
            BoxPoller watcher(BoxPoller::Handover::WhenOnScreen, [&answered](QMessageBox* box) {
                ++answered;
                QAbstractButton* no = box->button(QMessageBox::No);
                (no != nullptr ? no : box->button(QMessageBox::Ok))->click();
            });
            if (n % 2 == 0) {
                chooseWithMouse(window, "mnuHelp", "mnuAbout");
            } else {
                chooseWithMouse(window, "mnuGame", "mnuQuit");
            }
        }
        EXPECT_EQ(answered, count) << "boxes that never opened";
    }

    // Game > New Game with the mouse, a difficulty chosen (two in turn) and OK.
    void startNewGames(int count) {
        int shown = 0;
        for (int n = 0; n < count; ++n) {
            chooseWithMouse(window, "mnuGame", "mnuNew");
            shown += find<QGroupBox>("Frame1")->isVisible() ? 1 : 0;
            find<QRadioButton>(n % 2 == 0 ? "OptEasy" : "OptGuarantee")->click();
            find<QPushButton>("CmdOK")->click();
            // The window's events, as between one click of the player's and the next.
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(shown, count) << "New Game did not show the difficulty box";
    }

    // Levels as a player who cannot lose plays them: "Mow the Lawn!", its box, the mower's
    // steps to the end of the lawn and the box that the level is cleared; after the
    // fifteenth, the victory and its question, answered Yes, and a new game. Each box is
    // answered as it opens; the timers tick as fast as the test makes them.
    void playLevels(int count) {
        BoxPoller watcher(BoxPoller::Handover::WhenOnScreen, [](QMessageBox* box) {
            QAbstractButton* yes = box->button(QMessageBox::Yes);
            (yes != nullptr ? yes : box->button(QMessageBox::Ok))->click();
        });
        for (int n = 0; n < count; ++n) {
            if (!find<QPushButton>("CmdMow")->isVisible()) {
                chooseWithMouse(window, "mnuGame", "mnuNew");
                find<QRadioButton>("OptGuarantee")->click();
                find<QPushButton>("CmdOK")->click();
            }
            find<QPushButton>("CmdMow")->click();
            for (QTimer* mow = find<QTimer>("TmrMow"); mow->isActive();) {
                tick(mow);
            }
            for (QTimer* end = find<QTimer>("TmrEnd"); end->isActive();) {
                tick(end);
            }
        }
    }

  protected:
    template <typename T>
    T* find(const char* name) {
        T* object = window.findChild<T*>(QLatin1String(name));
        EXPECT_NE(object, nullptr) << "no " << name;
        return object;
    }

    ButtonIconStyleScope style;
    MainWindow window{onlyFolder(realPictureFolder())};
};

TEST_P(LongPlayMemoryTest, LeavesTheHeapWhereTheFirstRoundsLeftIt) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator holds freed memory back on purpose";
#endif
    const LongPlay& play = GetParam();
    window.load();
    window.show();
    window.SetTimerEnabled(Timer::TmrStartup, kFalse);
    (this->*play.play)(play.first);
    // Within two pages over each stretch, besides what Qt's new drawing threads hold. Qt hands
    // large fills to a pool of threads and starts another when those it has are busy, more
    // often on a loaded machine, up to the pool's maximum (one a processor core); each keeps
    // some 14 kB of Qt's for as long as it runs. Boxes whose buttons each had icons of their
    // own kept about 1 kB each here (2 kB on an X display), and from Qt 6.8 on, questions
    // each with a question mark of its own 11 kB: the pictures' copies in Qt's pixmap cache,
    // up to its 10 MB.
    for (int stretch = 1; stretch <= 2; ++stretch) {
        const long long heapBefore = heapInUse();
        const int threadsBefore = threadsRunning();
        (this->*play.play)(play.more);
        const long long grown = heapInUse() - heapBefore;
        const int newThreads = std::max(0, threadsRunning() - threadsBefore);
        EXPECT_LE(grown, 8192 + kPerThread * newThreads)
            << play.more << " more " << play.name << " (stretch " << stretch << ") kept " << grown
            << " bytes, with " << newThreads << " threads more";
    }
}

// Two games' worth of levels come first, so that everything a game does has been done once.
INSTANTIATE_TEST_SUITE_P(
    AnEvening, LongPlayMemoryTest,
    testing::Values(LongPlay{"boxes", &LongPlayMemoryTest::showBoxes, 100, 900},
                    LongPlay{"new games", &LongPlayMemoryTest::startNewGames, 100, 900},
                    LongPlay{"levels", &LongPlayMemoryTest::playLevels, 30, 300}),
    [](const testing::TestParamInfo<LongPlay>& info) {
        QString name = QString::fromLatin1(info.param.name);
        return name.replace(QLatin1Char(' '), QLatin1Char('_')).toStdString();
    });

}  // namespace
}  // namespace widgets
