#include "startup/system_limits.h"

#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>

#include <QByteArray>
#include <QLibraryInfo>
#include <QThreadPool>
#include <QVersionNumber>
#include <QtGlobal>
#include <algorithm>
#include <string>

#include "report/failure_report.h"

namespace {

// The fewest open files the game played without a failure with, with the accessibility bridge
// and the GTK platform theme, was 18 (15 of them open all the time); with room to spare.
constexpr rlim_t kOpenFilesNeeded = 24;
// The soft limit is raised no higher: more would only slow down code that visits every
// descriptor, and it is the usual default.
constexpr rlim_t kOpenFilesWanted = 1024;

// The drawing thread's stack: Qt's fills keep a few kilobytes on it.
constexpr unsigned kDrawingThreadStack = 1024 * 1024;

// Qt 6.4's raster engine hands large fills to the global thread pool; Qt 6.8's to a pool of Qt
// Gui's own, which the application cannot reach but QT_NO_GUI_THREADPOOL turns off. Those two
// were measured, and Qt 6.11 fills as Qt 6.8 does; tests/limits holds the fill on each, and
// `scripts/qt-check large-fill` tells which a Qt needs (docs/workarounds.md#gui-thread-pool).
// A Qt between 6.4 and 6.8 gets both workarounds.
bool qtFillsInTheGlobalPool() {
    return QLibraryInfo::version() < QVersionNumber(6, 8);
}

bool qtFillsInAPoolOfItsOwn() {
    return QLibraryInfo::version() >= QVersionNumber(6, 5);
}

}  // namespace

bool addressSpaceIsLimited() {
    rlimit space{};
    return getrlimit(RLIMIT_AS, &space) == 0 && space.rlim_cur != RLIM_INFINITY;
}

void prepareForLimitedAddressSpace() {
    mallopt(M_ARENA_MAX, 1);
    if (qtFillsInAPoolOfItsOwn() && qEnvironmentVariableIsEmpty("QT_NO_GUI_THREADPOOL")) {
        qputenv("QT_NO_GUI_THREADPOOL", "1");
    }
}

void startDrawingThread() {
    if (!qtFillsInTheGlobalPool()) {
        return;
    }
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(1);
    pool->setExpiryTimeout(-1);
    pool->setStackSize(kDrawingThreadStack);
    pool->start([] {});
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

std::string addressSpaceNote() {
    rlimit space{};
    if (getrlimit(RLIMIT_AS, &space) != 0 || space.rlim_cur == RLIM_INFINITY) {
        return {};
    }
    return "; the address space is limited to " + std::to_string(space.rlim_cur >> 20) +
           " MiB (ulimit -v), which may be too little";
}

bool addressSpaceFor(std::size_t bytes) {
    void* room = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (room == MAP_FAILED) {
        return false;
    }
    munmap(room, bytes);
    return true;
}
