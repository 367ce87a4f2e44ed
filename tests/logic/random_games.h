#pragma once

#include <optional>
#include <string>
#include <vector>

#include "random_player.h"
#include "sim_platform.h"

// Where and how a game broke a rule.
struct GameFailure {
    std::string rule;    // the rule's short name
    std::string what;    // the rule and the breach
    long long atMs;      // virtual time of the breach
    std::string during;  // the event under way, "" between events
    std::size_t steps;   // steps begun by then, the one under way included
};

// What a game went through, to show what the random games cover.
struct GameTally {
    long long games = 0;
    long long levelsCleared = 0;
    long long explosions = 0;  // "Uh oh" boxes
    long long lostGames = 0;   // asked to play again after the last life
    long long victories = 0;   // runs of level 15 that ended in the victory
    long long victoryQuestions = 0;
    long long failedLoads = 0;
    long long ended = 0;  // games the player ended
    GameTally& operator+=(const GameTally& other);
};

// Plays one game under the given tick delivery, checking GameRules all the
// way. With a player, whatever the script runs out of (steps, box replies,
// dice) is asked of the player and written into the script; without one the
// script is replayed as it stands: a box that a step has no reply for is
// closed at once with No, a roll it has no die for is 0.5. Once the steps are
// done the game is left alone long enough to settle. `trace`, when given,
// gets a line for each step, box and rock.
std::optional<GameFailure> PlayGame(TickDelivery delivery, GameScript& script, RandomPlayer* player,
                                    std::vector<std::string>* trace = nullptr,
                                    GameTally* tally = nullptr);

// A script with as few steps as dropping runs of them allows, that still
// breaks `rule` when replayed.
GameScript Shrink(TickDelivery delivery, const GameScript& script, const std::string& rule);
