/*
 * Runs a Form1 in virtual time and records what it asks of the platform. A click or Advance goes
 * through TopLevel and Deliver into a form handler, which calls back into the FormServices methods
 * at the end. ShowMessageBox does not return until it has run the timer loop for the player's
 * thinking time, so handlers can nest, and Eligible decides which timers may tick meanwhile. The
 * event stack, box depth and running counts follow that nesting and are restored by destructors,
 * because EndProgram leaves by an exception that TopLevel catches.
 */
#include "sim_platform.h"

#include <algorithm>
#include <sstream>

#include "game/game_state.h"

std::string ToString(TickDelivery delivery) {
    switch (delivery) {
        case TickDelivery::DuringBoxes:
            return "DuringBoxes";
        case TickDelivery::HeldBack:
            return "HeldBack";
        case TickDelivery::QtRule:
            return "QtRule";
    }
    return "?";
}

SimPlatform::SimPlatform(TickDelivery delivery) : delivery_(delivery) {
    // As the window is created: every control on view, the tiles with the
    // pictures they were designed with, every timer stopped.
    for (int tile = 1; tile <= kTileCount; ++tile) {
        // The map needs an entry for each control, because later lookups use at(), which throws on
        // a missing key.
        visible_[Tile(tile)] = true;
        tilePictures_[tile] = "(design)";
    }
    visible_[Control::LblLives] = true;
    visible_[Control::CmdMow] = true;
    visible_[Control::Frame1] = true;
}

std::string SimPlatform::Name(Control control) {
    switch (control) {
        case Control::LblLives:
            return "LblLives";
        case Control::CmdMow:
            return "CmdMow";
        case Control::Frame1:
            return "Frame1";
        default:
            return "ImgGrass" + std::to_string(TileNumber(control));
    }
}

std::string SimPlatform::Name(Timer timer) {
    switch (timer) {
        case Timer::TmrStartup:
            return "TmrStartup";
        case Timer::TmrMow:
            return "TmrMow";
        case Timer::TmrBang:
            return "TmrBang";
        case Timer::TmrEnd:
            return "TmrEnd";
    }
    return "?";
}

// --- Driving ----------------------------------------------------------------

void SimPlatform::Note(std::string line) {
    // The observer comes first because the line is moved into the log below; while it runs, log()
    // does not hold the line yet.
    if (callObserver_) {
        callObserver_(line);
    }
    if (keepLog_) {
        log_.push_back(std::move(line));
    }
}

void SimPlatform::Deliver(const std::string& event, const std::function<void()>& handler) {
    events_.push_back(event);
    // Popping in a destructor keeps currentEvent() right even when ProgramEnded passes through the
    // handler. In that case the event observer below is skipped.
    struct Running {
        std::vector<std::string>& events;
        ~Running() { events.pop_back(); }
    } running{events_};
    handler();
    if (eventObserver_) {
        eventObserver_(event);
    }
}

// Once the program has ended, later events are dropped here, so a test may go on clicking or
// advancing without reaching the form.
void SimPlatform::TopLevel(const std::function<void()>& event) {
    if (ended_) {
        return;
    }
    try {
        event();
    } catch (const ProgramEnded&) {
        // The process is gone; nothing more runs.
    }
}

void SimPlatform::Load() {
    TopLevel([this] { Deliver("Load", [this] { form_.Form_Load(); }); });
}

bool SimPlatform::ClickNewGame() {
    TopLevel([this] { Deliver("New Game", [this] { form_.mnuNew_Click(); }); });
    // A menu needs no visibility check, so the result says whether the program outlived the
    // handler.
    return !ended_;
}

bool SimPlatform::ClickOK() {
    if (ended_ || !visible_[Control::Frame1]) {
        return false;
    }
    TopLevel([this] { Deliver("OK", [this] { form_.CmdOK_Click(); }); });
    return true;
}

bool SimPlatform::ClickMow() {
    if (ended_ || !visible_[Control::CmdMow]) {
        return false;
    }
    TopLevel([this] { Deliver("Mow", [this] { form_.CmdMow_Click(); }); });
    return true;
}

void SimPlatform::ClickQuit() {
    TopLevel([this] { Deliver("Quit", [this] { form_.mnuQuit_Click(); }); });
}

