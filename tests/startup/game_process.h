#pragma once

// The built game run as a process from a path and an environment given as bytes, as the system
// takes them: no name is decoded on the way, so folders whose names are not valid UTF-8 reach
// the game as they are.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// What the game's standard error is.
enum class ErrorStream {
    Read,        // a pipe the test reads, line by line
    ReaderGone,  // a pipe whose reading end was closed before the game started
};

// The files opened in one folder, as inotify tells them; watched from its creation on, so that
// it is made before the game starts.
class FolderWatch {
  public:
    explicit FolderWatch(const std::string& folder);
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    bool watching() const { return m_watch >= 0; }
    int descriptor() const { return m_fd; }
    // Takes in the events ready; true when one of them is the opening of `name`.
    bool takeEventsFor(const std::string& name);

  private:
    int m_fd = -1;
    int m_watch = -1;
};

class GameProcess {
  public:
    // Starts `program` with no argument, exactly `environment` ("NAME=value" each) and its
    // standard input and output on /dev/null.
    GameProcess(const std::string& program, const std::vector<std::string>& environment,
                ErrorStream errors);
    // Kills the game if it still runs, and waits for it.
    ~GameProcess();

    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return m_pid > 0; }

    // The next line the game writes on stderr, without its line feed; nothing when the stream
    // ends or `bound` passes first.
    std::optional<std::string> nextLine(std::chrono::milliseconds bound);
    // The next line that begins with "turfwrath: ": the lines Qt writes on its own (warnings of
    // the platform plugin, of the locale) are passed over.
    std::optional<std::string> nextGameLine(std::chrono::milliseconds bound);

    // Waits until the game opens the file `name` of the folder `watch` watches, the game ends
    // or `bound` passes; true for the first.
    bool waitForOpen(FolderWatch& watch, const std::string& name, std::chrono::milliseconds bound);

    // Whether the game still runs; once it has ended, its wait status is kept.
    bool running();
    // Sends `signal` and waits up to `bound` for the game to end; gives its wait status.
    std::optional<int> stop(int signal, std::chrono::milliseconds bound);
    // "still runs", "ended with status 0", "was killed by signal 13 (Broken pipe)".
    std::string describeEnd();

  private:
    bool waitForEnd(std::chrono::milliseconds bound);

    pid_t m_pid = -1;
    int m_pidfd = -1;    // becomes readable when the game ends
    int m_errors = -1;   // the reading end of its stderr, for ErrorStream::Read
    std::string m_read;  // read from stderr and not yet handed out
    std::optional<int> m_status;
};
