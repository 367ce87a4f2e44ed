// Thousands of games played by random players, each under every way of
// delivering ticks during a box, checked against the rules of GameRules after
// every platform call and every event. The number of games and the first seed
// come from TURFWRATH_GAMES and TURFWRATH_SEED (make soak GAMES=N).

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "game_fixture.h"
#include "random_games.h"

namespace {

// Enough for every rule to have been put to the test, and few enough that
// the whole test takes a second or two.
constexpr long long kDefaultGames = 2000;

long long FromEnvironment(const char* name, long long fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') {
        return fallback;
    }
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    return end != text && *end == '\0' && value >= 0 ? value : fallback;
}

std::string Report(TickDelivery delivery, std::uint64_t seed, const GameScript& script,
                   const GameFailure& failure) {
    const GameScript shrunk = Shrink(delivery, script, failure.rule);
    GameScript replay = shrunk;
    std::vector<std::string> trace;
    const std::optional<GameFailure> again = PlayGame(delivery, replay, nullptr, &trace);
    const GameFailure& shown = again ? *again : failure;

    std::ostringstream out;
    out << "Seed " << seed << " under " << ToString(delivery) << " broke the rule \""
        << failure.rule << "\"\n  " << shown.what << "\n  at " << shown.atMs << " ms"
        << (shown.during.empty() ? "" : ", during " + shown.during) << "\n"
        << "Replay (" << shrunk.steps.size() << " of the game's " << script.steps.size()
        << " steps; rerun the whole game with TURFWRATH_SEED=" << seed << " TURFWRATH_GAMES=1):\n";
    for (const std::string& line : trace) {
        out << "  " << line << "\n";
    }
    if (!again) {
        out << "  (the shortened replay no longer breaks it; the game's own " << script.steps.size()
            << " steps do)\n";
    }
    return out.str();
}

using RandomPlay = ::testing::TestWithParam<TickDelivery>;
INSTANTIATE_FOR_EVERY_DELIVERY(RandomPlay);

TEST_P(RandomPlay, NoGameBreaksTheRules) {
    const long long games = FromEnvironment("TURFWRATH_GAMES", kDefaultGames);
    const auto firstSeed = static_cast<std::uint64_t>(FromEnvironment("TURFWRATH_SEED", 1));

    struct Breaches {
        long long games = 0;
        std::uint64_t firstSeed = 0;
    };
    std::map<std::string, Breaches> broken;
    GameTally tally;
    for (long long game = 0; game < games; ++game) {
        const std::uint64_t seed = firstSeed + static_cast<std::uint64_t>(game);
        GameScript script;
        RandomPlayer player(seed);
        const std::optional<GameFailure> failure =
            PlayGame(GetParam(), script, &player, nullptr, &tally);
        if (!failure) {
            continue;
        }
        Breaches& breaches = broken[failure->rule];
        if (breaches.games++ == 0) {
            breaches.firstSeed = seed;
            ADD_FAILURE() << Report(GetParam(), seed, script, *failure);
        }
    }
    std::cout << "[ games    ] " << tally.games << " under " << ToString(GetParam()) << ": "
              << tally.levelsCleared << " levels cleared, " << tally.explosions << " explosions, "
              << tally.lostGames << " games lost, " << tally.victories << " victories ("
              << tally.victoryQuestions << " asked to play again), " << tally.failedLoads
              << " failed picture loads, " << tally.ended << " ended by the player\n";
    for (const auto& [rule, breaches] : broken) {
        ADD_FAILURE() << "\"" << rule << "\" broken in " << breaches.games << " of " << games
                      << " games, first with seed " << breaches.firstSeed;
    }
}

}  // namespace
