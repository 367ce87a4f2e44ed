#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim_platform.h"

// One thing done to the game between two looks at the window: the player
// waits, clicks or picks a difficulty, or picture files start or stop failing.
// With it go the player's replies to the boxes that open while it lasts and
// the dice rolled meanwhile, each in the order they come.
struct PlayerStep {
    enum class Kind { Wait, NewGame, OK, Mow, Quit, About, Help, Select, FailLoads, StopFailing };
    Kind kind = Kind::Wait;
    long long ms = 0;                 // for Wait
    Option option = Option::OptEasy;  // for Select
    std::vector<std::string> files;   // for FailLoads
    std::vector<BoxReply> replies;
    std::vector<float> dice;
};

std::string Describe(const PlayerStep& step);

// Whether the step is the player's own doing, as opposed to waiting or the
// picture files failing.
bool IsPlayerAction(const PlayerStep& step);

// A whole game as data: the steps, and the wait after them in which the game
// is left to settle.
struct GameScript {
    std::vector<PlayerStep> steps;
    PlayerStep settle;
};

// A small, fast generator that gives the same numbers on every machine.
class SplitMix {
  public:
    explicit SplitMix(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next();
    // A whole number from lo to hi, both included.
    long long Between(long long lo, long long hi);
    // A number in [0, 1).
    double Unit();
    bool Chance(double p) { return Unit() < p; }

  private:
    std::uint64_t state_;
};

// A player with a temperament of its own, drawn from its seed: how patient,
// how fond of New Game, how slow at reading boxes, which difficulty it likes,
// how often the dice find rocks and the picture files fail. It looks at the
// window before each step, as a player would.
class RandomPlayer {
  public:
    explicit RandomPlayer(std::uint64_t seed);

    // The next step, or nothing when the player has had enough.
    std::optional<PlayerStep> Next(const SimPlatform& sim);
    BoxReply Reply(const BoxRecord& box);
    float Die();

  private:
    long long WaitMs();
    Option PickOption();
    std::vector<std::string> PickFailingFiles();

    SplitMix dice_;
    int stepsLeft_ = 0;
    double waitWeight_ = 0;
    double mowWeight_ = 0;
    double newGameWeight_ = 0;
    double newGameInVictoryWeight_ = 0;  // while the victory is on screen
    double okWeight_ = 0;
    double failWeight_ = 0;
    double slowReader_ = 0;  // the share of boxes read slowly
    double longPause_ = 0;   // the share of waits longer than any sequence
    double rockChance_ = 0;  // the share of dice that find a rock
    std::optional<Option> favourite_;
};
