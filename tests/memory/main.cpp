// The memory tests compare the heap's bytes in use before and after so many boxes. glibc's
// per-thread cache of freed blocks counts as in use and fills and empties with whatever was
// freed just before, some kilobytes either way: the tests run without it. The program starts
// itself again with the cache turned off (glibc reads its tunables only when a program starts).
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr const char* kNoThreadCache = "glibc.malloc.tcache_count=0";

void restartWithoutThreadCache(char** argv) {
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    if (tunables != nullptr && std::strstr(tunables, kNoThreadCache) != nullptr) {
        return;
    }
    std::string value = kNoThreadCache;
    if (tunables != nullptr && *tunables != '\0') {
        value = std::string(tunables) + ":" + value;
    }
    ::setenv("GLIBC_TUNABLES", value.c_str(), 1);
    ::execv("/proc/self/exe", argv);
    std::perror("turfwrath_memory_tests: cannot start again without glibc's thread cache");
    std::exit(EXIT_FAILURE);
}

}  // namespace

int main(int argc, char** argv) {
    restartWithoutThreadCache(argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Turfwrath"));
    return RUN_ALL_TESTS();
}
