#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Xlib's own types, without pulling its macros into every test file.
using XWindowId = unsigned long;
using XKeySym = unsigned long;
struct _XDisplay;

struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool contains(int px, int py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    int centerX() const { return x + width / 2; }
    int centerY() const { return y + height / 2; }
};

// Pixels as 0xRRGGBB, row by row. A picture file with transparency (a tile laid over the
// lawn) keeps its alpha in the top byte, its colours premultiplied, and is `translucent`.
struct ScreenImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    bool translucent = false;

    std::uint32_t at(int px, int py) const {
        return pixels[static_cast<std::size_t>(py) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(px)];
    }
};

// What X knows of a top-level window.
struct TopLevel {
    XWindowId id = 0;
    ScreenRect geometry;
    std::string title;               // _NET_WM_NAME, else WM_NAME
    std::optional<pid_t> pid;        // _NET_WM_PID
    XWindowId transientFor = 0;      // WM_TRANSIENT_FOR, or 0
    std::vector<std::string> types;  // _NET_WM_WINDOW_TYPE, as atom names
    bool overrideRedirect = false;   // a menu's window; never a box's
};

// One picture of a window's icon, as the window manager is handed it.
struct IconPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;  // 0xAARRGGBB, not premultiplied, row by row
};

// One connection to the X server, as a user's tools would have: it reads
// the windows, grabs the screen's pixels and sends input through the XTEST
// extension, exactly as a real mouse and keyboard would.
class XDisplay {
  public:
    explicit XDisplay(const std::string& name);
    ~XDisplay();

    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    // The mapped top-level windows, bottom of the stack first.
    std::vector<TopLevel> viewableTopLevels();
    // Where the mapped top-level windows above `window` lie; a few requests
    // only, for a poll that must be quick.
    std::vector<ScreenRect> viewableAbove(XWindowId window);
    bool isViewable(XWindowId window);
    // The pictures of the window's icon (_NET_WM_ICON), in the order given;
    // none before the program has set it.
    std::vector<IconPicture> windowIcon(XWindowId window);

    ScreenImage grab(const ScreenRect& rect);

    void moveTo(int x, int y);
    void click(int x, int y);
    // Presses and releases one key.
    void pressKey(XKeySym key);
    // Asks a window to close, as a window manager's close button does (WM_DELETE_WINDOW).
    void closeWindow(XWindowId window);

  private:
    std::string atomName(unsigned long atom);
    std::optional<std::vector<unsigned long>> cardinals(XWindowId window, const char* property);
    std::optional<std::string> text(XWindowId window, const char* property);
    unsigned long atom(const char* name);

    _XDisplay* m_display = nullptr;
    XWindowId m_root = 0;
};
