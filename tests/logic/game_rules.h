#pragma once

#include <array>
#include <stdexcept>
#include <string>

#include "sim_platform.h"

// Thrown from inside the simulated platform the moment a rule is broken, so
// that the game stops where it went wrong.
class RuleBroken : public std::runtime_error {
  public:
    RuleBroken(std::string rule, const std::string& detail)
        : std::runtime_error(rule + ": " + detail), rule_(std::move(rule)) {}
    // The rule's short name, the same for every breach of it.
    const std::string& rule() const { return rule_; }

  private:
    std::string rule_;
};

// What must hold at every moment of any game, whatever the player, the
// clock or the picture files do. Fed by a SimPlatform's observers, it throws
// RuleBroken at the first breach.
class GameRules {
  public:
    // How long a run, an explosion or the victory may go on by itself after
    // the player last did something (clicked, or closed a box).
    static constexpr long long kSettleMs = 30000;

    explicit GameRules(const SimPlatform& sim) : sim_(sim) {}

    // After each platform call has taken effect, with its log line.
    void AfterCall(const std::string& line);
    // After each event's handler has returned.
    void AfterEvent(const std::string& event);
    // The player clicks something, at the current virtual time.
    void PlayerActs();
    // The player has stopped for longer than kSettleMs: every sequence must
    // have ended or the program with it.
    void CheckSettled() const;

  private:
    void CheckTopLevel() const;
    void CheckLaidOut() const;
    void CheckLoaded() const;
    void CheckEnd() const;
    static void CheckPicture(const std::string& line);
    long long LastActivityMs() const;

    const SimPlatform& sim_;
    std::array<bool, 4> enabled_{};  // each timer's state before the current call
    bool gameLaidOut_ = false;       // an OK has set up a game since the window loaded
    int expectedLives_ = 0;
    bool victoryUnderWay_ = false;
    int victoryQuestions_ = 0;
    long long lastActionMs_ = 0;
};
