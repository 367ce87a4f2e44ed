#include "game_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds left until `deadline`, for poll().
int millisecondsUntil(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (std::string& s : strings) {
        result.push_back(s.data());
    }
    result.push_back(nullptr);
    return result;
}

}  // namespace

FolderWatch::FolderWatch(const std::string& folder)
    : m_fd(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK)) {
    if (m_fd >= 0) {
        m_watch = ::inotify_add_watch(m_fd, folder.c_str(), IN_OPEN);
    }
}

FolderWatch::~FolderWatch() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

bool FolderWatch::takeEventsFor(const std::string& name) {
    alignas(inotify_event) char buffer[4096];
    bool seen = false;
    ssize_t got = 0;
    while ((got = ::read(m_fd, buffer, sizeof buffer)) > 0) {
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0 && name == event->name) {
                seen = true;
            }
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return seen;
}

GameProcess::GameProcess(const std::string& program, const std::vector<std::string>& environment,
                         ErrorStream errors) {
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return;
    }
    if (errors == ErrorStream::ReaderGone) {
        ::close(pipeEnds[0]);
        pipeEnds[0] = -1;
    }
    std::vector<std::string> args{program};
    std::vector<std::string> env = environment;
    std::vector<char*> argv = pointers(args);
    std::vector<char*> envp = pointers(env);

    m_pid = ::fork();
    if (m_pid == 0) {
        const int quiet = ::open("/dev/null", O_RDWR);
        ::dup2(quiet, STDIN_FILENO);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(pipeEnds[1], STDERR_FILENO);
        // A pipe without a reader raises SIGPIPE only where its default action is in force, as
        // it is for a program a launcher or a shell starts.
        ::signal(SIGPIPE, SIG_DFL);
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    m_errors = pipeEnds[0];
    if (m_pid > 0) {
        // Through syscall(): the C library's header of Debian 12 declares pidfd_open without C
        // linkage.
        m_pidfd = static_cast<int>(::syscall(SYS_pidfd_open, m_pid, 0));
    }
}

GameProcess::~GameProcess() {
    if (m_pid > 0 && !m_status) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    for (const int fd : {m_pidfd, m_errors}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

std::optional<std::string> GameProcess::nextLine(std::chrono::milliseconds bound) {
    const Clock::time_point deadline = Clock::now() + bound;
    for (;;) {
        const std::size_t end = m_read.find('\n');
        if (end != std::string::npos) {
            std::string line = m_read.substr(0, end);
            m_read.erase(0, end + 1);
            return line;
        }
        if (m_errors < 0) {
            return std::nullopt;
        }
        pollfd watch{m_errors, POLLIN, 0};
        const int ready = ::poll(&watch, 1, millisecondsUntil(deadline));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return std::nullopt;
        }
        char buffer[4096];
        const ssize_t got = ::read(m_errors, buffer, sizeof buffer);
        if (got <= 0) {
            return std::nullopt;  // the game has closed its stderr: it has ended
        }
        m_read.append(buffer, static_cast<std::size_t>(got));
    }
}

std::optional<std::string> GameProcess::nextGameLine(std::chrono::milliseconds bound) {
    const Clock::time_point deadline = Clock::now() + bound;
    while (std::optional<std::string> line = nextLine(
               std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()))) {
        if (line->rfind("turfwrath: ", 0) == 0) {
            return line;
        }
    }
    return std::nullopt;
}

bool GameProcess::waitForOpen(FolderWatch& watch, const std::string& name,
                              std::chrono::milliseconds bound) {
    const Clock::time_point deadline = Clock::now() + bound;
    for (;;) {
        if (watch.takeEventsFor(name)) {
            return true;
        }
        if (!running()) {
            return false;
        }
        pollfd fds[2] = {{watch.descriptor(), POLLIN, 0}, {m_pidfd, POLLIN, 0}};
        const int ready = ::poll(fds, 2, millisecondsUntil(deadline));
        if (ready == 0) {
            return watch.takeEventsFor(name);
        }
        if (ready < 0 && errno != EINTR) {
            return false;
        }
    }
}

bool GameProcess::running() {
    if (m_pid <= 0) {
        return false;
    }
    if (!m_status) {
        int status = 0;
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_status = status;
        }
    }
    return !m_status;
}

bool GameProcess::waitForEnd(std::chrono::milliseconds bound) {
    const Clock::time_point deadline = Clock::now() + bound;
    while (running()) {
        pollfd watch{m_pidfd, POLLIN, 0};
        if (::poll(&watch, 1, millisecondsUntil(deadline)) == 0) {
            return !running();
        }
    }
    return true;
}

std::optional<int> GameProcess::stop(int signal, std::chrono::milliseconds bound) {
    if (running()) {
        ::kill(m_pid, signal);
    }
    if (!waitForEnd(bound)) {
        return std::nullopt;
    }
    return m_status;
}

std::string GameProcess::describeEnd() {
    if (running()) {
        return "still runs";
    }
    if (!m_status) {
        return "never started";
    }
    if (WIFEXITED(*m_status)) {
        return "ended with status " + std::to_string(WEXITSTATUS(*m_status));
    }
    if (WIFSIGNALED(*m_status)) {
        return "was killed by signal " + std::to_string(WTERMSIG(*m_status)) + " (" +
               ::strsignal(WTERMSIG(*m_status)) + ")";
    }
    return "ended with wait status " + std::to_string(*m_status);
}