void SimPlatform::ClickAbout() {
    TopLevel([this] { Deliver("About", [this] { form_.mnuAbout_Click(); }); });
}

void SimPlatform::ClickHelp() {
    TopLevel([this] { Deliver("Help", [this] { form_.mnuHelpo_Click(); }); });
}

void SimPlatform::Advance(long long ms) {
    const long long target = nowMs_ + ms;
    TopLevel([this, target] { RunUntil(target, nullptr); });
    // A box can carry the clock past the target: a tick at 250 whose box takes 1000 ms leaves it
    // at 1250 after Advance(250), and max keeps it from going back.
    nowMs_ = std::max(nowMs_, target);
}

bool SimPlatform::AdvanceUntil(const std::function<bool()>& done, long long limitMs) {
    const long long target = nowMs_ + limitMs;
    TopLevel([this, target, &done] { RunUntil(target, done); });
    return done();
}

bool SimPlatform::Eligible(const TimerState& timer) const {
    switch (delivery_) {
        case TickDelivery::DuringBoxes:
            return true;
        case TickDelivery::HeldBack:
            return boxDepth_ == 0;
        case TickDelivery::QtRule:
            return timer.running == 0;
    }
    return false;
}

// Fires due timers one at a time, choosing afresh after each tick because a handler may start,
// stop or re-arm any timer. Without `done`, or if it never holds, the clock ends at the target at
// the earliest; when `done` holds, it stays at the tick that met it.
void SimPlatform::RunUntil(long long targetMs, const std::function<bool()>& done) {
    while (!ended_) {
        if (done && done()) {
            return;
        }
        std::optional<std::size_t> next;
        for (std::size_t i = 0; i < timers_.size(); ++i) {
            const TimerState& t = timers_[i];
            // The strict comparison gives a tie to the timer with the lower index, which keeps the
            // order of ticks repeatable.
            if (t.enabled && t.dueMs <= targetMs && Eligible(t) &&
                (!next || t.dueMs < timers_[*next].dueMs)) {
                next = i;
            }
        }
        if (!next) {
            break;
        }
        FireTimer(static_cast<Timer>(*next));
    }
    if (!ended_ && !(done && done())) {
        nowMs_ = std::max(nowMs_, targetMs);
    }
}

void SimPlatform::FireTimer(Timer timer) {
    TimerState& t = timers_[Index(timer)];
    nowMs_ = std::max(nowMs_, t.dueMs);
    // The next tick is set before the handler runs, so the timer can fall due again under a box
    // the handler opens. It counts from now, not from the missed time: due at 500 but held back
    // until 1250, a 250 ms timer ticks once and is next due at 1500.
    t.dueMs = nowMs_ + TimerIntervalMs(timer);
    Note("tick " + Name(timer));
    struct Running {
        TimerState& t;
        explicit Running(TimerState& timer) : t(timer) { ++t.running; }
        ~Running() { --t.running; }
    } running(t);
    Deliver(Name(timer), [this, timer] {
        switch (timer) {
            case Timer::TmrStartup:
                form_.TmrStartup_Timer();
                break;
            case Timer::TmrMow:
                form_.TmrMow_Timer();
                break;
            case Timer::TmrBang:
                form_.TmrBang_Timer();
                break;
            case Timer::TmrEnd:
                form_.TmrEnd_Timer();
                break;
        }
    });
}

void SimPlatform::SelectOption(Option option) {
    selected_.clear();
    selected_.insert(option);
}

void SimPlatform::ClearOptions() {
    selected_.clear();
}

void SimPlatform::ScriptRandom(std::vector<float> values, float fallback) {
    randoms_ = std::move(values);
    nextRandom_ = 0;
    fallbackRandom_ = fallback;
}

