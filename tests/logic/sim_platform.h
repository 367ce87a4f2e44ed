#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "game/form1.h"
#include "game/form_services.h"
#include "game/timer_intervals.h"

// One tick of each timer, in virtual milliseconds, as the game times them. A test that counts
// ticks counts in these; the figures themselves are held in one widget test
// (tests/widgets/window_layout_test.cpp).
inline constexpr long long kTitleTickMs = TimerIntervalMs(Timer::TmrStartup);
inline constexpr long long kMowTickMs = TimerIntervalMs(Timer::TmrMow);
inline constexpr long long kBangTickMs = TimerIntervalMs(Timer::TmrBang);
inline constexpr long long kEndTickMs = TimerIntervalMs(Timer::TmrEnd);

// How the simulated platform treats timer ticks that fall due while a message
// box is open. Every behaviour a windowing platform may show is here, so each
// sequence can be checked under all of them.
enum class TickDelivery {
    DuringBoxes,  // every tick is delivered, even to the handler that opened the box
    HeldBack,     // no tick while a box is open; overdue timers tick once after it closes
    QtRule,       // other timers tick; a timer never re-enters its own running handler
};

inline constexpr std::array<TickDelivery, 3> kAllTickDeliveries = {
    TickDelivery::DuringBoxes, TickDelivery::HeldBack, TickDelivery::QtRule};

std::string ToString(TickDelivery delivery);
inline void PrintTo(TickDelivery delivery, std::ostream* out) {
    *out << ToString(delivery);
}

struct BoxRecord {
    std::string prompt;
    std::int16_t style;
    std::optional<std::string> title;
    long long atMs;     // virtual time when the box opened
    int depth;          // 1 for a box opened by a top-level event, 2 inside another box, ...
    std::string event;  // the event whose handler showed it, as in "TmrEnd"
    long long closedAtMs = -1;  // -1 while it is open
    std::int16_t answer = 0;    // what the player answered, once closed
};

// How the player closes one box: after how long, and with which answer to a
// Yes/No box (an OK box always answers OK).
struct BoxReply {
    long long thinkMs;
    std::int16_t answer;
};

// A recording stand-in for the window: virtual time, the four timers firing at
// their intervals, message boxes answered by a policy, a scripted dice and
// picture files that load unless told to fail. A failed load is recorded as an
// error and leaves the control it was meant for as it was. It owns the Form1
// it drives and delivers every event to it the way the real window does.
class SimPlatform final : public FormServices {
  public:
    explicit SimPlatform(TickDelivery delivery = TickDelivery::QtRule);

    Form1& form() { return form_; }
    GameState& state() { return form_.state(); }
    const GameState& state() const { return form_.state(); }

    // --- Driving the game -------------------------------------------------
    void Load();
    // Clicks; a hidden control takes no click, and false is returned.
    bool ClickNewGame();
    bool ClickOK();
    bool ClickMow();
    void ClickQuit();
    void ClickAbout();
    void ClickHelp();
    // Lets virtual time pass, delivering timer ticks as they fall due.
    void Advance(long long ms);
    // Advances until `done` holds, checking after every tick; gives up after
    // `limitMs` of virtual time and returns whether `done` held.
    bool AdvanceUntil(const std::function<bool()>& done, long long limitMs);

    void SelectOption(Option option);
    void ClearOptions();

    // --- Scripting --------------------------------------------------------
    void SetTickDelivery(TickDelivery delivery) { delivery_ = delivery; }
    // How long the player takes to close each box.
    void SetThinkTime(long long ms) { thinkMs_ = ms; }
    // The answer to every Yes/No box from now on.
    void SetYesNoAnswer(std::int16_t answer) { yesNoAnswer_ = answer; }
    // Decides every box from now on, in place of the think time and answer
    // above.
    void SetBoxPolicy(std::function<BoxReply(const BoxRecord&)> policy) {
        boxPolicy_ = std::move(policy);
    }
    // Random numbers handed out in this order; after them, `fallback`.
    void ScriptRandom(std::vector<float> values, float fallback = 0.5f);
    // Random numbers taken from `source` from now on.
    void SetRandomSource(std::function<float()> source) { randomSource_ = std::move(source); }
    // Loading this file fails from now on.
    void FailLoading(const std::string& fileName) { failing_.insert(fileName); }
    void StopFailing() { failing_.clear(); }

    // --- Watching ---------------------------------------------------------
    // Called with each log line once the platform call it records has taken
    // effect, and with the name of each event once its handler has returned
    // (not when the program ended inside it).
    void SetCallObserver(std::function<void(const std::string& line)> observer) {
        callObserver_ = std::move(observer);
    }
    void SetEventObserver(std::function<void(const std::string& event)> observer) {
        eventObserver_ = std::move(observer);
    }
    // Long random games keep no log; the observers still see every line.
    void SetKeepLog(bool keep) { keepLog_ = keep; }

