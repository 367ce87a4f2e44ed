#pragma once

#include <sys/resource.h>

#include <cstdlib>
#include <fstream>
#include <string>

// Leaves the process no address space for a thread's stack: the limit is what it uses now and
// one more MiB, room for a message but not for 8 MiB of stack. Ends the process with status 90
// where the limit cannot be set.
inline void forbidNewThreads() {
    std::ifstream status("/proc/self/status");
    std::string line;
    long usedKiB = 0;
    while (std::getline(status, line)) {
        if (line.rfind("VmSize:", 0) == 0) {
            usedKiB = std::atol(line.c_str() + 7);
        }
    }
    const rlim_t limit = static_cast<rlim_t>(usedKiB + 1024) * 1024;
    const rlimit space{limit, limit};
    if (usedKiB == 0 || setrlimit(RLIMIT_AS, &space) != 0) {
        std::_Exit(90);
    }
}
