#include "support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPassedFdNumber = 3;
// Descriptors this process keeps for itself while it starts a child stay above the one handed
// over, so that handing it over never overwrites them.
constexpr int kFirstPrivateFd = 10;
// close_range's flag that marks the descriptors close-on-exec instead of closing them (Linux
// 5.11; the C library's header of Debian 12 lacks it), and how far they are marked by hand on an
// older kernel.
constexpr unsigned kCloseRangeCloexec = 1U << 2;
constexpr int kDescriptorsMarkedByHand = 4096;
// Where no descriptor tells when the child ends, how often to look.
constexpr int kLookAgainMs = 10;

int millisecondsUntil(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

std::string findProgram(const std::string& name) {
    if (name.find('/') != std::string::npos) {
        return name;
    }
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path != nullptr && *path != '\0' ? path
                                                            : "/usr/local/bin:/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        const std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

std::vector<char*> cStrings(const std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (const std::string& s : strings) {
        result.push_back(const_cast<char*>(s.c_str()));
    }
    result.push_back(nullptr);
    return result;
}

// A descriptor that is closed when it goes.
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() { close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }
    void reset(int fd) {
        close();
        m_fd = fd;
    }
    void close() {
        if (m_fd >= 0) {
            ::close(std::exchange(m_fd, -1));
        }
    }

  private:
    int m_fd;
};

// `fd` moved above the descriptors a child is handed, close-on-exec.
int privateCopy(int fd) {
    if (fd < 0) {
        return -1;
    }
    const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, kFirstPrivateFd);
    ::close(fd);
    return copy;
}

