#include "random_games.h"

#include <algorithm>
#include <cstdio>

#include "game_rules.h"

namespace {

std::string Stamp(long long ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%9lld ms  ", ms);
    return text;
}

std::string Shortened(const std::string& prompt) {
    std::string text = prompt.substr(0, 44);
    std::replace(text.begin(), text.end(), '\r', ' ');
    return prompt.size() > text.size() ? text + "..." : text;
}

void Apply(SimPlatform& sim, const PlayerStep& step) {
    using Kind = PlayerStep::Kind;
    switch (step.kind) {
        case Kind::Wait:
            sim.Advance(step.ms);
            break;
        case Kind::NewGame:
            sim.ClickNewGame();
            break;
        case Kind::OK:
            sim.ClickOK();
            break;
        case Kind::Mow:
            sim.ClickMow();
            break;
        case Kind::Quit:
            sim.ClickQuit();
            break;
        case Kind::About:
            sim.ClickAbout();
            break;
        case Kind::Help:
            sim.ClickHelp();
            break;
        case Kind::Select:
            // The radio buttons take clicks only while their box is on view.
            if (sim.visible(Control::Frame1)) {
                sim.SelectOption(step.option);
            }
            break;
        case Kind::FailLoads:
            for (const std::string& file : step.files) {
                sim.FailLoading(file);
            }
            break;
        case Kind::StopFailing:
            sim.StopFailing();
            break;
    }
}

}  // namespace

GameTally& GameTally::operator+=(const GameTally& other) {
    games += other.games;
    levelsCleared += other.levelsCleared;
    explosions += other.explosions;
    lostGames += other.lostGames;
    victories += other.victories;
    victoryQuestions += other.victoryQuestions;
    failedLoads += other.failedLoads;
    ended += other.ended;
    return *this;
}

namespace {

void Count(GameTally& tally, const SimPlatform& sim, const std::string& line) {
    if (line.rfind("box ", 0) == 0) {
        const std::string prompt = line.substr(4);
        if (prompt.find(" cleared ...") != std::string::npos) {
            ++tally.levelsCleared;
        } else if (prompt.rfind("Uh oh!", 0) == 0) {
            ++tally.explosions;
        } else if (prompt == "Would you like to play again?") {
            ++(sim.currentEvent() == "TmrEnd" ? tally.victoryQuestions : tally.lostGames);
        }
    } else if (line == "enable TmrEnd") {
        ++tally.victories;
        ++tally.levelsCleared;
    } else if (line.rfind("error ", 0) == 0) {
        ++tally.failedLoads;
    } else if (line == "end") {
        ++tally.ended;
    }
}

}  // namespace

std::optional<GameFailure> PlayGame(TickDelivery delivery, GameScript& script, RandomPlayer* player,
                                    std::vector<std::string>* trace, GameTally* tally) {
    SimPlatform sim(delivery);
    sim.SetKeepLog(false);
    GameRules rules(sim);
    std::size_t nextStep = 0;
    PlayerStep* current = &script.settle;  // the step under way
    std::size_t nextReply = 0;
    std::size_t nextDie = 0;

    sim.SetCallObserver([&](const std::string& line) {
        if (tally) {
            Count(*tally, sim, line);
        }
        rules.AfterCall(line);
        if (trace && line == "enable TmrBang" && sim.currentEvent() == "TmrMow") {
            trace->push_back(Stamp(sim.now()) + "    a rock on step " +
                             std::to_string(sim.state().Counter));
        }
    });
    sim.SetEventObserver([&](const std::string& event) { rules.AfterEvent(event); });
    sim.SetBoxPolicy([&](const BoxRecord& box) {
        std::vector<BoxReply>& replies = current->replies;
        if (nextReply == replies.size() && player) {
            replies.push_back(player->Reply(box));
        }
        const BoxReply reply =
            nextReply < replies.size() ? replies[nextReply] : BoxReply{0, kAnswerNo};
        ++nextReply;
        if (trace) {
            std::string answer;
            if (box.style == kBoxYesNoQuestion) {
                answer = reply.answer == kAnswerYes ? ", Yes" : ", No";
            }
            trace->push_back(Stamp(box.atMs) + "    box \"" + Shortened(box.prompt) + "\" (" +
                             box.event + "), closed after " + std::to_string(reply.thinkMs) +
                             " ms" + answer);
        }
        return reply;
    });
    sim.SetRandomSource([&] {
        std::vector<float>& dice = current->dice;
        if (nextDie == dice.size() && player) {
            dice.push_back(player->Die());
        }
        return nextDie < dice.size() ? dice[nextDie++] : 0.5f;
    });
    // From now on boxes and dice belong to `step`.
    const auto begin = [&](PlayerStep& step) {
        current = &step;
        nextReply = 0;
        nextDie = 0;
    };

    if (tally) {
        ++tally->games;
    }
    try {
        if (trace) {
            trace->push_back(Stamp(0) + "the window opens");
        }
        sim.Load();
        while (!sim.ended()) {
            if (nextStep == script.steps.size()) {
                std::optional<PlayerStep> step = player ? player->Next(sim) : std::nullopt;
                if (!step) {
                    break;
                }
                script.steps.push_back(*step);
            }
            PlayerStep& step = script.steps[nextStep++];
            begin(step);
            if (trace) {
                trace->push_back(Stamp(sim.now()) + Describe(step));
            }
            if (IsPlayerAction(step)) {
                rules.PlayerActs();
            }
            Apply(sim, step);
            begin(script.settle);  // `step` may move when the next one is added
        }
        if (!sim.ended()) {
            if (trace) {
                trace->push_back(Stamp(sim.now()) + "the player stops");
            }
            begin(script.settle);
            sim.Advance(GameRules::kSettleMs + 5000);
            rules.CheckSettled();
        }
    } catch (const RuleBroken& broken) {
        return GameFailure{broken.rule(), broken.what(), sim.now(), sim.currentEvent(), nextStep};
    }
    return std::nullopt;
}

