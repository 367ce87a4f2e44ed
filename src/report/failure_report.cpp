#include "report/failure_report.h"

#include <cstddef>

namespace {

// How many bytes the well-formed UTF-8 sequence at `at` takes, or 0 where there is none: a
// stray or missing continuation byte, an overlong form, a surrogate, a code point past U+10FFFF.
std::size_t sequenceLength(const std::string& text, std::size_t at) {
    const auto byte = [&text](std::size_t i) {
        return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
    };
    const unsigned lead = byte(at);
    std::size_t length = 0;
    unsigned low = 0x80;  // the range of the second byte, narrower after some leads
    unsigned high = 0xBF;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    } else {
        return 0;
    }
    if (byte(at + 1) < low || byte(at + 1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

void appendEscaped(std::string& line, unsigned char byte) {
    static constexpr char kDigits[] = "0123456789abcdef";
    line += "\\x";
    line += kDigits[byte >> 4];
    line += kDigits[byte & 0xF];
}

// The line as it is printed, without its line feed.
std::string printable(const std::string& what) {
    std::string line = "turfwrath: ";
    line.reserve(line.size() + what.size());
    for (std::size_t at = 0; at < what.size();) {
        const auto byte = static_cast<unsigned char>(what[at]);
        const std::size_t length = sequenceLength(what, at);
        const bool c1Control =
            length == 2 && byte == 0xC2 && static_cast<unsigned char>(what[at + 1]) < 0xA0;
        if (byte == '\n' || byte == '\r') {
            line += ' ';
            ++at;
        } else if (length == 0 || byte < 0x20 || byte == 0x7F || c1Control) {
            appendEscaped(line, byte);
            ++at;
        } else {
            line.append(what, at, length);
            at += length;
        }
    }
    return line;
}

}  // namespace

void reportFailure(const std::string& what) {
    writeFailureLine(printable(what) + '\n');
}
