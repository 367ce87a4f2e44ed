// The start-up's Windows half (platform.h). Windows has no SIGPIPE, no resource limits of
// the kind Linux sets with ulimit, and no session bus: a write to a pipe whose reader has gone
// fails with ERROR_NO_DATA and the game goes on, and there is nothing to tell Qt before it
// starts.
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <string>

#include "startup/platform.h"

QStringList commandLineArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    QStringList arguments;
    if (wide == nullptr) {  // no memory: the code page's arguments will do
        for (int i = 0; i < argc; ++i) {
            arguments << QString::fromLocal8Bit(argv[i]);
        }
        return arguments;
    }
    for (int i = 0; i < count; ++i) {
        arguments << QString::fromWCharArray(wide[i]);
    }
    LocalFree(wide);
    return arguments;
}

std::string tooFewThreadsReason() {
    return "the system allows the game too little memory";
}

const char* const kOutOfMemoryInsideQt =
    "turfwrath: ran out of memory inside Qt: the system allows the game too little\n";

ClosedPipesIgnored::ClosedPipesIgnored() = default;

ClosedPipesIgnored::~ClosedPipesIgnored() = default;

std::string displayProblem() {
    // Qt's Windows platform plugin always finds the desktop; what fails is finding the plugin,
    // platforms\qwindows.dll beside the executable, or the one QT_QPA_PLATFORM names.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const std::string name = platform.isEmpty() ? "windows" : platform.toStdString();
    return "Qt's platform plugin '" + name + "' could not be started: it is platforms\\q" +
           name.substr(0, name.find(':')) + ".dll, beside the game's executable";
}

std::string systemLimitsNote() {
    return {};
}

bool prepareQtForTheSystem() {
    return true;
}

bool prepareForTheWindowIcon() {
    return true;
}
