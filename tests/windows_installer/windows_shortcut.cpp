#include "windows_shortcut.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

// The flags of the header that say what follows it.
constexpr std::uint32_t kHasTargetIdList = 0x1;
constexpr std::uint32_t kHasLinkInfo = 0x2;
constexpr std::uint32_t kHasName = 0x4;
constexpr std::uint32_t kHasRelativePath = 0x8;
constexpr std::uint32_t kHasWorkingDir = 0x10;
constexpr std::uint32_t kHasArguments = 0x20;
constexpr std::uint32_t kHasIconLocation = 0x40;
constexpr std::uint32_t kIsUnicode = 0x80;
// LinkInfo's flag for a target on a local volume, whose path it holds.
constexpr std::uint32_t kVolumeIdAndLocalBasePath = 0x1;

constexpr std::size_t kHeaderSize = 0x4c;
// The shell link's class, 00021401-0000-0000-C000-000000000046, as the header holds it.
constexpr std::array<std::uint8_t, 16> kLinkClass{0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                                  0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

class Reader {
  public:
    Reader(std::vector<std::uint8_t> bytes, std::string name)
        : m_bytes(std::move(bytes)), m_name(std::move(name)) {}

    std::size_t size() const { return m_bytes.size(); }
    std::uint8_t byte(std::size_t at) const {
        need(at, 1);
        return m_bytes[at];
    }
    std::uint16_t u16(std::size_t at) const {
        need(at, 2);
        return static_cast<std::uint16_t>(m_bytes[at] | (m_bytes[at + 1] << 8));
    }
    std::uint32_t u32(std::size_t at) const {
        return static_cast<std::uint32_t>(u16(at)) |
               (static_cast<std::uint32_t>(u16(at + 2)) << 16);
    }
    // A string of single-byte characters up to its NUL (the shortcut's code page: the paths
    // here are ASCII).
    std::string narrowUntilNul(std::size_t at) const {
        std::string text;
        for (; byte(at) != 0; ++at) {
            text += static_cast<char>(m_bytes[at]);
        }
        return text;
    }
    // `count` UTF-16 units, or up to a NUL when `count` is none, in UTF-8.
    std::string wide(std::size_t at, std::optional<std::size_t> count) const {
        std::string text;
        for (std::size_t i = 0; !count || i < *count; ++i) {
            std::uint32_t unit = u16(at + 2 * i);
            if (!count && unit == 0) {
                break;
            }
            if (unit >= 0xd800 && unit < 0xdc00 && (!count || i + 1 < *count)) {
                const std::uint32_t low = u16(at + 2 * (i + 1));
                if (low >= 0xdc00 && low < 0xe000) {
                    unit = 0x10000 + ((unit - 0xd800) << 10) + (low - 0xdc00);
                    ++i;
                }
            }
            AppendUtf8(text, unit);
        }
        return text;
    }
    [[noreturn]] void fail(const std::string& why) const {
        throw std::runtime_error(m_name + " is no Windows shortcut: " + why);
    }

  private:
    static void AppendUtf8(std::string& text, std::uint32_t c) {
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else if (c < 0x800) {
            text += static_cast<char>(0xc0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3f));
        } else if (c < 0x10000) {
            text += static_cast<char>(0xe0 | (c >> 12));
            text += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            text += static_cast<char>(0x80 | (c & 0x3f));
        } else {
            text += static_cast<char>(0xf0 | (c >> 18));
            text += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
            text += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            text += static_cast<char>(0x80 | (c & 0x3f));
        }
    }
    void need(std::size_t at, std::size_t count) const {
        if (at > m_bytes.size() || count > m_bytes.size() - at) {
            fail("it ends at byte " + std::to_string(m_bytes.size()) + ", inside what it holds");
        }
    }

    std::vector<std::uint8_t> m_bytes;
    std::string m_name;
};

// Wine counts a string's closing NUL among its characters; Windows does not.
std::string WithoutClosingNuls(std::string text) {
    while (!text.empty() && text.back() == '\0') {
        text.pop_back();
    }
    return text;
}

}  // namespace

WindowsShortcut ReadWindowsShortcut(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    const Reader link(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}),
                      file.string());
    if (link.size() < kHeaderSize || link.u32(0) != kHeaderSize) {
        link.fail("its header is not 76 bytes");
    }
    for (std::size_t i = 0; i < kLinkClass.size(); ++i) {
        if (link.byte(4 + i) != kLinkClass[i]) {
            link.fail("its header names another class");
        }
    }
    const std::uint32_t flags = link.u32(0x14);
    WindowsShortcut shortcut;
    shortcut.iconIndex = static_cast<std::int32_t>(link.u32(0x38));

    std::size_t at = kHeaderSize;
    if (flags & kHasTargetIdList) {
        at += 2 + link.u16(at);
    }
    if (flags & kHasLinkInfo) {
        const std::uint32_t size = link.u32(at);
        const std::uint32_t headerSize = link.u32(at + 4);
        const std::uint32_t infoFlags = link.u32(at + 8);
        if (infoFlags & kVolumeIdAndLocalBasePath) {
            // The local base path and the common path suffix after it; Unicode as well when
            // the header is long enough to point at them.
            if (headerSize >= 0x24) {
                shortcut.target = link.wide(at + link.u32(at + 28), std::nullopt) +
                                  link.wide(at + link.u32(at + 32), std::nullopt);
            } else {
                shortcut.target = link.narrowUntilNul(at + link.u32(at + 16)) +
                                  link.narrowUntilNul(at + link.u32(at + 24));
            }
        }
        at += size;
    }
    if (shortcut.target.empty()) {
        link.fail("it names no local file to start");
    }
    const bool unicode = (flags & kIsUnicode) != 0;
    const auto nextString = [&] {
        const std::size_t count = link.u16(at);
        at += 2;
        std::string text;
        if (unicode) {
            text = link.wide(at, count);
            at += 2 * count;
        } else {
            for (std::size_t i = 0; i < count; ++i) {
                text += static_cast<char>(link.byte(at + i));
            }
            at += count;
        }
        return WithoutClosingNuls(text);
    };
    if (flags & kHasName) {
        shortcut.comment = nextString();
    }
    if (flags & kHasRelativePath) {
        nextString();
    }
    if (flags & kHasWorkingDir) {
        shortcut.workingFolder = nextString();
    }
    if (flags & kHasArguments) {
        shortcut.arguments = nextString();
    }
    if (flags & kHasIconLocation) {
        shortcut.iconFile = nextString();
    }
    return shortcut;
}
