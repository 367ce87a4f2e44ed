#pragma once

#include "game/form_services.h"

// How often each of the game's timers ticks while it is enabled, in milliseconds: the game's
// own timing, fixed, never changed while the game runs. The window's timers and the tests'
// simulated platform both take their intervals from here; one widget test holds each to its
// figure (tests/widgets/window_layout_test.cpp), and the tests that count ticks count in these.
constexpr int TimerIntervalMs(Timer timer) {
    switch (timer) {
        case Timer::TmrStartup:  // the title animation: a frame a tick
            return 250;
        case Timer::TmrMow:  // the mowing run: a step of the mower a tick
            return 250;
        case Timer::TmrBang:  // the explosion: a picture a tick
            return 150;
        case Timer::TmrEnd:  // the victory: one of its steps a tick
            return 250;
    }
    return 0;
}