// The descriptor the child writes `stream` to; for a pipe this process reads, `reader` takes
// its reading end, which never blocks.
int openStream(const ChildStream& stream, Descriptor& reader) {
    switch (stream.kind) {
        case ChildStream::Kind::Null:
            return privateCopy(::open("/dev/null", O_WRONLY | O_CLOEXEC));
        case ChildStream::Kind::AppendToFile:
            return privateCopy(
                ::open(stream.path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
        case ChildStream::Kind::Pipe:
        case ChildStream::Kind::PipeWithoutReader: {
            int ends[2];
            if (::pipe2(ends, O_CLOEXEC) != 0) {
                return -1;
            }
            if (stream.kind == ChildStream::Kind::Pipe) {
                Descriptor end(privateCopy(ends[0]));
                if (end.get() < 0 || ::fcntl(end.get(), F_SETFL, O_NONBLOCK) != 0) {
                    ::close(ends[1]);
                    return -1;
                }
                reader.reset(end.release());
            } else {
                ::close(ends[0]);
            }
            return privateCopy(ends[1]);
        }
    }
    return -1;
}

}  // namespace

ChildProcess::ChildProcess(std::string name) : m_name(std::move(name)) {}

ChildProcess::~ChildProcess() {
    stop();
    if (m_pidfd >= 0) {
        ::close(m_pidfd);
    }
    closePipes();
}

void ChildProcess::start(const std::vector<std::string>& argv,
                         const std::vector<std::string>& environment, const std::string& logFile,
                         int passedFd) {
    start(argv, environment,
          ChildStreams{ChildStream::appendTo(logFile), ChildStream::appendTo(logFile), passedFd});
}

void ChildProcess::start(const std::vector<std::string>& argv,
                         const std::vector<std::string>& environment, const ChildStreams& streams) {
    if (m_pid > 0) {
        throw std::logic_error(m_name + " was started twice");
    }
    const std::string program = findProgram(argv.at(0));
    if (program.empty()) {
        throw ProgramNotRunnable(argv.at(0) + " is not installed (not found on PATH)");
    }
    // Everything the child needs is prepared before fork(): between fork() and exec only
    // async-signal-safe calls are made.
    std::vector<char*> args = cStrings(argv);
    std::vector<char*> env = cStrings(environment);
    Descriptor outputReader;
    Descriptor errorsReader;
    const Descriptor input(privateCopy(::open("/dev/null", O_RDONLY | O_CLOEXEC)));
    const Descriptor output(openStream(streams.output, outputReader));
    const Descriptor errors(openStream(streams.errors, errorsReader));
    int execPipe[2];
    if (input.get() < 0 || output.get() < 0 || errors.get() < 0 ||
        ::pipe2(execPipe, O_CLOEXEC) != 0) {
        throw std::runtime_error("cannot prepare to start " + m_name + ": " + std::strerror(errno));
    }
    Descriptor execRead(privateCopy(execPipe[0]));
    Descriptor execWrite(privateCopy(execPipe[1]));
    const int passedFd = streams.passedFd;
    const pid_t parent = ::getpid();

    const pid_t pid = ::fork();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) {
            ::_exit(127);
        }
        ::dup2(input.get(), STDIN_FILENO);
        ::dup2(output.get(), STDOUT_FILENO);
        ::dup2(errors.get(), STDERR_FILENO);
        if (passedFd == kPassedFdNumber) {
            ::fcntl(passedFd, F_SETFD, 0);
        } else if (passedFd >= 0) {
            ::dup2(passedFd, kPassedFdNumber);
        }
        ::signal(SIGPIPE, SIG_DFL);
        // No descriptor of this process's but those given reaches the program (make's and
        // ctest's would take room a limit of open files counts): the others close on exec.
        const int firstClosed = passedFd >= 0 ? kPassedFdNumber + 1 : STDERR_FILENO + 1;
        if (::syscall(SYS_close_range, firstClosed, ~0U, kCloseRangeCloexec) != 0) {
            for (int fd = firstClosed; fd < kDescriptorsMarkedByHand; ++fd) {
                ::fcntl(fd, F_SETFD, FD_CLOEXEC);
            }
        }
        for (const Limit& limit : m_limits) {
            if (::setrlimit(limit.resource, &limit.values) != 0) {
                const int error = errno;
                [[maybe_unused]] const ssize_t written =
                    ::write(execWrite.get(), &error, sizeof error);
                ::_exit(127);
            }
        }
        ::execve(program.c_str(), args.data(), env.data());
        const int error = errno;
        [[maybe_unused]] const ssize_t written = ::write(execWrite.get(), &error, sizeof error);
        ::_exit(127);
    }
    const int forkError = errno;
    execWrite.close();
    if (pid < 0) {
        throw std::runtime_error("cannot start " + m_name + ": " + std::strerror(forkError));
    }
    m_pid = pid;
    m_status.reset();
    m_usage = {};
    // Through syscall(): the C library's header of Debian 12 declares pidfd_open without C
    // linkage.
    m_pidfd = static_cast<int>(::syscall(SYS_pidfd_open, m_pid, 0));
    m_output = {outputReader.release(), {}};
    m_errors = {errorsReader.release(), {}};

    // The pipe closes on a successful exec; otherwise it carries errno.
    int execError = 0;
    ssize_t got;
    do {
        got = ::read(execRead.get(), &execError, sizeof execError);
    } while (got < 0 && errno == EINTR);
    if (got == static_cast<ssize_t>(sizeof execError)) {
        reap(true);
        m_pid = -1;
        closePipes();
        throw ProgramNotRunnable("cannot run " + program + ": " + std::strerror(execError));
    }
}

void ChildProcess::setLimit(int resource, rlim_t soft, rlim_t hard) {
    m_limits.push_back({resource, rlimit{soft, hard}});
}

bool ChildProcess::running() {
    reap(false);
    return m_pid > 0 && !m_status;
}

void ChildProcess::reap(bool block) {
    if (m_pid <= 0 || m_status) {
        return;
    }
    int status = 0;
    rusage usage{};
    pid_t got;
    do {
        got = ::wait4(m_pid, &status, block ? 0 : WNOHANG, &usage);
    } while (got < 0 && errno == EINTR);
    if (got == m_pid) {
        m_status = status;
        m_usage = usage;
        if (m_pidfd >= 0) {
            ::close(std::exchange(m_pidfd, -1));
        }
    }
}

bool ChildProcess::waitForEvent(int fd, std::chrono::steady_clock::time_point deadline) {
    pollfd fds[4] = {{fd, POLLIN, 0},
                     {m_pidfd, POLLIN, 0},
                     {m_output.fd, POLLIN, 0},
                     {m_errors.fd, POLLIN, 0}};  // poll() passes over the negative ones
    int timeout = millisecondsUntil(deadline);
    if (m_pidfd < 0) {
        timeout = std::min(timeout, kLookAgainMs);
    }
    if (::poll(fds, 4, timeout) < 0) {
        return false;
    }
    readPipes();
    return fd >= 0 && (fds[0].revents & POLLIN) != 0;
}

