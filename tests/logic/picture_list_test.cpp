// The list of the game's picture files against its handlers: every file a handler loads is on
// the list and is shown where the list says (in the window or on a tile), and every file on the
// list is loaded by some handler.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game_fixture.h"

namespace {

// Confirms a new game on the difficulty box that is on view.
void NewGame(SimPlatform& sim, Option difficulty) {
    sim.SelectOption(difficulty);
    ASSERT_TRUE(sim.ClickNewGame());
    ASSERT_TRUE(sim.ClickOK());
}

struct Sequence {
    const char* name;
    std::function<void(SimPlatform&)> play;
};

// The sequences that load pictures, each from the start of the program.
const std::vector<Sequence>& Sequences() {
    static const std::vector<Sequence> sequences = {
        {"the title", [](SimPlatform& sim) { sim.Load(), sim.Advance(26 * kTitleTickMs); }},
        {"a new game during the title",
         [](SimPlatform& sim) {
             sim.Load();
             sim.Advance(3 * kTitleTickMs);
             NewGame(sim, Option::OptEasy);
             sim.Advance(26 * kTitleTickMs);
         }},
        {"a rock on every step of the lawn, each in a new game",
         [](SimPlatform& sim) {
             StartGame(sim, Option::OptEasy);
             for (int step = 1; step <= kTileCount; ++step) {
                 NewGame(sim, Option::OptEasy);
                 sim.ScriptRandom(RockAtRoll(step));
                 MowUntilStopped(sim);
                 FinishExplosion(sim);
             }
         }},
        {"three rocks and the game over",
         [](SimPlatform& sim) {
             sim.SetYesNoAnswer(kAnswerYes);
             StartGame(sim, Option::OptEasy);
             sim.ScriptRandom({}, 0.0f);
             for (int life = 0; life < 3; ++life) {
                 MowUntilStopped(sim);
                 FinishExplosion(sim);
             }
         }},
        {"fifteen levels and the victory",
         [](SimPlatform& sim) {
             sim.SetYesNoAnswer(kAnswerYes);
             StartGame(sim, Option::OptGuarantee);
             ReachLevel(sim, kLevelCount);
             MowUntilStopped(sim);
             ASSERT_TRUE(sim.AdvanceUntil([&sim] { return !sim.timerEnabled(Timer::TmrEnd); },
                                          80 * kEndTickMs));
         }},
    };
    return sequences;
}

using PictureListTest = GameTest;
INSTANTIATE_FOR_EVERY_DELIVERY(PictureListTest);

TEST_P(PictureListTest, HandlersLoadEveryListedFileAndNoOther) {
    std::map<std::string, PictureKind> listed;
    for (const PictureFile& file : PictureList()) {
        EXPECT_TRUE(listed.emplace(file.name, file.kind).second) << file.name << " twice";
    }

    std::set<std::string> loaded;
    for (const Sequence& sequence : Sequences()) {
        SCOPED_TRACE(sequence.name);
        SimPlatform run(GetParam());
        std::map<std::string, std::set<std::string>> shownAs;  // "window" or "tile", by file
        run.SetCallObserver([&](const std::string& line) {
            if (line.rfind("load ", 0) == 0) {
                loaded.insert(line.substr(5));
            } else if (line.rfind("window ", 0) == 0) {
                shownAs[line.substr(7)].insert("window");
            } else if (line.rfind("tile ", 0) == 0) {
                shownAs[line.substr(line.find(' ', 5) + 1)].insert("tile");
            }
        });
        sequence.play(run);
        EXPECT_TRUE(run.errors().empty());
        for (const auto& [file, places] : shownAs) {
            const auto entry = listed.find(file);
            if (entry != listed.end()) {
                const char* place = entry->second == PictureKind::Window ? "window" : "tile";
                EXPECT_EQ(places, std::set<std::string>{place}) << file << " is shown elsewhere";
            }
        }
    }

    for (const std::string& file : loaded) {
        EXPECT_EQ(listed.count(file), 1u) << file << " is loaded, but not on the list";
    }
    for (const auto& [file, kind] : listed) {
        EXPECT_EQ(loaded.count(file), 1u) << file << " is on the list, but no handler loads it";
    }
}

}  // namespace
