#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

// The controls of the window that the game shows, hides or asks about. Tiles
// are numbered 1 to 24 along the mower's path.
enum class Control : int {
    ImgGrass1 = 1,
    ImgGrass2,
    ImgGrass3,
    ImgGrass4,
    ImgGrass5,
    ImgGrass6,
    ImgGrass7,
    ImgGrass8,
    ImgGrass9,
    ImgGrass10,
    ImgGrass11,
    ImgGrass12,
    ImgGrass13,
    ImgGrass14,
    ImgGrass15,
    ImgGrass16,
    ImgGrass17,
    ImgGrass18,
    ImgGrass19,
    ImgGrass20,
    ImgGrass21,
    ImgGrass22,
    ImgGrass23,
    ImgGrass24,
    LblLives,
    CmdMow,
    Frame1,
};

inline constexpr int kTileCount = 24;
// The last control is Frame1.
inline constexpr int kControlCount = static_cast<int>(Control::Frame1);

// Tile n, for n from 1 to 24.
constexpr Control Tile(int n) {
    return static_cast<Control>(n);
}
constexpr bool IsTile(Control c) {
    return static_cast<int>(c) >= 1 && static_cast<int>(c) <= kTileCount;
}
constexpr int TileNumber(Control c) {
    return static_cast<int>(c);
}

// The five difficulty radio buttons of Frame1.
enum class Option { OptEasy, OptMedium, OptDifficult, OptImpossible, OptGuarantee };
inline constexpr int kOptionCount = static_cast<int>(Option::OptGuarantee) + 1;

// The four timers. How often each ticks is the game's timing (game/timer_intervals.h).
enum class Timer { TmrStartup, TmrMow, TmrBang, TmrEnd };
inline constexpr int kTimerCount = static_cast<int>(Timer::TmrEnd) + 1;

// Message-box styles and answers.
inline constexpr std::int16_t kBoxOk = 0;              // OK button, no icon
inline constexpr std::int16_t kBoxYesNoQuestion = 36;  // Yes and No, question icon
inline constexpr std::int16_t kAnswerOk = 1;
inline constexpr std::int16_t kAnswerYes = 6;
inline constexpr std::int16_t kAnswerNo = 7;

// A picture read from a file. The game only passes pictures on; what they hold
// is the platform's business. `name` is the file name it was loaded from.
// A file that could not be read gives a picture that is not `loaded`: a
// control given such a picture keeps the one it had.
struct Picture {
    struct Data {
        virtual ~Data() = default;
    };
    std::string name;
    std::shared_ptr<const Data> data;
    bool loaded = true;

    static Picture NotLoaded(std::string fileName) {
        return Picture{std::move(fileName), {}, false};
    }
};

// Everything the game needs of the window and the machine. Flags are 16-bit
// booleans: -1 true, 0 false.
class FormServices {
  public:
    virtual ~FormServices() = default;

    // Reads the named file from the program's folder afresh at every call.
    // `fileName` starts with a backslash, as in "\title 01.bmp". A file that
    // cannot be read as a picture is reported, once, naming the file and the
    // reason, and gives a picture that is not loaded; nothing is thrown, so
    // the handler goes on with its next step.
    virtual Picture LoadPictureFile(const std::string& fileName) = 0;
    // Both leave the control as it was when given a picture that is not loaded.
    virtual void SetWindowPicture(const Picture& picture) = 0;
    virtual void SetTilePicture(Control tile, const Picture& picture) = 0;
    virtual void SetVisible(Control control, std::int16_t visible) = 0;
    virtual std::int16_t IsVisible(Control tile) = 0;
    virtual void SetLabelText(const std::string& text) = 0;
    virtual std::int16_t IsOptionSelected(Option option) = 0;
    virtual void SetTimerEnabled(Timer timer, std::int16_t enabled) = 0;
    // Modal: returns the answer once the player has closed the box. Lines of
    // the prompt are separated by carriage returns alone. Without a title the
    // box is titled "Turfwrath".
    virtual std::int16_t ShowMessageBox(const std::string& prompt, std::int16_t style,
                                        const std::optional<std::string>& title) = 0;
    virtual std::string NumberToText(std::int16_t value) = 0;
    virtual void SeedRandomFromClock() = 0;
    // At least 0 and below 1.
    virtual float NextRandom() = 0;
    // Ends the program at once: nothing more of the calling handler runs.
    [[noreturn]] virtual void EndProgram() = 0;
};
