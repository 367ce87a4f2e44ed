#pragma once

// The files a game opens in one folder, as inotify tells them.

#include <chrono>
#include <string>

#include "support/child_process.h"

// Watches from its creation on, so that it is made before the game starts.
class FolderWatch {
  public:
    explicit FolderWatch(const std::string& folder);
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    bool watching() const { return m_watch >= 0; }

    // Waits until `game` opens the file `name` of the folder, the game ends or `bound` passes;
    // true for the first.
    bool waitForOpen(const std::string& name, ChildProcess& game, std::chrono::milliseconds bound);

  private:
    // Takes in the events ready; true when one of them is the opening of `name`.
    bool takeEventsFor(const std::string& name);

    int m_fd = -1;
    int m_watch = -1;
};
