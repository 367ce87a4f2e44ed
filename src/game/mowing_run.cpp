#include <string>

#include "game/form1.h"
#include "game/form_pictures.h"

namespace {

constexpr int kLastStep = 24;

std::string PrepareText(int level) {
    return "Prepare for Level " + std::to_string(level) + " ...";
}

std::string ClearedText(int level) {
    return "Level " + std::to_string(level) + " cleared ...\r\rFor Level " +
           std::to_string(level + 1) + " click 'Mow the Lawn!'";
}

}  // namespace

// "Mow the Lawn!": announce the level, then set the mower going. After a hit
// the run picks up at the step after the one that found the rock.
void Form1::CmdMow_Click() {
    const int level = CurrentLevel(state_);
    if (level == 0) {
        return;
    }
    services_.ShowMessageBox(PrepareText(level), kBoxOk, std::nullopt);
    // Clicked during a run, the box may stay open until that run has cleared
    // the level it announced: the mower then waits for the next level's own
    // box, or for the victory to end.
    if (CurrentLevel(state_) == level) {
        services_.SetTimerEnabled(Timer::TmrMow, kTrue);
    }
}

// One step of the mower: leave the last tile, show the next, roll for a rock.
void Form1::TmrMow_Timer() {
    state_.Counter = Incremented(state_.Counter);
    const int step = state_.Counter;
    if (step < 1 || step > kLastStep) {
        return;
    }
    if (step > 1) {
        services_.SetVisible(Tile(step - 1), kFalse);
    }
    services_.SetVisible(Tile(step), kTrue);
    RollForRock();
    if (step < kLastStep) {
        return;
    }

    // The end of the run; it goes ahead even when the last step hit a rock.
    services_.SetTimerEnabled(Timer::TmrMow, kFalse);
    state_.Counter = 0;
    const int level = CurrentLevel(state_);
    if (level >= 1 && level < kLevelCount) {
        services_.ShowMessageBox(ClearedText(level), kBoxOk, std::nullopt);
        services_.SetVisible(Control::ImgGrass24, kFalse);
        LevelFlag(state_, level) = kFalse;
        LevelFlag(state_, level + 1) = kTrue;
    } else if (level == kLevelCount) {
        services_.SetVisible(Control::ImgGrass24, kFalse);
        services_.SetTimerEnabled(Timer::TmrEnd, kTrue);
        for (int tile = 1; tile <= kTileCount; ++tile) {
            services_.SetVisible(Tile(tile), kTrue);
        }
        for (int tile = 1; tile <= kTileCount; ++tile) {
            LoadTilePicture(services_, tile, "\\blank.bmp");
        }
        state_.Level15 = kFalse;
    }
}
