#include "x_display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <stdexcept>

namespace {

// A window may go away between listing it and reading it; Xlib's default
// handler would end the test for that. Such requests simply come back empty.
int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

int Shift(unsigned long mask) {
    int shift = 0;
    while (mask != 0 && (mask & 1UL) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

}  // namespace

XDisplay::XDisplay(const std::string& name) : m_display(XOpenDisplay(name.c_str())) {
    if (m_display == nullptr) {
        throw std::runtime_error("cannot open X display " + name);
    }
    XSetErrorHandler(IgnoreXError);
    m_root = DefaultRootWindow(m_display);
    int event, error, major, minor;
    if (!XTestQueryExtension(m_display, &event, &error, &major, &minor)) {
        XCloseDisplay(m_display);
        throw std::runtime_error("the X server on " + name + " has no XTEST extension");
    }
}

XDisplay::~XDisplay() {
    XCloseDisplay(m_display);
}

unsigned long XDisplay::atom(const char* name) {
    return XInternAtom(m_display, name, False);
}

std::string XDisplay::atomName(unsigned long value) {
    char* name = XGetAtomName(m_display, value);
    if (name == nullptr) {
        return {};
    }
    std::string result(name);
    XFree(name);
    return result;
}

std::optional<std::vector<unsigned long>> XDisplay::cardinals(XWindowId window,
                                                              const char* property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(m_display, window, atom(property), 0, 64, False, AnyPropertyType, &type,
                           &format, &count, &after, &data) != Success ||
        data == nullptr) {
        return std::nullopt;
    }
    std::optional<std::vector<unsigned long>> values;
    if (format == 32) {
        // Xlib hands 32-bit properties over as longs.
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        values.emplace(longs, longs + count);
    }
    XFree(data);
    return values;
}

std::vector<IconPicture> XDisplay::windowIcon(XWindowId window) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // Long enough for every size up to 256 pixels and more.
    constexpr long kLongest = 1L << 22;
    std::vector<IconPicture> pictures;
    if (XGetWindowProperty(m_display, window, atom("_NET_WM_ICON"), 0, kLongest, False, XA_CARDINAL,
                           &type, &format, &count, &after, &data) != Success ||
        data == nullptr) {
        return pictures;
    }
    if (format == 32) {
        // Xlib hands 32-bit properties over as longs: a width, a height, and
        // that many pixels, picture after picture.
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        std::size_t at = 0;
        while (at + 2 <= count) {
            IconPicture picture;
            picture.width = static_cast<int>(values[at]);
            picture.height = static_cast<int>(values[at + 1]);
            const std::size_t pixels =
                static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
            at += 2;
            if (pixels > count - at) {
                break;
            }
            for (std::size_t i = 0; i < pixels; ++i) {
                picture.argb.push_back(static_cast<std::uint32_t>(values[at + i]));
            }
            at += pixels;
            pictures.push_back(std::move(picture));
        }
    }
    XFree(data);
    return pictures;
}

std::optional<std::string> XDisplay::text(XWindowId window, const char* property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(m_display, window, atom(property), 0, 1024, False, AnyPropertyType,
                           &type, &format, &count, &after, &data) != Success ||
        data == nullptr) {
        return std::nullopt;
    }
    std::optional<std::string> value;
    if (format == 8) {
        value.emplace(reinterpret_cast<const char*>(data), count);
    }
    XFree(data);
    return value;
}

std::vector<TopLevel> XDisplay::viewableTopLevels() {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<TopLevel> result;
    if (XQueryTree(m_display, m_root, &root, &parent, &children, &count) == 0) {
        return result;
    }
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(m_display, children[i], &attributes) == 0 ||
            attributes.map_state != IsViewable || attributes.c_class != InputOutput) {
            continue;
        }
        TopLevel window;
        window.id = children[i];
        // Without a window manager the window's own place is its place on
        // the screen.
        window.geometry = {attributes.x, attributes.y, attributes.width, attributes.height};
        window.overrideRedirect = attributes.override_redirect != 0;
        if (auto title = text(window.id, "_NET_WM_NAME")) {
            window.title = *title;
        } else if (auto name = text(window.id, "WM_NAME")) {
            window.title = *name;
        }
        if (auto pid = cardinals(window.id, "_NET_WM_PID"); pid && !pid->empty()) {
            window.pid = static_cast<pid_t>(pid->front());
        }
        if (auto transient = cardinals(window.id, "WM_TRANSIENT_FOR");
            transient && !transient->empty()) {
            window.transientFor = transient->front();
        }
        if (auto types = cardinals(window.id, "_NET_WM_WINDOW_TYPE")) {
            for (unsigned long type : *types) {
                window.types.push_back(atomName(type));
            }
        }
        result.push_back(std::move(window));
    }
    XFree(children);
    return result;
}

