#include <array>

#include "game/form1.h"
#include "game/form_pictures.h"

namespace {

// The window background at each tick of the title animation, by the tick's
// number; "title 15" is held for a second.
constexpr std::array<const char*, 25> kTitleFrames = {
    "\\title 02.bmp", "\\title 03.bmp", "\\title 04.bmp", "\\title 05.bmp", "\\title 06.bmp",
    "\\title 07.bmp", "\\title 08.bmp", "\\title 09.bmp", "\\title 10.bmp", "\\title 11.bmp",
    "\\title 12.bmp", "\\title 13.bmp", "\\title 14.bmp", "\\title 15.bmp", "\\title 15.bmp",
    "\\title 15.bmp", "\\title 15.bmp", "\\title 16.bmp", "\\title 17.bmp", "\\title 18.bmp",
    "\\title 19.bmp", "\\title 20.bmp", "\\title 21.bmp", "\\title 22.bmp", "\\title 23.bmp",
};

constexpr int kLastTick = 26;

}  // namespace

void Form1::TmrStartup_Timer() {
    state_.Counter = Incremented(state_.Counter);
    const int tick = state_.Counter;
    if (tick >= 1 && tick < kLastTick) {
        LoadWindowPicture(services_, kTitleFrames[static_cast<std::size_t>(tick - 1)]);
    } else if (tick == kLastTick) {
        LoadWindowPicture(services_, "\\title.bmp");
        services_.SetTimerEnabled(Timer::TmrStartup, kFalse);
        state_.Counter = 0;
    }
}