std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds bound) {
    const Clock::time_point deadline = Clock::now() + bound;
    while (running()) {
        if (Clock::now() >= deadline) {
            return std::nullopt;
        }
        waitForEvent(-1, deadline);
    }
    readPipes();  // what the child wrote last
    return m_status;
}

bool ChildProcess::waitUntilReadable(int fd, std::chrono::milliseconds bound) {
    const Clock::time_point deadline = Clock::now() + bound;
    while (running()) {
        if (waitForEvent(fd, deadline)) {
            return true;
        }
        if (Clock::now() >= deadline) {
            return false;
        }
    }
    return false;
}

std::optional<int> ChildProcess::stop(int signal, std::chrono::milliseconds bound) {
    if (running()) {
        ::kill(m_pid, signal);
    }
    return waitForExit(bound);
}

void ChildProcess::stop() {
    if (!running()) {
        return;
    }
    if (!stop(SIGTERM, std::chrono::seconds(5))) {
        ::kill(m_pid, SIGKILL);
        reap(true);
    }
}

ChildProcess::Pipe& ChildProcess::pipeOf(ChildOutput stream) {
    return stream == ChildOutput::Output ? m_output : m_errors;
}

const std::string& ChildProcess::text(ChildOutput stream) const {
    return stream == ChildOutput::Output ? m_output.read : m_errors.read;
}

std::optional<std::string> ChildProcess::nextLine(ChildOutput stream,
                                                  std::chrono::milliseconds bound) {
    const Clock::time_point deadline = Clock::now() + bound;
    Pipe& pipe = pipeOf(stream);
    for (;;) {
        const std::size_t end = pipe.read.find('\n');
        if (end != std::string::npos) {
            std::string line = pipe.read.substr(0, end);
            pipe.read.erase(0, end + 1);
            return line;
        }
        if (pipe.fd < 0) {
            return std::nullopt;  // the child has closed the stream: it has ended
        }
        pollfd watch{pipe.fd, POLLIN, 0};
        const int ready = ::poll(&watch, 1, millisecondsUntil(deadline));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return std::nullopt;
        }
        readPipes();
    }
}

void ChildProcess::readPipes() {
    for (Pipe* pipe : {&m_output, &m_errors}) {
        while (pipe->fd >= 0) {
            char buffer[4096];
            const ssize_t got = ::read(pipe->fd, buffer, sizeof buffer);
            if (got > 0) {
                pipe->read.append(buffer, static_cast<std::size_t>(got));
            } else if (got == 0) {
                ::close(std::exchange(pipe->fd, -1));
            } else if (errno != EINTR) {
                break;  // nothing more just now
            }
        }
    }
}

void ChildProcess::closePipes() {
    for (Pipe* pipe : {&m_output, &m_errors}) {
        if (pipe->fd >= 0) {
            ::close(std::exchange(pipe->fd, -1));
        }
    }
}

std::string ChildProcess::describeEnd() const {
    if (m_pid <= 0) {
        return m_name + " was never started";
    }
    if (!m_status) {
        return m_name + " is still running";
    }
    if (WIFEXITED(*m_status)) {
        return m_name + " exited with status " + std::to_string(WEXITSTATUS(*m_status));
    }
    if (WIFSIGNALED(*m_status)) {
        return m_name + " was killed by signal " + std::to_string(WTERMSIG(*m_status)) + " (" +
               ::strsignal(WTERMSIG(*m_status)) + ")";
    }
    return m_name + " ended with wait status " + std::to_string(*m_status);
}

std::vector<std::string> environmentWith(
    const std::map<std::string, std::optional<std::string>>& changes) {
    std::vector<std::string> result;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        if (changes.find(entry.substr(0, entry.find('='))) == changes.end()) {
            result.push_back(entry);
        }
    }
    for (const auto& [name, value] : changes) {
        if (value) {
            result.push_back(name + "=" + *value);
        }
    }
    return result;
}

std::string ReadTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