std::vector<std::string> SimPlatform::LogMatching(const std::string& prefix) const {
    std::vector<std::string> lines;
    for (const std::string& line : log_) {
        // Searching backwards from position 0 can match only at the start of the line. "tile 1"
        // also finds "tile 10", so end the prefix with a space where that matters.
        if (line.rfind(prefix, 0) == 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

std::vector<int> SimPlatform::visibleTiles() const {
    std::vector<int> tiles;
    for (int tile = 1; tile <= kTileCount; ++tile) {
        if (visible_.at(Tile(tile))) {
            tiles.push_back(tile);
        }
    }
    return tiles;
}

// --- FormServices ------------------------------------------------------------

Picture SimPlatform::LoadPictureFile(const std::string& fileName) {
    // The attempt is logged before the outcome is known, so a failing load leaves a "load" line
    // followed by an "error" line.
    Note("load " + fileName);
    if (failing_.count(fileName) != 0) {
        const std::string error = "cannot load picture '/sim" + fileName + "': file not found";
        errors_.push_back(error);
        Note("error " + error);
        return Picture::NotLoaded(fileName);
    }
    return Picture{fileName, nullptr};
}

// A picture that did not load leaves the control as it was.
void SimPlatform::SetWindowPicture(const Picture& picture) {
    if (!picture.loaded) {
        return;
    }
    windowPicture_ = picture.name;
    Note("window " + picture.name);
}

void SimPlatform::SetTilePicture(Control tile, const Picture& picture) {
    if (!picture.loaded) {
        return;
    }
    tilePictures_[TileNumber(tile)] = picture.name;
    Note("tile " + std::to_string(TileNumber(tile)) + " " + picture.name);
}

void SimPlatform::SetVisible(Control control, std::int16_t visible) {
    visible_[control] = visible == kTrue;
    // Logged even when nothing changes, so tests can count repeated calls.
    Note((visible == kTrue ? "show " : "hide ") + Name(control));
}

std::int16_t SimPlatform::IsVisible(Control tile) {
    return visible_.at(tile) ? kTrue : kFalse;
}

void SimPlatform::SetLabelText(const std::string& text) {
    labelText_ = text;
    Note("label " + text);
}

std::int16_t SimPlatform::IsOptionSelected(Option option) {
    return selected_.count(option) != 0 ? kTrue : kFalse;
}

void SimPlatform::SetTimerEnabled(Timer timer, std::int16_t enabled) {
    TimerState& t = timers_[Index(timer)];
    if (enabled == kTrue) {
        // Enabling a running timer keeps its due time; only a stopped one starts a fresh interval.
        if (!t.enabled) {
            t.enabled = true;
            t.dueMs = nowMs_ + TimerIntervalMs(timer);
        }
    } else {
        t.enabled = false;
    }
    Note((enabled == kTrue ? "enable " : "disable ") + Name(timer));
}

std::int16_t SimPlatform::ShowMessageBox(const std::string& prompt, std::int16_t style,
                                         const std::optional<std::string>& title) {
    ++boxDepth_;
    // The record is reached by index after the wait, since a nested box may grow the vector and
    // move its elements.
    const std::size_t index = boxes_.size();
    boxes_.push_back(BoxRecord{prompt, style, title, nowMs_, boxDepth_, currentEvent()});
    struct Open {
        int& depth;
        ~Open() { --depth; }
    } open{boxDepth_};
    Note("box " + prompt);
    const BoxReply reply =
        boxPolicy_ ? boxPolicy_(boxes_[index]) : BoxReply{thinkMs_, yesNoAnswer_};
    // The player reads the box while the event loop runs on under it.
    RunUntil(nowMs_ + reply.thinkMs, nullptr);
    const std::int16_t answer = style == kBoxYesNoQuestion ? reply.answer : kAnswerOk;
    boxes_[index].closedAtMs = nowMs_;
    boxes_[index].answer = answer;
    lastClosed_ = index;
    return answer;
}

std::string SimPlatform::NumberToText(std::int16_t value) {
    return std::to_string(value);
}

void SimPlatform::SeedRandomFromClock() {
    Note("seed");
    ++seeds_;
}

float SimPlatform::NextRandom() {
    // A random source wins over the script. Without one, ScriptRandom({0.1f, 0.9f}) yields 0.1,
    // 0.9 and then 0.5 for each further draw.
    const float r = randomSource_                   ? randomSource_()
                    : nextRandom_ < randoms_.size() ? randoms_[nextRandom_++]
                                                    : fallbackRandom_;
    ++draws_;
    std::ostringstream line;
    line << "random " << r;
    Note(line.str());
    return r;
}

void SimPlatform::EndProgram() {
    // Set before the throw, so that TopLevel refuses later events. A box still open at this point
    // keeps closedAtMs at -1.
    ended_ = true;
    Note("end");
    throw ProgramEnded{};
}
