#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

constexpr int kPassedFdNumber = 3;
// Descriptors the parent keeps for itself while it starts a child stay above
// the one handed over, so that handing it over never overwrites them.
constexpr int kFirstPrivateFd = 10;

std::string FindProgram(const std::string& name) {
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

std::vector<char*> CStrings(const std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (const std::string& s : strings) {
        result.push_back(const_cast<char*>(s.c_str()));
    }
    result.push_back(nullptr);
    return result;
}

int PrivateCopy(int fd) {
    const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, kFirstPrivateFd);
    ::close(fd);
    return copy;
}

}  // namespace

ChildProcess::ChildProcess(std::string name) : m_name(std::move(name)) {}

ChildProcess::~ChildProcess() {
    stop();
}

void ChildProcess::start(const std::vector<std::string>& argv,
                         const std::vector<std::string>& environment, const std::string& logFile,
                         int passedFd) {
    if (m_pid > 0) {
        throw std::logic_error(m_name + " was started twice");
    }
    const std::string program = FindProgram(argv.at(0));
    if (program.empty()) {
        throw ProgramNotRunnable(argv.at(0) + " is not installed (not found on PATH)");
    }
    // Everything the child needs is prepared before fork(): between fork()
    // and exec only async-signal-safe calls are made.
    std::vector<char*> args = CStrings(argv);
    std::vector<char*> env = CStrings(environment);
    const int log =
        PrivateCopy(::open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
    const int nullInput = PrivateCopy(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    int errorPipe[2];
    if (log < 0 || nullInput < 0 || ::pipe2(errorPipe, O_CLOEXEC) != 0) {
        throw std::runtime_error("cannot prepare to start " + m_name + ": " + std::strerror(errno));
    }
    errorPipe[0] = PrivateCopy(errorPipe[0]);
    errorPipe[1] = PrivateCopy(errorPipe[1]);
    const pid_t parent = ::getpid();

    const pid_t pid = ::fork();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) {
            ::_exit(127);
        }
        ::dup2(nullInput, STDIN_FILENO);
        ::dup2(log, STDOUT_FILENO);
        ::dup2(log, STDERR_FILENO);
        if (passedFd == kPassedFdNumber) {
            ::fcntl(passedFd, F_SETFD, 0);
        } else if (passedFd >= 0) {
            ::dup2(passedFd, kPassedFdNumber);
        }
        ::execve(program.c_str(), args.data(), env.data());
        const int error = errno;
        [[maybe_unused]] const ssize_t written = ::write(errorPipe[1], &error, sizeof error);
        ::_exit(127);
    }
    const int forkError = errno;
    ::close(errorPipe[1]);
    ::close(log);
    ::close(nullInput);
    if (pid < 0) {
        ::close(errorPipe[0]);
        throw std::runtime_error("cannot start " + m_name + ": " + std::strerror(forkError));
    }
    m_pid = pid;
    m_status.reset();

    // The pipe closes on a successful exec; otherwise it carries errno.
    int execError = 0;
    ssize_t got;
    do {
        got = ::read(errorPipe[0], &execError, sizeof execError);
    } while (got < 0 && errno == EINTR);
    ::close(errorPipe[0]);
    if (got == static_cast<ssize_t>(sizeof execError)) {
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        throw ProgramNotRunnable("cannot run " + program + ": " + std::strerror(execError));
    }
}

bool ChildProcess::running() {
    if (m_pid <= 0 || m_status) {
        return false;
    }
    int status = 0;
    const pid_t got = ::waitpid(m_pid, &status, WNOHANG);
    if (got == m_pid) {
        m_status = status;
        return false;
    }
    return got == 0;
}

std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (running()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return m_status;
}

void ChildProcess::stop() {
    if (!running()) {
        return;
    }
    ::kill(m_pid, SIGTERM);
    if (!waitForExit(std::chrono::seconds(5))) {
        ::kill(m_pid, SIGKILL);
        int status = 0;
        if (::waitpid(m_pid, &status, 0) == m_pid) {
            m_status = status;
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
               strsignal(WTERMSIG(*m_status)) + ")";
    }
    return m_name + " ended with wait status " + std::to_string(*m_status);
}

std::string ReadTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
