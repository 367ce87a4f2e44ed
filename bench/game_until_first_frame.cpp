// The game as the start-up benchmark measures it: its own start-up, from the game's libraries,
// and the process ends right after the first frame, as the bare window it is measured against
// does. Built beside the pictures, like the game.
#include <QMainWindow>

#include "quit_after_first_frame.h"
#include "startup/startup.h"

int main(int argc, char** argv) {
    return runTurfwrath(argc, argv,
                        [](QMainWindow& window) { quitAfterFirstFrame(window.centralWidget()); });
}
