#pragma once

#include "game/form_services.h"
#include "game/game_state.h"

// The game's one window, as the game logic sees it: the game state and one
// handler per event the window answers. It reaches the screen, the timers, the
// message boxes, the dice and the end of the program only through
// FormServices, so it runs the same on the real window and in the tests.
//
// The names and values here, and the object names of the window's controls,
// are the game's own, kept on purpose so that the code and the game's rules
// read side by side: do not tidy them. The window is Form1, and each handler
// is named after its control and event (CmdMow_Click, TmrBang_Timer); Help >
// Help is mnuHelpo, its menu mnuHelp; the tiles are ImgGrass1 to ImgGrass24
// (ImgGrass17 is tile 17) and the level flags Level1 to Level15. Flags are
// 16-bit integers, -1 for true and 0 for false. A message box is asked for
// with the code 0 (OK alone) or 36 (Yes and No, with a question mark), and
// answers 6 for Yes and 7 for No. More in docs/architecture.md.
class Form1 {
  public:
    explicit Form1(FormServices& services) : services_(services) {}
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    GameState& state() { return state_; }
    const GameState& state() const { return state_; }

    // Start-up (src/game/form_load.cpp).
    void Form_Load();
    // The title animation (src/game/title_sequence.cpp).
    void TmrStartup_Timer();
    // Game > New Game and the OK button of the difficulty box (src/game/new_game.cpp).
    void mnuNew_Click();
    void CmdOK_Click();
    // "Mow the Lawn!" and the mower's steps (src/game/mowing_run.cpp).
    void CmdMow_Click();
    void TmrMow_Timer();
    // The explosion after a rock hit (src/game/explosion.cpp).
    void TmrBang_Timer();
    // The victory after level 15 (src/game/victory.cpp).
    void TmrEnd_Timer();
    // Game > Quit, Help > About and Help > Help (src/game/menus.cpp).
    void mnuQuit_Click();
    void mnuAbout_Click();
    void mnuHelpo_Click();

    // The roll for an invisible rock after each step (src/game/rock_roll.cpp).
    void RollForRock();

  private:
    FormServices& services_;
    GameState state_{};
};
