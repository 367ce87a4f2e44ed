#include "folder_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>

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

bool FolderWatch::waitForOpen(const std::string& name, ChildProcess& game,
                              std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!takeEventsFor(name)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (!game.waitUntilReadable(m_fd, std::max(left, std::chrono::milliseconds(0)))) {
            return takeEventsFor(name);
        }
    }
    return true;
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
