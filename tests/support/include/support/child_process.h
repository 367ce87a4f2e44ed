#pragma once

// Programs the tests and the benchmarks start as child processes, all in one way: the arguments
// and the environment exactly as given, as bytes (no name is decoded on the way), standard input
// from /dev/null, the output and the errors where the caller says, and SIGPIPE at its default
// action, as for a program a shell or a launcher starts. A child dies with the process that
// started it: should that be killed, the kernel kills the child too, so nothing is left behind
// on any path.

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// Raised when a program cannot be run at all: not installed, not executable.
class ProgramNotRunnable : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Where a child's standard output or its errors go.
struct ChildStream {
    enum class Kind {
        Null,               // /dev/null
        AppendToFile,       // appended to `path`, made if need be
        Pipe,               // a pipe this process reads (ChildProcess::nextLine, text)
        PipeWithoutReader,  // a pipe whose reading end was closed before the child started
    };
    Kind kind = Kind::Null;
    std::string path;

    static ChildStream null() { return {}; }
    static ChildStream appendTo(std::string file) { return {Kind::AppendToFile, std::move(file)}; }
    static ChildStream pipe() { return {Kind::Pipe, {}}; }
    static ChildStream pipeWithoutReader() { return {Kind::PipeWithoutReader, {}}; }
};

struct ChildStreams {
    ChildStream output;
    ChildStream errors;
    int passedFd = -1;  // unless -1, handed to the child as its descriptor 3
};

// The two streams a child writes.
enum class ChildOutput { Output, Errors };

class ChildProcess {
  public:
    // `name` only labels the process in messages.
    explicit ChildProcess(std::string name);
    // Ends the child as stop() does.
    ~ChildProcess();

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Runs `argv` (the program is looked up on PATH unless its name holds a '/') with exactly
    // `environment` ("NAME=value" each). Throws ProgramNotRunnable when the program cannot be
    // run at all, std::runtime_error when no process can be started.
    void start(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
               const ChildStreams& streams);
    // The same with the output and the errors appended to `logFile`.
    void start(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
               const std::string& logFile, int passedFd = -1);

    // Sets a resource limit (ulimit) of the next child, soft and hard, between fork and exec.
    void setLimit(int resource, rlim_t soft, rlim_t hard);

    pid_t pid() const { return m_pid; }
    // Whether it still runs; once it has ended, its wait status is kept.
    bool running();

    // Waits up to `bound` for the child to end, reading its pipes meanwhile; gives its wait
    // status.
    std::optional<int> waitForExit(std::chrono::milliseconds bound);
    // Sends `signal` and waits up to `bound` for the child to end; gives its wait status.
    std::optional<int> stop(int signal, std::chrono::milliseconds bound);
    // Ends the child if it still runs: SIGTERM, then SIGKILL if it does not end within a few
    // seconds. Safe to call more than once.
    void stop();

    // Waits until `fd` has something to read, the child ends or `bound` passes; true for the
    // first.
    bool waitUntilReadable(int fd, std::chrono::milliseconds bound);

    // The next line of a piped stream, without its line feed; nothing when the stream ends or
    // `bound` passes first.
    std::optional<std::string> nextLine(ChildOutput stream, std::chrono::milliseconds bound);
    // What has been read of a piped stream and not handed out by nextLine.
    const std::string& text(ChildOutput stream) const;

    // The resources the child used, once it has ended: CPU time, the largest resident set.
    const rusage& usage() const { return m_usage; }

    // "turfwrath exited with status 0", "... was killed by signal 13 (Broken pipe)", "... is
    // still running".
    std::string describeEnd() const;

  private:
    struct Pipe {
        int fd = -1;  // the reading end, or -1 once the child has closed it
        std::string read;
    };

    Pipe& pipeOf(ChildOutput stream);
    // Waits until `fd` (unless -1) has something to read, the child ends, one of its pipes has
    // something to read or `deadline` passes; true for the first. Reads the pipes.
    bool waitForEvent(int fd, std::chrono::steady_clock::time_point deadline);
    // Reads what is ready on the open pipes.
    void readPipes();
    void closePipes();
    // Collects the wait status if the child has ended.
    void reap(bool block);

    struct Limit {
        int resource;
        rlimit values;
    };

    std::string m_name;
    std::vector<Limit> m_limits;
    pid_t m_pid = -1;
    int m_pidfd = -1;  // readable once the child has ended
    std::optional<int> m_status;
    rusage m_usage{};
    Pipe m_output;
    Pipe m_errors;
};

// The environment of this process, each variable of `changes` set to its value or, for none,
// taken out.
std::vector<std::string> environmentWith(
    const std::map<std::string, std::optional<std::string>>& changes);

// The text of a file, or an empty string.
std::string ReadTextFile(const std::string& path);
