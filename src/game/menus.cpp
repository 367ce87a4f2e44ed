#include <string>

#include "game/form1.h"

// Game > Quit, Help > About and Help > Help only inform or confirm: they touch
// neither the game state nor a timer, so a sequence under way goes on behind
// their boxes.

namespace {

constexpr const char* kCr = "\r";

std::string AboutText() {
    std::string text;
    text += "Turfwrath";
    text += std::string(kCr) + kCr;
    text += "Version 1.0";
    text += std::string(kCr) + kCr;
    text += "Written by the Turfwrath team, who have never knowingly mowed anything.";
    text += std::string(kCr) + kCr;
    text += "Lawnmowers drawn, blown up and drawn again by the Turfwrath team.";
    text += kCr;
    text += "Rocks hidden by the Turfwrath team, who will not say where.";
    text += kCr;
    text += "Explosions tested on the Turfwrath team's own garden.";
    text += std::string(kCr) + kCr;
    text += "No real lawns were harmed by the Turfwrath team in the making of this game.";
    text += std::string(kCr) + kCr;
    text +=
        "If you have any ideas for the improvement of this product, please keep them to "
        "yourself.";
    return text;
}

std::string HowToPlayText() {
    std::string text;
    text += "How to play Turfwrath:";
    text += std::string(kCr) + kCr;
    text +=
        "Playing Turfwrath is one of the simplest things ever. It is difficult to imagine a game "
        "which is easier to play. Even 'The Magic Telephone' for the BBC computer was harder, "
        "even though that game merely consisted of pressing the space bar once when prompted, "
        "and by doing so causing the entire computer to shut down permanently.";
    text += std::string(kCr) + kCr;
    text +=
        "The object of Turfwrath is to successfully mow the lawn without mishap. This can be "
        "done by clicking the 'Mow the Lawn' button in the bottom right hand corner of the "
        "screen, after starting a new game by clicking 'New Game' on the 'Game' menu.";
    text += std::string(kCr) + kCr;
    text +=
        "Easy as it sounds, there are added complications to mowing the lawn. Scattered "
        "throughout the garden are invisible rocks. You cannot avoid them. If your lawnmower "
        "hits one, it will blow up. You have only three lawnmowers. If you use them all, the "
        "game ends.";
    return text;
}

constexpr const char* kThatsAllText =
    "And that's all there is to it! There are fifteen fun filled levels of lawnmower action to "
    "work through - see if you can make it! Good luck!";

}  // namespace

void Form1::mnuQuit_Click() {
    const std::int16_t answer =
        services_.ShowMessageBox("Are you sure you want to quit?", kBoxYesNoQuestion, "Quit?");
    if (answer == kAnswerYes) {
        services_.EndProgram();
    }
}

void Form1::mnuAbout_Click() {
    services_.ShowMessageBox(AboutText(), kBoxOk, std::nullopt);
}

void Form1::mnuHelpo_Click() {
    services_.ShowMessageBox(HowToPlayText(), kBoxOk, std::nullopt);
    services_.ShowMessageBox(kThatsAllText, kBoxOk, std::nullopt);
}
