#include "random_player.h"

#include <algorithm>
#include <array>

#include "game_fixture.h"
#include "game_rules.h"

namespace {

const char* OptionName(Option option) {
    switch (option) {
        case Option::OptEasy:
            return "Easy";
        case Option::OptMedium:
            return "Medium";
        case Option::OptDifficult:
            return "Difficult";
        case Option::OptImpossible:
            return "Impossible";
        case Option::OptGuarantee:
            return "Guaranteed Win";
    }
    return "?";
}

constexpr std::array<Option, 5> kOptions = {Option::OptGuarantee, Option::OptEasy,
                                            Option::OptMedium, Option::OptDifficult,
                                            Option::OptImpossible};

}  // namespace

std::string Describe(const PlayerStep& step) {
    using Kind = PlayerStep::Kind;
    switch (step.kind) {
        case Kind::Wait:
            return "wait " + std::to_string(step.ms) + " ms";
        case Kind::NewGame:
            return "Game > New Game";
        case Kind::OK:
            return "OK";
        case Kind::Mow:
            return "Mow the Lawn!";
        case Kind::Quit:
            return "Game > Quit";
        case Kind::About:
            return "Help > About";
        case Kind::Help:
            return "Help > Help";
        case Kind::Select:
            return std::string("select ") + OptionName(step.option);
        case Kind::FailLoads: {
            std::string text = "from now on these pictures fail to load:";
            if (step.files.size() == AllPictureFiles().size()) {
                return text + " all of them";
            }
            for (const std::string& file : step.files) {
                text += " \"" + file + "\"";
            }
            return text;
        }
        case Kind::StopFailing:
            return "every picture loads again";
    }
    return "?";
}

bool IsPlayerAction(const PlayerStep& step) {
    using Kind = PlayerStep::Kind;
    return step.kind != Kind::Wait && step.kind != Kind::FailLoads &&
           step.kind != Kind::StopFailing;
}

std::uint64_t SplitMix::Next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

long long SplitMix::Between(long long lo, long long hi) {
    return lo + static_cast<long long>(Next() % static_cast<std::uint64_t>(hi - lo + 1));
}

