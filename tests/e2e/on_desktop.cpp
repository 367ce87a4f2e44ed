// Runs a test program on a private desktop of its own, under one look:
//
//     turfwrath_on_desktop LOOK [NAME=VALUE...] PROGRAM [ARGUMENT...]
//
// The widget tests run on Qt's offscreen platform, but GNOME's look (Qt's
// GTK3 platform theme) starts GTK, which needs an X display: this gives it
// one, with a session bus and a home of its own, and any NAME=VALUE given
// before it in its environment. The program's output is copied to ours, and
// its exit status is ours; 77 (a skip, for ctest) when the look or the
// display cannot be had on this machine.

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "desktop_session.h"
#include "looks.h"

namespace {

constexpr int kSkipped = 77;
// Generous: the whole widget suite on a loaded machine.
constexpr auto kRunBound = std::chrono::minutes(10);

}  // namespace

int main(int argc, char** argv) {
    int program = 2;
    while (program < argc && std::string(argv[program]).find('=') != std::string::npos) {
        ++program;
    }
    if (program >= argc) {
        std::fprintf(stderr, "usage: %s LOOK [NAME=VALUE...] PROGRAM [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    const std::optional<Look> look = LookNamed(argv[1]);
    if (!look) {
        std::fprintf(stderr, "%s: no look named '%s'\n", argv[0], argv[1]);
        return 2;
    }
    if (const std::optional<std::string> why = look->unavailable()) {
        std::printf("skipped: the look %s cannot be had here: %s\n", argv[1], why->c_str());
        return kSkipped;
    }
    try {
        DesktopSession session;
        std::vector<std::string> environment = session.environment();
        environment.insert(environment.end(), look->environment.begin(), look->environment.end());
        environment.insert(environment.end(), argv + 2, argv + program);
        // The game keeps GTK's own accessibility bridge off when it starts
        // (src/startup/startup.cpp); the widget tests build its window without that start.
        environment.emplace_back("NO_AT_BRIDGE=1");
        ChildProcess child(argv[program]);
        child.start(std::vector<std::string>(argv + program, argv + argc), environment,
                    session.logFile("program"));
        const std::optional<int> status = child.waitForExit(kRunBound);
        child.stop();
        std::fputs(ReadTextFile(session.logFile("program")).c_str(), stdout);
        if (!status || !WIFEXITED(*status)) {
            std::printf("%s\n%s", child.describeEnd().c_str(), session.logs().c_str());
            return 1;
        }
        return WEXITSTATUS(*status);
    } catch (const NoXServer& error) {
        std::printf("skipped: no X server for the look %s: %s\n", argv[1], error.what());
        return kSkipped;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
}
