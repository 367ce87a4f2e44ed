#include <array>

#include "game/form1.h"
#include "game/form_pictures.h"
#include "game/lawn.h"

namespace {

// The picture of the exploding tile at each tick; the seventh tick is the
// last and costs a life.
constexpr std::array<const char*, 7> kBangFrames = {
    "\\bang 1.bmp", "\\bang 2.bmp", "\\bang 3.bmp", "\\bang 1.bmp",
    "\\bang 2.bmp", "\\bang 3.bmp", "\\bang 1.bmp",
};

constexpr int kLastTick = 7;

}  // namespace

// One tick of the explosion, on whichever tile the mower is showing on.
void Form1::TmrBang_Timer() {
    state_.BangCounter = Incremented(state_.BangCounter);

    int tile = 0;
    for (int n = 1; n <= kTileCount; ++n) {
        if (services_.IsVisible(Tile(n)) == kTrue) {
            tile = n;
            break;
        }
    }
    // The mower's tile has gone (the level was cleared under the flames, or a
    // new game hid the lawn): this rock is over, at no cost of a life, and the
    // next one blows up as usual.
    if (tile == 0) {
        services_.SetTimerEnabled(Timer::TmrBang, kFalse);
        state_.BangCounter = 0;
        return;
    }

    const int tick = state_.BangCounter;
    if (tick < 1 || tick > kLastTick) {
        return;
    }
    LoadTilePicture(services_, tile, kBangFrames[static_cast<std::size_t>(tick - 1)]);
    if (tick < kLastTick) {
        return;
    }

    services_.ShowMessageBox("Uh oh! You've hit a rock and blown up! Better not do that again!",
                             kBoxOk, std::nullopt);
    state_.Lives = Decremented(state_.Lives);
    services_.SetLabelText("Number of lives = " + services_.NumberToText(state_.Lives));
    if (state_.Lives == 0) {
        services_.ShowMessageBox(
            "Oh no! You've used up all your lives! You have failed to mow the lawn. Go and live "
            "with the shame of it.",
            kBoxOk, std::nullopt);
        state_.PlayAgain =
            services_.ShowMessageBox("Would you like to play again?", kBoxYesNoQuestion, "Quit?");
        if (state_.PlayAgain == kAnswerYes) {
            services_.SetVisible(Control::Frame1, kTrue);
        } else {
            services_.EndProgram();
        }
    } else {
        services_.ShowMessageBox("Click 'Mow the Lawn' to continue ...", kBoxOk, std::nullopt);
        LoadTilePicture(services_, tile, LawnTileAt(tile).mowerPicture);
    }
    services_.SetTimerEnabled(Timer::TmrBang, kFalse);
    state_.BangCounter = 0;
}
