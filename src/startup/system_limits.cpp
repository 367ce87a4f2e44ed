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

// The fewest open files the game played its first level with, under the GTK platform theme and
// with the accessibility bridge on a session bus, was 18 on Qt 6.4 (at 16 a message box never
// came, at 12 GLib ended the game at New Game); with room to spare for Qt's drawing threads, of
// which a larger screen scale starts more, and for what a desktop's theme opens
// (docs/workarounds.md#open-files).
constexpr rlim_t kOpenFilesNeeded = 32;
// The soft limit is raised no higher: more would only slow down code that visits every
// descriptor, and it is the usual default.
constexpr rlim_t kOpenFilesWanted = 1024;

// The least address space (ulimit -v) the game starts in. On Xvfb, under Qt's own look, it
// played from 108000 KiB under Qt 6.4 (its icon left out up to about 110000) and from 104000
// KiB under Qt 6.8; just below, Qt drew a black window or none, or failed to load the title,
// with dozens of warnings of its own. GNOME's look maps more (GTK loads mesa to probe GLX):
// under Qt 6.4 it played from 350000 KiB; at 262144 mesa wrote its errors, at 300000 no thread
// could start. With room above that for what a desktop's libraries map besides.
constexpr rlim_t kAddressSpaceNeeded = rlim_t{512} << 20;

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

bool raiseOpenFileLimit() {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0) {
        return true;
    }
    if (files.rlim_cur < kOpenFilesWanted && files.rlim_max > files.rlim_cur) {
        files.rlim_cur = std::min(files.rlim_max, kOpenFilesWanted);
        setrlimit(RLIMIT_NOFILE, &files);
        getrlimit(RLIMIT_NOFILE, &files);
    }
    if (files.rlim_cur >= kOpenFilesNeeded) {
        return true;
    }
    reportFailure("only " + std::to_string(files.rlim_cur) +
                  " files may be open at once (ulimit -n), fewer than the " +
                  std::to_string(kOpenFilesNeeded) + " the game needs");
    return false;
}

bool enoughAddressSpace() {
    rlimit space{};
    if (getrlimit(RLIMIT_AS, &space) != 0 || space.rlim_cur == RLIM_INFINITY ||
        space.rlim_cur >= kAddressSpaceNeeded) {
        return true;
    }
    reportFailure("only " + std::to_string(space.rlim_cur >> 20) +
                  " MiB of address space may be used (ulimit -v), less than the " +
                  std::to_string(kAddressSpaceNeeded >> 20) + " MiB the game needs");
    return false;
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
