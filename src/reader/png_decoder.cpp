#include "reader/png_decoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The signature, then the IHDR chunk: length, type, width, height, five
// one-byte fields and the checksum.
constexpr std::size_t kHeaderEnd = 8 + 4 + 4 + 13 + 4;

std::uint32_t bigEndian32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 |
           std::uint32_t{p[3]};
}

// The CRC-32 that guards every PNG chunk (ISO 3309, reflected 0xEDB88320),
// its table made by the compiler.
constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}();

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        c = kCrcTable[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFu;
}

std::string chunkName(const std::uint8_t* type) {
    std::string name;
    for (int i = 0; i < 4; ++i) {
        const char c = static_cast<char>(type[i]);
        name += (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ? c : '?';
    }
    return name;
}

// Walks the chunks up to IEND, checking that each lies whole in the file and
// is undamaged, so that a cut or damaged file is refused here, in one line,
// before Qt's decoder sees it.
std::string checkChunks(PictureBytes bytes) {
    std::size_t at = 8;
    bool pixels = false;
    while (true) {
        if (bytes.size() - at < 12) {
            return "PNG data cut short: the file ends before its IEND chunk";
        }
        const std::uint8_t* chunk = bytes.data() + at;
        const std::uint32_t length = bigEndian32(chunk);
        const std::string name = chunkName(chunk + 4);
        if (length > bytes.size() - at - 12) {
            return "PNG chunk " + name + " cut short: " + std::to_string(bytes.size() - at - 12) +
                   " of " + std::to_string(length) + " bytes";
        }
        if (crc32(chunk + 4, length + 4) != bigEndian32(chunk + 8 + length)) {
            return "PNG chunk " + name + " is damaged (its checksum does not match)";
        }
        pixels = pixels || name == "IDAT";
        at += 12 + std::size_t{length};
        if (name == "IEND") {
            return pixels ? std::string() : "PNG file has no pixel data (no IDAT chunk)";
        }
    }
}

}  // namespace

bool hasPngSignature(PictureBytes bytes) {
    return bytes.size() >= sizeof kSignature &&
           std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin());
}

PngHeader readPngHeader(PictureBytes bytes) {
    if (!hasPngSignature(bytes)) {
        return {{}, "not a PNG file (no PNG signature)"};
    }
    if (bytes.size() < kHeaderEnd) {
        return {{},
                "PNG header cut short: " + std::to_string(bytes.size()) + " of " +
                    std::to_string(kHeaderEnd) + " bytes"};
    }
    const std::uint8_t* chunk = bytes.data() + 8;
    if (bigEndian32(chunk) != 13 || !std::equal(chunk + 4, chunk + 8, "IHDR")) {
        return {{}, "PNG file does not begin with its IHDR header"};
    }
    const std::uint32_t width = bigEndian32(chunk + 8);
    const std::uint32_t height = bigEndian32(chunk + 12);
    if (width < 1 || width > kMaxPictureSide || height < 1 || height > kMaxPictureSide) {
        return {{},
                "PNG picture dimensions " + std::to_string(width) + " x " + std::to_string(height) +
                    " are out of range (1 to " + std::to_string(kMaxPictureSide) +
                    " pixels a side)"};
    }
    return {QSize(static_cast<int>(width), static_cast<int>(height)), {}};
}

DecodedPicture decodePng(PictureBytes bytes, QSize keep) {
    const PngHeader header = readPngHeader(bytes);
    if (!header.refusal.empty()) {
        return DecodedPicture::refused(header.refusal);
    }
    if (std::string refusal = checkChunks(bytes); !refusal.empty()) {
        return DecodedPicture::refused(std::move(refusal));
    }
    // The reader works on the caller's bytes in place: no copy is made.
    QBuffer device;
    device.setData(QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                           static_cast<qsizetype>(bytes.size())));
    device.open(QIODevice::ReadOnly);
    // PNG only, whatever the bytes look like: no other plugin is asked.
    QImageReader reader(&device, "png");
    reader.setAutoDetectImageFormat(false);
    const QSize kept = keptSize(header.size, keep);
    if (kept != header.size) {
        reader.setClipRect(QRect(QPoint(0, 0), kept));
    }
    QImage image = reader.read();
    if (image.isNull()) {
        return DecodedPicture::refused("not a readable PNG file: " +
                                       reader.errorString().toStdString());
    }
    if (image.size() != kept) {
        return DecodedPicture::refused("PNG picture decoded at an unexpected size");
    }
    // In place: Qt's PNG reader gives Format_ARGB32 or Format_RGB32 for the usual files, and
    // turning the one into the other of the same depth needs no second picture.
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                            : QImage::Format_RGB32);
    return {std::move(image), {}};
}