    // --- What happened ----------------------------------------------------
    long long now() const { return nowMs_; }
    int boxDepth() const { return boxDepth_; }
    // The innermost event whose handler is running, or "" between events.
    std::string currentEvent() const { return events_.empty() ? "" : events_.back(); }
    // The box closed last, if any.
    const BoxRecord* lastClosedBox() const { return lastClosed_ ? &boxes_[*lastClosed_] : nullptr; }
    bool ended() const { return ended_; }
    const std::vector<BoxRecord>& boxes() const { return boxes_; }
    // One line per platform call, in order: "load \lawnmower.bmp",
    // "tile 3 \lawnmower.bmp", "window \title 02.bmp", "show ImgGrass3",
    // "hide CmdMow", "label Number of lives = 3", "enable TmrMow",
    // "disable TmrBang", "box <prompt>", "seed", "random 0.5", "end",
    // "tick TmrMow", and "error <message>" for a load failure.
    const std::vector<std::string>& log() const { return log_; }
    void ClearLog() { log_.clear(); }
    std::vector<std::string> LogMatching(const std::string& prefix) const;
    const std::vector<std::string>& errors() const { return errors_; }

    std::string windowPicture() const { return windowPicture_; }
    std::string tilePicture(int tile) const { return tilePictures_.at(tile); }
    bool visible(Control control) const { return visible_.at(control); }
    std::vector<int> visibleTiles() const;
    bool timerEnabled(Timer timer) const { return timers_[Index(timer)].enabled; }
    std::string labelText() const { return labelText_; }
    int seeds() const { return seeds_; }
    int draws() const { return draws_; }

    // --- FormServices -----------------------------------------------------
    Picture LoadPictureFile(const std::string& fileName) override;
    void SetWindowPicture(const Picture& picture) override;
    void SetTilePicture(Control tile, const Picture& picture) override;
    void SetVisible(Control control, std::int16_t visible) override;
    std::int16_t IsVisible(Control tile) override;
    void SetLabelText(const std::string& text) override;
    std::int16_t IsOptionSelected(Option option) override;
    void SetTimerEnabled(Timer timer, std::int16_t enabled) override;
    std::int16_t ShowMessageBox(const std::string& prompt, std::int16_t style,
                                const std::optional<std::string>& title) override;
    std::string NumberToText(std::int16_t value) override;
    void SeedRandomFromClock() override;
    float NextRandom() override;
    [[noreturn]] void EndProgram() override;

    static std::string Name(Control control);
    static std::string Name(Timer timer);

  private:
    struct TimerState {
        bool enabled = false;
        long long dueMs = 0;
        int running = 0;  // how many of its handlers are on the stack
    };
    struct ProgramEnded {};

    static std::size_t Index(Timer timer) { return static_cast<std::size_t>(timer); }
    bool Eligible(const TimerState& timer) const;
    // Delivers one event to a handler, as the window's event loop would.
    void Deliver(const std::string& event, const std::function<void()>& handler);
    // Adds a line to the log and shows it to the observer.
    void Note(std::string line);
    // The top of the event loop: the program may end inside.
    void TopLevel(const std::function<void()>& event);
    void RunUntil(long long targetMs, const std::function<bool()>& done);
    void FireTimer(Timer timer);

    TickDelivery delivery_;
    long long thinkMs_ = 1000;
    std::int16_t yesNoAnswer_ = kAnswerYes;
    std::function<BoxReply(const BoxRecord&)> boxPolicy_;
    std::function<float()> randomSource_;
    std::function<void(const std::string&)> callObserver_;
    std::function<void(const std::string&)> eventObserver_;
    bool keepLog_ = true;
    std::vector<std::string> events_;
    std::optional<std::size_t> lastClosed_;
    std::vector<float> randoms_;
    std::size_t nextRandom_ = 0;
    float fallbackRandom_ = 0.5f;
    std::set<std::string> failing_;

    long long nowMs_ = 0;
    int boxDepth_ = 0;
    bool ended_ = false;
    int seeds_ = 0;
    int draws_ = 0;
    std::array<TimerState, 4> timers_{};
    std::vector<BoxRecord> boxes_;
    std::vector<std::string> log_;
    std::vector<std::string> errors_;
    std::string windowPicture_;
    std::map<int, std::string> tilePictures_;
    std::map<Control, bool> visible_;
    std::set<Option> selected_;
    std::string labelText_;

    Form1 form_{*this};
};
