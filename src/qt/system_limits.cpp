#include "qt/system_limits.h"

#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>

#include <QByteArray>
#include <QLatin1String>
#include <QString>
#include <QThreadPool>
#include <QtGlobal>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>

#include "qt/failure_report.h"
#include "qt/session_bus_probe.h"

namespace {

// The fewest open files the game played without a failure with, with the accessibility bridge
// and the GTK platform theme, was 18 (15 of them open all the time); with room to spare.
constexpr rlim_t kOpenFilesNeeded = 24;
// The soft limit is raised no higher: more would only slow down code that visits every
// descriptor, and it is the usual default.
constexpr rlim_t kOpenFilesWanted = 1024;

// The drawing thread's stack: Qt's fills keep a few kilobytes on it.
constexpr unsigned kDrawingThreadStack = 1024 * 1024;

// Qt's own words where it cannot start a thread, followed by the reason: "QThread::start:
// Thread creation error (Resource temporarily unavailable)".
constexpr QLatin1String kThreadFailure("QThread::start: Thread creation error");

// The message handler before endIfThreadFailed, which passes every other message on to it.
QtMessageHandler g_previousHandler = nullptr;

void endIfThreadFailed(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(kThreadFailure)) {
        const QString reason = message.mid(kThreadFailure.size()).trimmed();
        reportFailure("cannot start one of Qt's threads" +
                      (reason.isEmpty() ? std::string() : " " + reason.toStdString()) +
                      ": the window would wait for it for ever; the system allows too little "
                      "memory (ulimit -v) or too few processes");
        std::_Exit(EXIT_FAILURE);
    }
    if (g_previousHandler != nullptr) {
        g_previousHandler(type, context, message);
    }
}

// What ended the process on an exception nothing caught, before endIfOutOfMemory.
std::terminate_handler g_previousTerminate = nullptr;

[[noreturn]] void endIfOutOfMemory() {
    try {
        if (const std::exception_ptr uncaught = std::current_exception()) {
            std::rethrow_exception(uncaught);
        }
    } catch (const std::bad_alloc&) {
        // In reportFailure's form, written as it stands: there may be no memory for more.
        std::fputs(
            "turfwrath: ran out of memory inside Qt: the system allows the game too little "
            "(ulimit -v)\n",
            stderr);
        std::_Exit(EXIT_FAILURE);
    } catch (...) {
    }
    if (g_previousTerminate != nullptr) {
        g_previousTerminate();
    }
    std::abort();
}

}  // namespace

void prepareForSystemLimits() {
    endOnThreadFailure();
    endOnOutOfMemory();
    reserveLessAddressSpace();
    raiseOpenFileLimit();
    skipSilentSessionBus();
}

void endOnThreadFailure() {
    const QtMessageHandler previous = qInstallMessageHandler(endIfThreadFailed);
    if (previous != endIfThreadFailed) {
        g_previousHandler = previous;
    }
}

void endOnOutOfMemory() {
    const std::terminate_handler previous = std::set_terminate(endIfOutOfMemory);
    if (previous != endIfOutOfMemory) {
        g_previousTerminate = previous;
    }
}

void reserveLessAddressSpace() {
    mallopt(M_ARENA_MAX, 1);
}

long raiseOpenFileLimit() {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0) {
        return -1;
    }
    if (files.rlim_cur < kOpenFilesWanted && files.rlim_max > files.rlim_cur) {
        files.rlim_cur = std::min(files.rlim_max, kOpenFilesWanted);
        setrlimit(RLIMIT_NOFILE, &files);
        getrlimit(RLIMIT_NOFILE, &files);
    }
    if (files.rlim_cur < kOpenFilesNeeded) {
        // Without shared memory, Qt hands the X server the window's pixels over the
        // connection it has: slower, but no descriptor to find room for.
        qputenv("QT_XCB_NO_MITSHM", "1");
        reportFailure("only " + std::to_string(files.rlim_cur) +
                      " files may be open at once (ulimit -n), fewer than the " +
                      std::to_string(kOpenFilesNeeded) +
                      " the game may need: pictures may fail to load, or the game end");
    }
    return static_cast<long>(files.rlim_cur);
}

void startDrawingThread() {
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(1);
    pool->setExpiryTimeout(-1);
    pool->setStackSize(kDrawingThreadStack);
    pool->start([] {});
}

void skipSilentSessionBus(std::chrono::milliseconds timeout) {
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (probeSessionBus(address.toStdString(), timeout) != BusAnswer::Silent) {
        return;
    }
    reportFailure("the session bus (" + address.toStdString() + ") did not answer within " +
                  std::to_string(timeout.count()) +
                  " ms: the game goes on without it, unseen by screen readers");
    // An address of no kind D-Bus knows: it gives up at once, and Qt with it.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

bool addressSpaceFor(std::size_t bytes) {
    void* room = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (room == MAP_FAILED) {
        return false;
    }
    munmap(room, bytes);
    return true;
}
