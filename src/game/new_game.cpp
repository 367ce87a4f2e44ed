#include "game/form1.h"
#include "game/form_pictures.h"
#include "game/lawn.h"

void Form1::mnuNew_Click() {
    services_.SetVisible(Control::Frame1, kTrue);
}

// OK in the difficulty box lays out a fresh game. The difficulty itself stays
// in the radio buttons, where the rock roll reads it.
void Form1::CmdOK_Click() {
    // A new game ends a title animation, an explosion or a victory still under
    // way: otherwise the title pictures would cover the lawn, the victory
    // would hide the Mow button, and either would share Counter with the run;
    // an explosion that has lost its tile would count past its last tick and
    // never blow up a mower again.
    services_.SetTimerEnabled(Timer::TmrStartup, kFalse);
    services_.SetTimerEnabled(Timer::TmrBang, kFalse);
    services_.SetTimerEnabled(Timer::TmrEnd, kFalse);
    state_.BangCounter = 0;

    services_.SetVisible(Control::Frame1, kFalse);
    state_.Counter = 0;
    services_.SetVisible(Control::LblLives, kTrue);
    LoadWindowPicture(services_, "\\background.bmp");
    for (int tile = 1; tile <= kTileCount; ++tile) {
        services_.SetVisible(Tile(tile), kFalse);
    }
    for (int tile = 1; tile <= kTileCount; ++tile) {
        LoadTilePicture(services_, tile, LawnTileAt(tile).mowerPicture);
    }
    services_.SetVisible(Control::CmdMow, kTrue);
    state_.Level1 = kTrue;
    state_.Lives = 3;
    services_.SetLabelText("Number of lives = " + services_.NumberToText(state_.Lives));
}
