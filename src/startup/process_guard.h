#pragma once

#include <QString>
#include <QtGlobal>
#include <atomic>
#include <exception>

#include "startup/platform.h"

// What guards the game's process from its first line to its last, installed once, first, by
// runTurfwrath, and undone when it goes:
// - a closed pipe ignored (platform.h, SIGPIPE on Linux): an error message written to a pipe
//   whose reader has gone (a launcher or a terminal that has closed) is lost, and the game
//   goes on;
// - Qt's message handler: a thread Qt cannot start ends the game at once with an error message
//   and status 1, instead of a window that waits for it for ever; while the display is
//   opened (setOpeningDisplay), a display that cannot be opened ends it with one error message
//   and status 1 instead of Qt's fatal message of several lines; every other message goes
//   where it went;
// - the terminate handler: memory that runs out where nothing catches it (inside Qt, which ends
//   the process on std::bad_alloc) ends the game with an error message and status 1; any other
//   exception nothing catches ends it as before.
// There is one at a time.
class ProcessGuard {
  public:
    ProcessGuard();
    ~ProcessGuard();
    ProcessGuard(const ProcessGuard&) = delete;
    ProcessGuard& operator=(const ProcessGuard&) = delete;

    // Set while the GUI application opens its display.
    void setOpeningDisplay(bool opening) { m_openingDisplay = opening; }

  private:
    static void handleMessage(QtMsgType type, const QMessageLogContext& context,
                              const QString& message);
    [[noreturn]] static void handleTermination();

    static ProcessGuard* s_current;
    QtMessageHandler m_previousHandler = nullptr;
    std::terminate_handler m_previousTerminate = nullptr;
    std::atomic<bool> m_openingDisplay = false;
    ClosedPipesIgnored m_closedPipesIgnored;
};
