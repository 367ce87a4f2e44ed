// The start-up's Linux half (platform.h).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <csignal>
#include <cstddef>
#include <string>

#include "report/failure_report.h"
#include "startup/platform.h"
#include "startup/session_bus_probe.h"
#include "startup/system_limits.h"

namespace {

// Keeps GTK's own accessibility bridge off (NO_AT_BRIDGE, unless the environment sets it):
// GNOME's look (Qt's GTK3 platform theme) starts GTK, and with it the bridge; the game shows
// no GTK window, so the bridge would only put a second, empty Turfwrath before screen readers,
// and warn where the desktop's registry does not run. Qt offers the game's windows itself.
// Needed on Qt 6.4, 6.8 and 6.11; `scripts/qt-check gtk-bridge` tells whether it still is
// (docs/workarounds.md#gtk-bridge).
void leaveGtkAccessibilityOff() {
    if (qEnvironmentVariableIsEmpty("NO_AT_BRIDGE")) {
        qputenv("NO_AT_BRIDGE", "1");
    }
}

}  // namespace

QStringList commandLineArguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    return arguments;
}

std::string tooFewThreadsReason() {
    return "the system allows too little memory (ulimit -v) or too few processes";
}

const char* const kOutOfMemoryInsideQt =
    "turfwrath: ran out of memory inside Qt: the system allows the game too little "
    "(ulimit -v)\n";

ClosedPipesIgnored::ClosedPipesIgnored() : m_previous(std::signal(SIGPIPE, SIG_IGN)) {}

ClosedPipesIgnored::~ClosedPipesIgnored() {
    std::signal(SIGPIPE, m_previous);
}

std::string displayProblem() {
    const QByteArray x11 = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (x11.isEmpty() && wayland.isEmpty() && platform.isEmpty()) {
        return "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    }
    std::string settings;
    const auto add = [&settings](const char* name, const QByteArray& value) {
        if (!value.isEmpty()) {
            settings +=
                (settings.empty() ? "" : ", ") + std::string(name) + "=" + value.toStdString();
        }
    };
    add("WAYLAND_DISPLAY", wayland);
    add("DISPLAY", x11);
    add("QT_QPA_PLATFORM", platform);
    return "cannot connect to the display (" + settings + ")";
}

std::string systemLimitsNote() {
    return addressSpaceNote();
}

bool prepareQtForTheSystem() {
    if (!raiseOpenFileLimit() || !enoughAddressSpace()) {
        return false;
    }
    leaveGtkAccessibilityOff();
    chooseSessionBus();
    if (addressSpaceIsLimited()) {
        prepareForLimitedAddressSpace();
    }
    return true;
}

bool prepareForTheWindowIcon() {
    if (!addressSpaceIsLimited()) {
        return true;
    }
    startDrawingThread();
    constexpr std::size_t kRoomForTheIcon = 4 * 1024 * 1024;
    if (!addressSpaceFor(kRoomForTheIcon)) {
        reportFailure(
            "too little memory to hand the window system the game's icon (ulimit -v): the "
            "window goes without it");
        return false;
    }
    return true;
}