std::vector<ScreenRect> XDisplay::viewableAbove(XWindowId window) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<ScreenRect> result;
    if (XQueryTree(m_display, m_root, &root, &parent, &children, &count) == 0) {
        return result;
    }
    bool above = false;
    for (unsigned int i = 0; i < count; ++i) {
        if (children[i] == window) {
            above = true;
            continue;
        }
        XWindowAttributes attributes;
        if (above && XGetWindowAttributes(m_display, children[i], &attributes) != 0 &&
            attributes.map_state == IsViewable && attributes.c_class == InputOutput) {
            result.push_back({attributes.x, attributes.y, attributes.width, attributes.height});
        }
    }
    XFree(children);
    return result;
}

bool XDisplay::isViewable(XWindowId window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(m_display, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

ScreenImage XDisplay::grab(const ScreenRect& rect) {
    XImage* image =
        XGetImage(m_display, m_root, rect.x, rect.y, static_cast<unsigned int>(rect.width),
                  static_cast<unsigned int>(rect.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        throw std::runtime_error("XGetImage failed");
    }
    const int redShift = Shift(image->red_mask);
    const int greenShift = Shift(image->green_mask);
    const int blueShift = Shift(image->blue_mask);
    ScreenImage result;
    result.width = rect.width;
    result.height = rect.height;
    result.pixels.resize(static_cast<std::size_t>(rect.width) *
                         static_cast<std::size_t>(rect.height));
    std::uint32_t* out = result.pixels.data();
    const bool plain = image->bits_per_pixel == 32 && image->byte_order == LSBFirst &&
                       image->red_mask == 0xff0000 && image->green_mask == 0xff00 &&
                       image->blue_mask == 0xff;
    for (int y = 0; y < rect.height; ++y) {
        if (plain) {
            // The usual 24-bit screen: the pixels are 0xRRGGBB already.
            const auto* line = reinterpret_cast<const std::uint32_t*>(
                image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line);
            for (int x = 0; x < rect.width; ++x) {
                *out++ = line[x] & 0xffffffU;
            }
            continue;
        }
        for (int x = 0; x < rect.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            const auto red = static_cast<std::uint32_t>((pixel & image->red_mask) >> redShift);
            const auto green =
                static_cast<std::uint32_t>((pixel & image->green_mask) >> greenShift);
            const auto blue = static_cast<std::uint32_t>((pixel & image->blue_mask) >> blueShift);
            *out++ = (red << 16) | (green << 8) | blue;
        }
    }
    XDestroyImage(image);
    return result;
}

void XDisplay::moveTo(int x, int y) {
    XTestFakeMotionEvent(m_display, DefaultScreen(m_display), x, y, CurrentTime);
    XSync(m_display, False);
}

void XDisplay::click(int x, int y) {
    moveTo(x, y);
    XTestFakeButtonEvent(m_display, Button1, True, CurrentTime);
    XTestFakeButtonEvent(m_display, Button1, False, CurrentTime);
    XSync(m_display, False);
}

void XDisplay::pressKey(XKeySym key) {
    const KeyCode code = XKeysymToKeycode(m_display, key);
    if (code == 0) {
        throw std::runtime_error("the X server's keyboard has no key for keysym " +
                                 std::to_string(key));
    }
    XTestFakeKeyEvent(m_display, code, True, CurrentTime);
    XTestFakeKeyEvent(m_display, code, False, CurrentTime);
    XSync(m_display, False);
}

void XDisplay::closeWindow(XWindowId window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = atom("WM_PROTOCOLS");
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(atom("WM_DELETE_WINDOW"));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_display, window, False, NoEventMask, &event);
    XSync(m_display, False);
}
