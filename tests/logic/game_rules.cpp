#include "game_rules.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <vector>

#include "picture_list.h"

namespace {

constexpr std::array<Timer, 4> kTimers = {Timer::TmrStartup, Timer::TmrMow, Timer::TmrBang,
                                          Timer::TmrEnd};

const std::string kPlayAgainBox = "box Would you like to play again?";
const std::string kUhOhBox = "box Uh oh! You've hit a rock and blown up! Better not do that again!";

std::string TileList(const std::vector<int>& tiles) {
    std::ostringstream out;
    out << "{";
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        out << (i == 0 ? "" : ", ") << tiles[i];
    }
    out << "}";
    return out.str();
}

std::string Running(const SimPlatform& sim) {
    std::string names;
    for (const Timer timer : kTimers) {
        if (sim.timerEnabled(timer)) {
            names += (names.empty() ? "" : " and ") + SimPlatform::Name(timer);
        }
    }
    return names;
}

std::string PrepareBox(int level) {
    return "Prepare for Level " + std::to_string(level) + " ...";
}

}  // namespace

void GameRules::PlayerActs() {
    lastActionMs_ = sim_.now();
}

long long GameRules::LastActivityMs() const {
    const BoxRecord* box = sim_.lastClosedBox();
    return std::max(lastActionMs_, box != nullptr ? box->closedAtMs : 0);
}

// Checked at every platform call, in the middle of handlers too.
void GameRules::AfterCall(const std::string& line) {
    const GameState& state = sim_.state();

    const int counting = sim_.timerEnabled(Timer::TmrStartup) + sim_.timerEnabled(Timer::TmrMow) +
                         sim_.timerEnabled(Timer::TmrEnd);
    if (counting > 1) {
        throw RuleBroken("one sequence on Counter", Running(sim_) + " both advance Counter");
    }

    if (line == "enable TmrMow" && !enabled_[static_cast<std::size_t>(Timer::TmrMow)]) {
        // The mower sets off only once the player has closed the box that
        // announces the level it is about to mow.
        const BoxRecord* box = sim_.lastClosedBox();
        const int level = CurrentLevel(state);
        if (sim_.currentEvent() != "Mow" || box == nullptr || box->event != "Mow" ||
            box->prompt != PrepareBox(level)) {
            throw RuleBroken("no run without its box",
                             "the mower set off under level " + std::to_string(level) +
                                 " after the box \"" + (box ? box->prompt : "") + "\"");
        }
    }
    if (line == "enable TmrEnd" && !enabled_[static_cast<std::size_t>(Timer::TmrEnd)]) {
        victoryUnderWay_ = true;
        victoryQuestions_ = 0;
    }
    if (line == kPlayAgainBox) {
        if (sim_.currentEvent() == "TmrEnd") {
            if (++victoryQuestions_ > 1) {
                throw RuleBroken("the victory asks once", "asked again in the same victory");
            }
        } else if (state.Lives != 0) {
            throw RuleBroken("game over only at no lives",
                             "asked to play again with " + std::to_string(state.Lives) +
                                 " lives, during " + sim_.currentEvent());
        }
    }
    if (line == "disable TmrEnd" && victoryUnderWay_ && sim_.currentEvent() == "TmrEnd") {
        if (victoryQuestions_ != 1) {
            throw RuleBroken(
                "the victory asks once",
                "the victory ended having asked " + std::to_string(victoryQuestions_) + " times");
        }
        victoryUnderWay_ = false;
    }
    if (line == kUhOhBox) {
        --expectedLives_;
    }
    if (line == "end") {
        CheckEnd();
    }
    CheckPicture(line);
    for (const Timer timer : kTimers) {
        enabled_[static_cast<std::size_t>(timer)] = sim_.timerEnabled(timer);
    }
}

// Every picture a handler loads is one of the game's files, and is shown where
// that file belongs: in the window or on a tile.
void GameRules::CheckPicture(const std::string& line) {
    static const std::map<std::string, PictureKind> kinds = [] {
        std::map<std::string, PictureKind> result;
        for (const PictureFile& file : PictureList()) {
            result.emplace(file.name, file.kind);
        }
        return result;
    }();
    const auto kindOf = [](const std::string& name) {
        const auto found = kinds.find(name);
        if (found == kinds.end()) {
            throw RuleBroken("only the game's pictures", "loaded \"" + name + "\"");
        }
        return found->second;
    };
    if (line.rfind("load ", 0) == 0) {
        kindOf(line.substr(5));
    } else if (line.rfind("window ", 0) == 0 && kindOf(line.substr(7)) != PictureKind::Window) {
        throw RuleBroken("only the game's pictures", "a tile picture in the window: " + line);
    } else if (line.rfind("tile ", 0) == 0 &&
               kindOf(line.substr(line.find(' ', 5) + 1)) != PictureKind::Tile) {
        throw RuleBroken("only the game's pictures", "a window picture on a tile: " + line);
    }
}

// The program ends only on the player's word: Yes to "Quit?", or anything but
// Yes to playing again.
void GameRules::CheckEnd() const {
    const BoxRecord* box = sim_.lastClosedBox();
    const bool quitYes = box != nullptr && box->prompt == "Are you sure you want to quit?" &&
                         box->answer == kAnswerYes;
    const bool playAgainNo = box != nullptr && box->prompt == "Would you like to play again?" &&
                             box->answer != kAnswerYes;
    if (!quitYes && !playAgainNo) {
        throw RuleBroken(
            "ends only on the player's word",
            "the program ended after the box \"" + (box ? box->prompt : std::string()) + "\"");
    }
}

