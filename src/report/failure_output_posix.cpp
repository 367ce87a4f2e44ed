// Where error messages go on Linux (failure_report.h): stderr.
#include <cstdio>

#include "report/failure_report.h"

void writeFailureLine(std::string_view line) noexcept {
    // C's stdio, not iostreams (docs/performance.md). A write that fails (EPIPE: the start-up
    // ignores SIGPIPE) leaves nothing to do.
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}
