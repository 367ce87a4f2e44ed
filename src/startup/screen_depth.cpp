#include "startup/screen_depth.h"

#include <QGuiApplication>
#include <QScreen>
#include <string>

#include "report/failure_report.h"

namespace {

// The fewest bits a pixel Qt paints on, on every Qt measured.
constexpr int kLeastDepth = 16;

}  // namespace

bool screenDepthIsEnough() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr || screen->depth() >= kLeastDepth) {
        return true;
    }
    reportFailure("the display has " + std::to_string(screen->depth()) +
                  " bits a pixel, fewer than the " + std::to_string(kLeastDepth) +
                  " the game needs: Qt cannot draw the game's window on it");
    return false;
}
