// The process guard, each case in a process of its own: a thread Qt cannot start, memory that
// runs out where nothing catches it, and every other message and exception going where it went
// before the guard, and again once the guard is gone.
#include "startup/process_guard.h"

#include <gtest/gtest.h>

#include <QThread>
#include <QtGlobal>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <stdexcept>

#include "limits/limit_helpers.h"

namespace {

// Qt's words where it cannot start a thread are read by the guard: this holds them on each Qt
// the game is built with.
TEST(ProcessGuardDeathTest, AThreadQtCannotStartEndsTheGameWithOneErrorMessage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const ProcessGuard guard;
            forbidNewThreads();
            QThread thread;
            thread.start();
            // Only reached where the thread did start after all.
            thread.quit();
            thread.wait();
            std::_Exit(91);
        },
        testing::ExitedWithCode(EXIT_FAILURE),
        "^turfwrath: cannot start one of Qt's threads \\(.+\\): the window would wait for it for "
        "ever; the system allows too little memory \\(ulimit -v\\) or too few processes\n$");
}

void printBefore(QtMsgType, const QMessageLogContext&, const QString& text) {
    std::fprintf(stderr, "before: %s\n", qPrintable(text));
}

TEST(ProcessGuardDeathTest, OtherMessagesGoToTheHandlerBeforeAndItIsBackAfterwards) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            qInstallMessageHandler(printBefore);
            {
                const ProcessGuard guard;
                qWarning("a warning");
            }
            const bool restored = qInstallMessageHandler(nullptr) == printBefore;
            std::_Exit(restored ? 0 : 91);
        },
        testing::ExitedWithCode(0), "^before: a warning\n$");
}

// Memory that runs out where nothing catches it, as inside Qt: one error message and status 1;
// any other exception nothing catches ends the process as before.
TEST(ProcessGuardDeathTest, MemoryThatRunsOutUncaughtEndsTheGameWithOneErrorMessage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // As the runtime does where an exception leaves a function that may throw none.
    const auto throwUncaught = [](auto exception) {
        const ProcessGuard guard;
        try {
            throw exception;
        } catch (...) {
            std::terminate();
        }
    };
    EXPECT_EXIT(throwUncaught(std::bad_alloc()), testing::ExitedWithCode(EXIT_FAILURE),
                "^turfwrath: ran out of memory inside Qt: the system allows the game too little "
                "\\(ulimit -v\\)\n$");
    EXPECT_EXIT(throwUncaught(std::runtime_error("a bug")), testing::KilledBySignal(SIGABRT),
                "a bug");
}

}  // namespace
