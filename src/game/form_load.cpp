#include "game/form1.h"
#include "game/form_pictures.h"

// Runs once, before the window is first shown: the first title picture on
// black, nothing else on view, and the title animation ticking.
void Form1::Form_Load() {
    LoadWindowPicture(services_, "\\title 01.bmp");
    services_.SetVisible(Control::Frame1, kFalse);
    services_.SetVisible(Control::LblLives, kFalse);
    services_.SetVisible(Control::CmdMow, kFalse);
    services_.SetTimerEnabled(Timer::TmrStartup, kTrue);
    for (int tile = 1; tile <= kTileCount; ++tile) {
        services_.SetVisible(Tile(tile), kFalse);
    }
    state_.Counter = 0;
}
