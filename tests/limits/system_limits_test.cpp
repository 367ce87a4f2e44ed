// The workarounds for resource limits, each case in a process of its own: a large fill once no
// thread can be started, few open files, and which limit calls for the workarounds at all.
#include "startup/system_limits.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QtGlobal>
#include <cstdlib>

#include "limits/limit_helpers.h"
#include "startup/process_guard.h"

namespace {

// A fill that Qt's raster engine splits among a thread pool: 400 rows of a blend. The image is
// made by the caller, before the address space runs short.
bool blendALargeFill(QImage& target) {
    target.fill(Qt::white);
    {
        QPainter painter(&target);
        painter.fillRect(target.rect(), QColor(255, 0, 0, 128));
    }
    for (const int y : {0, 199, 399}) {
        if (qAbs(qGreen(target.pixel(200, y)) - 127) > 1) {
            return false;
        }
    }
    return true;
}

// The fault the workarounds are for: where no thread can be started any more, a large fill
// (New Game's first) waited for ever for the threads Qt's raster engine wanted for it, in the
// global pool on Qt 6.4 and in Qt Gui's own on Qt 6.8. With the game's workarounds, applied as
// the start applies them (before Qt, and after the first frame), the fills are painted.
TEST(SystemLimitsDeathTest, ALargeFillIsPaintedWhereNoThreadCanStart) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's allocator needs more address space than is left here";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const ProcessGuard guard;
            prepareForLimitedAddressSpace();
            startDrawingThread();
            QImage target(400, 400, QImage::Format_ARGB32_Premultiplied);
            forbidNewThreads();
            alarm(10);  // a fill that waits for ever ends here, with SIGALRM
            const bool painted = blendALargeFill(target) && blendALargeFill(target);
            std::_Exit(painted ? 0 : 92);
        },
        testing::ExitedWithCode(0), "^$");
}

// Only a limited address space calls for the workarounds: a normal start applies none.
TEST(SystemLimitsDeathTest, OnlyALimitedAddressSpaceCallsForTheWorkarounds) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        rlim_t limit;
        bool limited;
    } cases[] = {{RLIM_INFINITY, false}, {rlim_t{64} << 30, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limited ? "limited" : "unlimited");
        EXPECT_EXIT(
            {
                rlimit space{};
                getrlimit(RLIMIT_AS, &space);
                space.rlim_cur = c.limit;
                if (setrlimit(RLIMIT_AS, &space) != 0) {
                    std::_Exit(90);
                }
                std::_Exit(addressSpaceIsLimited() == c.limited ? 0 : 91);
            },
            testing::ExitedWithCode(0), "^$");
    }
}

// A soft limit below the hard one is raised, as far as the hard one and no further than 1024; a
// limit that stays below what the game needs is told, once, and the game is not to start.
TEST(SystemLimitsDeathTest, FewOpenFilesAreRaisedOrRefused) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        rlim_t soft;
        rlim_t hard;
        rlim_t limit;  // the soft limit afterwards
        const char* message;
    } cases[] = {
        {12, 4096, 1024, "^$"},
        {12, 200, 200, "^$"},
        {2048, 4096, 2048, "^$"},
        {12, 32, 32, "^$"},
        {12, 12, 12,
         "^turfwrath: only 12 files may be open at once \\(ulimit -n\\), fewer than the 32 the "
         "game needs\n$"},
        {10, 31, 31,
         "^turfwrath: only 31 files may be open at once \\(ulimit -n\\), fewer than "
         "the 32 the game needs\n$"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.soft << " of " << c.hard);
        EXPECT_EXIT(
            {
                rlimit files{};
                files.rlim_cur = c.soft;
                files.rlim_max = c.hard;
                if (setrlimit(RLIMIT_NOFILE, &files) != 0) {
                    std::_Exit(90);
                }
                const bool enough = raiseOpenFileLimit();
                getrlimit(RLIMIT_NOFILE, &files);
                std::_Exit(files.rlim_cur == c.limit && enough == (c.limit >= 32) ? 0 : 91);
            },
            testing::ExitedWithCode(0), c.message);
    }
}

}  // namespace
