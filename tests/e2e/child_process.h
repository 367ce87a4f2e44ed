#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// Raised when a program cannot be run at all: not installed, not executable.
class ProgramNotRunnable : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A program the end-to-end tests start, and end themselves by its process id.
// It dies with the test: should the test process be killed, the kernel kills
// the child too, so nothing is left behind on any path.
class ChildProcess {
  public:
    // `name` only labels the process in messages.
    explicit ChildProcess(std::string name);
    ~ChildProcess();

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Runs `argv` (the program is looked up on PATH) with exactly `environment`,
    // its standard input from /dev/null and its output and errors appended to
    // `logFile`. `passedFd`, unless -1, is handed to the child as descriptor 3.
    // Throws ProgramNotRunnable when the program cannot be run at all.
    void start(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
               const std::string& logFile, int passedFd = -1);

    pid_t pid() const { return m_pid; }
    bool running();

    // Waits up to `bound` for the process to end; gives its wait status.
    std::optional<int> waitForExit(std::chrono::milliseconds bound);

    // Ends the process if it still runs: SIGTERM, then SIGKILL if it does
    // not end within a few seconds. Safe to call more than once.
    void stop();

    // "exited with status 0", "was killed by signal 11", "is still running".
    std::string describeEnd() const;

  private:
    std::string m_name;
    pid_t m_pid = -1;
    std::optional<int> m_status;
};

// The text of a log file, or an empty string.
std::string ReadTextFile(const std::string& path);
