#pragma once

#include <QStringList>
#include <string>

// What the start-up does differently on each system, in one file for each: platform_linux.cpp
// and platform_windows.cpp, chosen by the build (src/CMakeLists.txt). Everything else of the
// start-up is the same everywhere.

// For the life of the object, a write to a pipe whose reader has gone fails instead of ending
// the process, so that an error message written to a launcher or a terminal that has closed is
// lost and the game goes on. On Linux SIGPIPE is ignored (the game starts no other program,
// which would inherit this); Windows has no such signal, and such a write only fails.
class ClosedPipesIgnored {
  public:
    ClosedPipesIgnored();
    ~ClosedPipesIgnored();
    ClosedPipesIgnored(const ClosedPipesIgnored&) = delete;
    ClosedPipesIgnored& operator=(const ClosedPipesIgnored&) = delete;

  private:
    void (*m_previous)(int) = nullptr;
};

// What stands in the way of a window where Qt could not open one, as far as the environment
// tells: on Linux the display variables, on Windows the platform plugin.
std::string displayProblem();

// The command line's arguments as the system gives them: on Linux argv, decoded through the
// locale as Qt decodes it; on Windows the command line in UTF-16 (GetCommandLineW), which Qt's
// entry point hands main in the code page alone, losing what that cannot write.
QStringList commandLineArguments(int argc, char** argv);

// What an error message says of the system's limits where memory ran out or a thread could
// not start: "(ulimit -v)" and the processes on Linux. The first is a whole line, written
// where there may be no memory left for making one.
std::string tooFewThreadsReason();
extern const char* const kOutOfMemoryInsideQt;

// What the error messages of a start that failed add about the system's limits (a limited
// address space on Linux: "; the address space is limited to ..."). Empty where none is set.
std::string systemLimitsNote();

// What Qt is told before the QApplication: on Linux the open-file limit raised, GTK's
// accessibility bridge off, a session bus that does not answer, or none at all, left out, and the
// workarounds for a limited address space where it is limited (system_limits.h,
// session_bus_probe.h). False, after an error message, where the system allows the game too few
// open files or too little address space to start: the game must then end. Nothing on Windows,
// and true.
bool prepareQtForTheSystem();

// Right after the first frame: on Linux, where the address space is limited, Qt's drawing
// thread started, and false, after an error message, where the window system could not be
// handed the icon without running out of memory. True on Windows.
bool prepareForTheWindowIcon();