// Checked whenever a handler has returned.
void GameRules::AfterEvent(const std::string& event) {
    const GameState& state = sim_.state();
    const std::string lives = "Number of lives = " + std::to_string(state.Lives);
    if (!sim_.labelText().empty() && sim_.labelText() != lives) {
        throw RuleBroken("lives label", "reads \"" + sim_.labelText() + "\" with Lives " +
                                            std::to_string(state.Lives));
    }
    if (!sim_.timerEnabled(Timer::TmrEnd) && sim_.visibleTiles().size() > 1) {
        throw RuleBroken("one mower",
                         "tiles " + TileList(sim_.visibleTiles()) + " on view outside the victory");
    }
    if (event == "Load") {
        CheckLoaded();
    }
    if (event == "OK") {
        CheckLaidOut();
        gameLaidOut_ = true;
        expectedLives_ = 3;
    }
    if (sim_.boxDepth() == 0) {
        CheckTopLevel();
    }
}

void GameRules::CheckLoaded() const {
    for (const Control control : {Control::Frame1, Control::LblLives, Control::CmdMow}) {
        if (sim_.visible(control)) {
            throw RuleBroken("start-up", SimPlatform::Name(control) + " on view after Load");
        }
    }
    if (!sim_.visibleTiles().empty() || !sim_.timerEnabled(Timer::TmrStartup) ||
        sim_.state().Counter != 0) {
        throw RuleBroken("start-up", "tiles " + TileList(sim_.visibleTiles()) +
                                         " on view, or the title not under way, after Load");
    }
}

// OK lays out a whole new game, whatever was going on and whatever picture
// could not be read.
void GameRules::CheckLaidOut() const {
    const GameState& state = sim_.state();
    std::string wrong;
    if (sim_.visible(Control::Frame1)) wrong += " Frame1 on view;";
    if (!sim_.visible(Control::LblLives)) wrong += " LblLives hidden;";
    if (!sim_.visible(Control::CmdMow)) wrong += " CmdMow hidden;";
    if (!sim_.visibleTiles().empty()) wrong += " tiles " + TileList(sim_.visibleTiles()) + ";";
    if (state.Counter != 0) wrong += " Counter " + std::to_string(state.Counter) + ";";
    if (state.Level1 != kTrue) wrong += " Level1 not set;";
    if (state.Lives != 3) wrong += " Lives " + std::to_string(state.Lives) + ";";
    if (sim_.labelText() != "Number of lives = 3") wrong += " label \"" + sim_.labelText() + "\";";
    if (!wrong.empty()) {
        throw RuleBroken("a new game is laid out", "after OK:" + wrong);
    }
}

// Checked between events, with no box open.
void GameRules::CheckTopLevel() const {
    const GameState& state = sim_.state();
    const bool startup = sim_.timerEnabled(Timer::TmrStartup);
    const bool mow = sim_.timerEnabled(Timer::TmrMow);
    const bool bang = sim_.timerEnabled(Timer::TmrBang);
    const bool end = sim_.timerEnabled(Timer::TmrEnd);

    const int counterLimit = startup ? 25 : mow ? 23 : 34;
    if (state.Counter < 0 || state.Counter > counterLimit) {
        throw RuleBroken("Counter in range",
                         "Counter " + std::to_string(state.Counter) + " with " +
                             (Running(sim_).empty() ? "no timer" : Running(sim_)) + " running");
    }
    if (bang ? state.BangCounter < 0 || state.BangCounter > 6 : state.BangCounter != 0) {
        throw RuleBroken("BangCounter in range",
                         "BangCounter " + std::to_string(state.BangCounter) + " with TmrBang " +
                             (bang ? "running" : "stopped"));
    }
    if (mow && CurrentLevel(state) == 0) {
        throw RuleBroken("no timer that nothing stops", "TmrMow runs with no level to mow");
    }
    if (startup && gameLaidOut_) {
        throw RuleBroken("no timer that nothing stops", "the title runs on during a game");
    }
    if (!startup && !end) {
        // Between the title and the victory the mower is the one tile on
        // view, on the step Counter holds.
        const std::vector<int> expected = state.Counter >= 1 && state.Counter <= kTileCount
                                              ? std::vector<int>{state.Counter}
                                              : std::vector<int>{};
        if (sim_.visibleTiles() != expected) {
            throw RuleBroken("the mower is on its step",
                             "Counter " + std::to_string(state.Counter) + " but tiles " +
                                 TileList(sim_.visibleTiles()) + " on view");
        }
    }
    if (state.Lives != expectedLives_) {
        throw RuleBroken("a life per explosion", "Lives " + std::to_string(state.Lives) +
                                                     " where the boxes told of " +
                                                     std::to_string(expectedLives_));
    }
    if (!Running(sim_).empty() && sim_.now() - LastActivityMs() > kSettleMs) {
        throw RuleBroken("sequences settle", Running(sim_) + " still running " +
                                                 std::to_string(sim_.now() - LastActivityMs()) +
                                                 " ms after the player's last action");
    }
}

void GameRules::CheckSettled() const {
    if (!sim_.ended() && !Running(sim_).empty()) {
        throw RuleBroken("sequences settle", Running(sim_) + " still running " +
                                                 std::to_string(sim_.now() - LastActivityMs()) +
                                                 " ms after the player's last action");
    }
}
