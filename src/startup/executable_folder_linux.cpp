// The executable's folder on Linux (executable_folder.h), from /proc/self/exe.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <string>
#include <system_error>

#include "report/failure_report.h"
#include "startup/executable_folder.h"

std::string executableFolder() {
    std::string target(256, '\0');
    for (;;) {
        const ssize_t got = ::readlink("/proc/self/exe", target.data(), target.size());
        if (got < 0) {
            reportFailure(
                "cannot tell the folder of the game's executable from '/proc/self/exe': " +
                std::generic_category().message(errno) +
                "; the pictures are looked for in the data folders alone");
            return {};
        }
        if (static_cast<std::size_t>(got) < target.size()) {
            target.resize(static_cast<std::size_t>(got));
            break;
        }
        target.resize(target.size() * 2);  // the name may have been cut: read it again
    }
    const std::size_t slash = target.rfind('/');
    return slash == std::string::npos ? std::string()
                                      : target.substr(0, std::max<std::size_t>(slash, 1));
}
