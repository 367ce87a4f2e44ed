#include <array>

#include "game/form1.h"
#include "game/form_pictures.h"

namespace {

// The victory word, one letter picture per position; the word scrolls left
// through the top row one tile per step.
constexpr std::array<const char*, 16> kWord = {
    "\\C.bmp", "\\o.bmp",  "\\n.bmp", "\\g.bmp", "\\r.bmp", "\\a1.bmp", "\\t.bmp", "\\u.bmp",
    "\\l.bmp", "\\a1.bmp", "\\t.bmp", "\\i.bmp", "\\o.bmp", "\\n.bmp",  "\\s.bmp", "\\!.bmp",
};
constexpr const char* kBlank = "\\blank.bmp";
constexpr const char* kPartyMower = "\\lawnmower 3.bmp";

constexpr int kLastLetterStep = 16;
constexpr int kTopRowTiles = 5;

// The picture at position p of the word, blank past its end.
const char* LetterAt(int position) {
    return position <= static_cast<int>(kWord.size())
               ? kWord[static_cast<std::size_t>(position - 1)]
               : kBlank;
}

}  // namespace

// One step of the victory: the word scrolls by, a mower crosses the fourth
// row, the lawn goes and the closing pictures follow; the last step asks
// whether to play again.
void Form1::TmrEnd_Timer() {
    state_.Counter = Incremented(state_.Counter);
    const int step = state_.Counter;

    if (step >= 1 && step <= kLastLetterStep) {
        if (step == 1) {
            services_.SetVisible(Control::LblLives, kFalse);
            services_.SetVisible(Control::CmdMow, kFalse);
            LoadWindowPicture(services_, "\\black.bmp");
        }
        for (int tile = 1; tile <= kTopRowTiles; ++tile) {
            LoadTilePicture(services_, tile, LetterAt(step + tile - 1));
        }
        // The mower drives from tile 16 at the right of the fourth row to
        // tile 20 at its left, blanking the tile it leaves.
        if (step >= 7 && step <= 11) {
            LoadTilePicture(services_, step + 9, kBlank);
        }
        if (step >= 6 && step <= 10) {
            LoadTilePicture(services_, step + 10, kPartyMower);
        }
    } else if (step == 17) {
        for (int tile = 1; tile <= kTileCount; ++tile) {
            services_.SetVisible(Tile(tile), kFalse);
        }
    } else if (step >= 18 && step <= 21) {
        LoadWindowPicture(services_, "\\end 1.bmp");
    } else if (step >= 22 && step <= 25) {
        LoadWindowPicture(services_, "\\title.bmp");
    } else if (step >= 26 && step <= 29) {
        LoadWindowPicture(services_, "\\end 2.bmp");
    } else if (step >= 30 && step <= 34) {
        LoadWindowPicture(services_, "\\end 3.bmp");
    } else if (step == 35) {
        state_.PlayAgain =
            services_.ShowMessageBox("Would you like to play again?", kBoxYesNoQuestion, "Quit?");
        if (state_.PlayAgain == kAnswerYes) {
            LoadWindowPicture(services_, "\\background.bmp");
            services_.SetTimerEnabled(Timer::TmrEnd, kFalse);
            state_.Counter = 0;
            services_.SetVisible(Control::Frame1, kTrue);
        } else {
            services_.EndProgram();
        }
    }
}
