#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game_layout.h"
#include "screen_pictures.h"

// A mower's run as the screen shows it, for the end-to-end tests on Linux and under wine.

// What the lawn shows at each step of a run, 0 (no mower) to 24: `background` with the mower
// that faces the way its row is crossed, `picture` giving a picture file's pixels by name.
inline std::vector<ScreenImage> LawnSteps(
    const ScreenImage& background, const std::function<const ScreenImage&(const char*)>& picture) {
    std::vector<ScreenImage> steps;
    for (int step = 0; step <= layout::kTileCount; ++step) {
        ScreenImage lawn = background;
        if (step > 0) {
            Paste(lawn, picture(layout::MowerPicture(step)), layout::TileRect(step).x,
                  layout::TileRect(step).y);
        }
        steps.push_back(std::move(lawn));
    }
    return steps;
}

// The steps of a run the screen showed, from grabs taken one after another: each grab shows
// one step of `steps` (LawnSteps) exactly, within `mask`, or none (a frame caught half drawn).
class RunOnScreen {
  public:
    explicit RunOnScreen(const std::vector<ScreenImage>& steps) : m_steps(steps) {}

    // Notes the step `seen` shows, if it shows one; true once that is the last step.
    bool look(const ScreenImage& seen, const PixelMask& mask) {
        const int from = m_seen.empty() ? 1 : m_seen.back();
        for (int k = 0; k < layout::kTileCount; ++k) {  // the step seen last, and on from it
            const int step = (from - 1 + k) % layout::kTileCount + 1;
            const ScreenImage& expected = m_steps[static_cast<std::size_t>(step)];
            // The mower's tile first: it tells the steps apart at once.
            if (Compare(seen, expected, mask, true, layout::TileRect(step)).none() &&
                Compare(seen, expected, mask, true).none()) {
                if (m_seen.empty() || m_seen.back() != step) {
                    m_seen.push_back(step);
                }
                return step == layout::kTileCount;
            }
        }
        return false;
    }

    // The steps shown, each once, in the order they were.
    const std::vector<int>& seenSteps() const { return m_seen; }

  private:
    const std::vector<ScreenImage>& m_steps;
    std::vector<int> m_seen;
};