double SplitMix::Unit() {
    return static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

RandomPlayer::RandomPlayer(std::uint64_t seed) : dice_(seed) {
    // Two kinds of player: one who fidgets with everything, and one who means
    // to mow all fifteen levels and mostly waits for the mower, which is how
    // the victory and whatever happens around it gets played.
    const bool marathon = dice_.Chance(0.4);
    stepsLeft_ = static_cast<int>(marathon ? dice_.Between(100, 600) : dice_.Between(20, 400));
    waitWeight_ = static_cast<double>(dice_.Between(20, 60));
    mowWeight_ = static_cast<double>(dice_.Between(5, 40));
    newGameWeight_ = marathon ? 0.05 : dice_.Chance(0.5) ? 0.3 : 4.0;
    newGameInVictoryWeight_ = dice_.Chance(0.5) ? 0.0 : 4.0;
    okWeight_ = static_cast<double>(dice_.Between(2, 15));
    failWeight_ = dice_.Chance(0.5) ? 0.0 : 1.5;
    slowReader_ = dice_.Chance(0.5) ? 0.05 : 0.3;
    longPause_ = dice_.Chance(0.3) ? 0.05 : 0.0;
    rockChance_ = marathon ? std::array<double, 3>{0.0, 0.002, 0.01}[dice_.Between(0, 2)]
                           : std::array<double, 4>{0.0, 0.01, 0.05, 0.25}[dice_.Between(0, 3)];
    // A player without a favourite never picks a difficulty and plays with
    // none selected. The marathon player keeps to "Guaranteed Win", "Easy" or
    // none.
    const long long pick = marathon ? dice_.Between(0, 2) : dice_.Between(0, 6);
    if (pick < (marathon ? 2 : static_cast<long long>(kOptions.size()))) {
        favourite_ = kOptions[static_cast<std::size_t>(pick)];
    }
}

long long RandomPlayer::WaitMs() {
    if (dice_.Chance(longPause_)) {
        return GameRules::kSettleMs + 5000;
    }
    const double kind = dice_.Unit();
    if (kind < 0.25) return 0;
    if (kind < 0.6) return dice_.Between(1, 400);
    if (kind < 0.9) return dice_.Between(400, 3000);
    return dice_.Between(3000, 12000);
}

Option RandomPlayer::PickOption() {
    if (favourite_ && dice_.Chance(0.7)) {
        return *favourite_;
    }
    return kOptions[static_cast<std::size_t>(dice_.Between(0, 4))];
}

std::vector<std::string> RandomPlayer::PickFailingFiles() {
    const std::vector<std::string>& all = AllPictureFiles();
    if (dice_.Chance(0.15)) {
        return all;
    }
    std::vector<std::string> files;
    const long long count = dice_.Chance(0.6) ? 1 : dice_.Between(2, 4);
    for (long long i = 0; i < count; ++i) {
        const auto last = static_cast<long long>(all.size()) - 1;
        files.push_back(all[static_cast<std::size_t>(dice_.Between(0, last))]);
    }
    return files;
}

std::optional<PlayerStep> RandomPlayer::Next(const SimPlatform& sim) {
    if (stepsLeft_-- <= 0) {
        return std::nullopt;
    }
    using Kind = PlayerStep::Kind;
    const bool frameShown = sim.visible(Control::Frame1);
    // With no game on the lawn, every player starts one before long.
    const bool noGame = !frameShown && !sim.visible(Control::CmdMow);
    const double newGame = sim.timerEnabled(Timer::TmrEnd) ? newGameInVictoryWeight_
                           : noGame                        ? std::max(newGameWeight_, 5.0)
                                                           : newGameWeight_;
    const double selectWeight = frameShown && favourite_ ? 6.0 : 0.0;
    const struct {
        Kind kind;
        double weight;
    } choices[] = {
        {Kind::Wait, waitWeight_},
        {Kind::Mow, sim.visible(Control::CmdMow) ? mowWeight_ : 0.5},
        {Kind::NewGame, newGame},
        {Kind::OK, frameShown ? okWeight_ : 0.2},
        {Kind::Select, selectWeight},
        {Kind::Quit, 0.3},
        {Kind::About, 0.5},
        {Kind::Help, 0.3},
        {Kind::FailLoads, failWeight_},
        {Kind::StopFailing, failWeight_},
    };
    double total = 0;
    for (const auto& choice : choices) {
        total += choice.weight;
    }
    double roll = dice_.Unit() * total;
    Kind kind = Kind::Wait;
    for (const auto& choice : choices) {
        if (roll < choice.weight) {
            kind = choice.kind;
            break;
        }
        roll -= choice.weight;
    }
    PlayerStep step;
    step.kind = kind;
    if (kind == Kind::Wait) {
        step.ms = WaitMs();
    } else if (kind == Kind::Select) {
        step.option = PickOption();
    } else if (kind == Kind::FailLoads) {
        step.files = PickFailingFiles();
    }
    return step;
}

BoxReply RandomPlayer::Reply(const BoxRecord& box) {
    const double kind = dice_.Unit();
    long long thinkMs = 0;
    if (kind < slowReader_) {
        thinkMs = dice_.Between(3000, 12000);
    } else if (kind < 0.75) {
        thinkMs = dice_.Between(0, 800);
    } else {
        thinkMs = dice_.Between(800, 3000);
    }
    const bool quit = box.prompt == "Are you sure you want to quit?";
    const bool yes = dice_.Chance(quit ? 0.1 : 0.85);
    return BoxReply{thinkMs, yes ? kAnswerYes : kAnswerNo};
}

float RandomPlayer::Die() {
    if (dice_.Chance(rockChance_)) {
        // Small enough to be a rock on every difficulty but Guaranteed Win.
        return static_cast<float>(dice_.Unit() * 0.008);
    }
    // 24 random bits: exactly representable, and below 1.
    return static_cast<float>(dice_.Next() >> 40) * 0x1.0p-24f;
}