GameScript Shrink(TickDelivery delivery, const GameScript& script, const std::string& rule) {
    constexpr int kMaxAttempts = 4000;
    int attempts = 0;
    GameScript best = script;
    // Replays a candidate and keeps it when it still breaks the rule, cut
    // back to the steps that ran up to the breach.
    const auto keepIfBroken = [&](GameScript candidate) {
        if (++attempts > kMaxAttempts) {
            return false;
        }
        GameScript copy = candidate;
        const std::optional<GameFailure> failure = PlayGame(delivery, copy, nullptr);
        if (!failure || failure->rule != rule) {
            return false;
        }
        candidate.steps.resize(std::min(failure->steps, candidate.steps.size()));
        best = std::move(candidate);
        return true;
    };
    keepIfBroken(best);

    for (int round = 0; round < 2; ++round) {
        // Drop runs of steps, long runs first.
        for (std::size_t chunk = std::max<std::size_t>(best.steps.size() / 2, 1);; chunk /= 2) {
            for (std::size_t start = 0; start < best.steps.size();) {
                GameScript candidate = best;
                const auto from = candidate.steps.begin() + static_cast<std::ptrdiff_t>(start);
                candidate.steps.erase(from, from + static_cast<std::ptrdiff_t>(std::min(
                                                       chunk, candidate.steps.size() - start)));
                if (!keepIfBroken(std::move(candidate))) {
                    start += chunk;
                }
            }
            if (chunk == 1) {
                break;
            }
        }
        // Boxes closed at once, waits merged or cut to nothing: then fewer
        // steps hang on when each box comes and how long it stays.
        for (std::size_t i = 0; i < best.steps.size(); ++i) {
            for (std::size_t box = 0; box < best.steps[i].replies.size(); ++box) {
                if (best.steps[i].replies[box].thinkMs != 0) {
                    GameScript candidate = best;
                    candidate.steps[i].replies[box].thinkMs = 0;
                    keepIfBroken(std::move(candidate));
                }
            }
        }
        for (std::size_t i = 0; i + 1 < best.steps.size(); ++i) {
            using Kind = PlayerStep::Kind;
            if (best.steps[i].kind == Kind::Wait && best.steps[i + 1].kind == Kind::Wait) {
                GameScript candidate = best;
                PlayerStep& first = candidate.steps[i];
                const PlayerStep& second = candidate.steps[i + 1];
                first.ms += second.ms;
                first.replies.insert(first.replies.end(), second.replies.begin(),
                                     second.replies.end());
                first.dice.insert(first.dice.end(), second.dice.begin(), second.dice.end());
                candidate.steps.erase(candidate.steps.begin() + static_cast<std::ptrdiff_t>(i) + 1);
                if (keepIfBroken(std::move(candidate))) {
                    --i;
                }
            }
        }
        for (std::size_t i = 0; i < best.steps.size(); ++i) {
            if (best.steps[i].kind == PlayerStep::Kind::Wait && best.steps[i].ms != 0) {
                GameScript candidate = best;
                candidate.steps[i].ms = 0;
                keepIfBroken(std::move(candidate));
            }
        }
    }
    return best;
}
