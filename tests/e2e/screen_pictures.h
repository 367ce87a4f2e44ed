#pragma once

#include <string>
#include <vector>

#include "x_display.h"

// A picture file the game shows, read the way any viewer reads it.
ScreenImage ReadPictureFile(const std::string& path);

// Pastes `picture` onto `image` with its top-left corner at (x, y), cropped
// to the image; a translucent picture is blended over what lies under it.
void Paste(ScreenImage& image, const ScreenImage& picture, int x, int y);

// Which pixels of an image take part in a comparison.
class PixelMask {
  public:
    PixelMask(int width, int height);

    void exclude(const ScreenRect& rect);
    bool includes(int x, int y) const;

  private:
    int m_width;
    int m_height;
    std::vector<bool> m_included;
};

struct PixelDifference {
    int count = 0;
    int x = -1;
    int y = -1;
    std::uint32_t seen = 0;
    std::uint32_t expected = 0;

    bool none() const { return count == 0; }
    // "1234 pixels differ, the first at (10, 20): 0x102030 instead of 0x405060"
    std::string describe() const;
};

// Compares the pixels the mask includes; with `stopAtFirst` the count is at
// most 1, which is all a poll needs to know.
PixelDifference Compare(const ScreenImage& seen, const ScreenImage& expected, const PixelMask& mask,
                        bool stopAtFirst);
// The same, within `area` alone.
PixelDifference Compare(const ScreenImage& seen, const ScreenImage& expected, const PixelMask& mask,
                        bool stopAtFirst, const ScreenRect& area);

// Saves a picture of what was on the screen, for whoever reads a failure.
// Gives the file's path, or an empty string.
std::string SaveForInspection(const ScreenImage& image, const std::string& name);

// How `seen` differs from `expected` within the mask, for a failure's message; `seen` is
// saved as `name` (SaveForInspection) and the message says where.
std::string DescribeDifference(const ScreenImage& seen, const ScreenImage& expected,
                               const PixelMask& mask, const std::string& name);
