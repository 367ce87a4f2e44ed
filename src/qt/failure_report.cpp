#include "qt/failure_report.h"

#include <cstdio>

void reportFailure(const std::string& what) {
    std::string line = "turfwrath: " + what;
    for (char& c : line) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    line += '\n';
    // C's stdio, not iostreams: the game has no other use for them, and their set-up at
    // start costs the start-up time and memory for nothing.
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}
