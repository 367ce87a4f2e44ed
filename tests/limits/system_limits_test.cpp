// What the game does where the system holds back what Qt needs, each in a process of its own:
// a thread Qt cannot start, a large fill once no thread can be started, few open files, a
// session bus that never answers.
#include "qt/system_limits.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QThread>
#include <QtGlobal>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <new>
#include <stdexcept>
#include <string>

namespace {

using namespace std::chrono_literals;

// Leaves the process no address space for a thread's stack: the limit is what it uses now and
// one more MiB, room for a message but not for 8 MiB of stack.
void forbidNewThreads() {
    std::ifstream status("/proc/self/status");
    std::string line;
    long usedKiB = 0;
    while (std::getline(status, line)) {
        if (line.rfind("VmSize:", 0) == 0) {
            usedKiB = std::atol(line.c_str() + 7);
        }
    }
    const rlim_t limit = static_cast<rlim_t>(usedKiB + 1024) * 1024;
    const rlimit space{limit, limit};
    if (usedKiB == 0 || setrlimit(RLIMIT_AS, &space) != 0) {
        std::_Exit(90);
    }
}

// A fill that Qt's raster engine splits among its thread pool: 400 rows of a blend. The image
// is made by the caller, before the address space runs short.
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

TEST(SystemLimitsDeathTest, AThreadQtCannotStartEndsTheGameWithOneLine) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            endOnThreadFailure();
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

TEST(SystemLimitsDeathTest, OtherMessagesGoToTheHandlerBefore) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
                std::fprintf(stderr, "before: %s\n", qPrintable(text));
            });
            endOnThreadFailure();
            qWarning("a warning");
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "^before: a warning\n$");
}

// Memory that runs out where nothing catches it, as inside Qt: one line and status 1; any
// other exception nothing catches ends the process as before.
TEST(SystemLimitsDeathTest, MemoryThatRunsOutUncaughtEndsTheGameWithOneLine) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // As the runtime does where an exception leaves a function that may throw none.
    const auto throwUncaught = [](auto exception) {
        endOnOutOfMemory();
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

// The fault the drawing thread is for: where no thread can be started any more, a large fill
// waited for ever for the threads Qt's raster engine wanted for it.
TEST(SystemLimitsDeathTest, ALargeFillNeedsNoNewThreadOnceTheDrawingThreadRuns) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's allocator needs more address space than is left here";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            endOnThreadFailure();
            startDrawingThread();
            QImage target(400, 400, QImage::Format_ARGB32_Premultiplied);
            forbidNewThreads();
            alarm(10);  // a fill that waits for ever ends here, with SIGALRM
            const bool painted = blendALargeFill(target) && blendALargeFill(target);
            std::_Exit(painted ? 0 : 92);
        },
        testing::ExitedWithCode(0), "^$");
}

// A soft limit below the hard one is raised; a hard limit below what the game needs is told,
// once, and Qt draws without X shared memory.
TEST(SystemLimitsDeathTest, FewOpenFilesAreRaisedOrTold) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        rlim_t soft;
        rlim_t hard;
        long limit;
        const char* line;
    } cases[] = {
        {12, 4096, 1024, "^$"},
        {12, 200, 200, "^$"},
        {2048, 4096, 2048, "^$"},
        {12, 12, 12,
         "^turfwrath: only 12 files may be open at once \\(ulimit -n\\), fewer than the 24 the "
         "game may need: pictures may fail to load, or the game end\n$"},
        {10, 20, 20, "^turfwrath: only 20 files may be open at once"},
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
                qunsetenv("QT_XCB_NO_MITSHM");
                const long limit = raiseOpenFileLimit();
                const bool withoutSharedMemory = qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM");
                std::_Exit(limit == c.limit && withoutSharedMemory == (c.limit < 24) ? 0 : 91);
            },
            testing::ExitedWithCode(0), c.line);
    }
}

TEST(SystemLimitsDeathTest, ASilentSessionBusIsToldAndLeftOut) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string path = "/tmp/turfwrath-silent-bus-" + std::to_string(::getpid());
    const int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(::listen(listening, 4), 0);
    const std::string busAddress = "unix:path=" + path;
    EXPECT_EXIT(
        {
            qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray::fromStdString(busAddress));
            skipSilentSessionBus(100ms);
            std::_Exit(qgetenv("DBUS_SESSION_BUS_ADDRESS") == "disabled:" ? 0 : 91);
        },
        testing::ExitedWithCode(0),
        "^turfwrath: the session bus \\(unix:path=/tmp/turfwrath-silent-bus-[0-9]+\\) did not "
        "answer within 100 ms: the game goes on without it, unseen by screen readers\n$");
    ::close(listening);
    ::unlink(path.c_str());
}

}  // namespace
