#include "qt/failure_report.h"

#include <iostream>

void reportFailure(const std::string& what) {
    std::string line = "turfwrath: " + what;
    for (char& c : line) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    std::cerr << line << std::endl;
}
