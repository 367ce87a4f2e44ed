#include "game/rock_roll.h"

#include <cmath>

#include "game/form1.h"

// Worked in double, where r * faces + 1 is exact for every single-precision
// r: the die shows each face from 1 to `faces` with the same chance.
std::int16_t RockFromDraw(float r, int faces) {
    return static_cast<std::int16_t>(std::floor(static_cast<double>(r) * faces + 1.0));
}

// After every step: is there a rock under the mower? The difficulty is read
// from the radio buttons afresh each time, so changing it mid-run counts from
// the next step.
void Form1::RollForRock() {
    if (services_.IsOptionSelected(Option::OptGuarantee) == kTrue) {
        return;
    }
    int faces = 0;
    if (services_.IsOptionSelected(Option::OptEasy) == kTrue) {
        faces = kEasyFaces;
    } else if (services_.IsOptionSelected(Option::OptMedium) == kTrue) {
        faces = kMediumFaces;
    } else if (services_.IsOptionSelected(Option::OptDifficult) == kTrue) {
        faces = kDifficultFaces;
    } else if (services_.IsOptionSelected(Option::OptImpossible) == kTrue) {
        faces = kImpossibleFaces;
    } else {
        return;
    }
    services_.SeedRandomFromClock();
    state_.Rock = RockFromDraw(services_.NextRandom(), faces);
    if (IsRock(state_.Rock)) {
        services_.SetTimerEnabled(Timer::TmrMow, kFalse);
        services_.SetTimerEnabled(Timer::TmrBang, kTrue);
    }
}
