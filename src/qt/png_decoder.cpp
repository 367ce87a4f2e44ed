/*
 * Decodes PNG bytes held in memory into an image in one of two 32-bit formats, cropped to the size
 * the caller wants kept. decodePng goes through readPngHeader first, so a wrong signature, a short
 * header or dimensions out of range are refused before Qt decodes anything. Refusals come back as
 * text in the result, and an empty refusal means the header was accepted.
 */
#include "qt/png_decoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <algorithm>
#include <cstdint>

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The signature, then the IHDR chunk: length, type, width, height, five
// one-byte fields and the checksum.
constexpr std::size_t kHeaderEnd = 8 + 4 + 4 + 13 + 4;

std::uint32_t bigEndian32(const std::uint8_t* p) {
    // Each byte is widened before its shift, so a high first byte cannot run into the sign bit of
    // an int. The bytes 00 00 02 80 give 640.
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 |
           std::uint32_t{p[3]};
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
    // Past this check 33 bytes are present, which covers every fixed offset read below.
    if (bytes.size() < kHeaderEnd) {
        return {{},
                "PNG header cut short: " + std::to_string(bytes.size()) + " of " +
                    std::to_string(kHeaderEnd) + " bytes"};
    }
    // Points at the chunk's length field: the type follows at +4, the width at +8 and the height
    // at +12. The length of 13 is two four-byte sizes and five single bytes.
    const std::uint8_t* chunk = bytes.data() + 8;
    if (bigEndian32(chunk) != 13 || !std::equal(chunk + 4, chunk + 8, "IHDR")) {
        return {{}, "PNG file does not begin with its IHDR header"};
    }
    const std::uint32_t width = bigEndian32(chunk + 8);
    const std::uint32_t height = bigEndian32(chunk + 12);
    // Checked while still unsigned: a width of 0xFFFFFFFF is refused here instead of turning
    // negative in the casts to int below.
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
    // The reader works on the caller's bytes in place: no copy is made.
    QBuffer device;
    // The byte array only refers to the caller's memory, so `bytes` must stay in place until the
    // reader is done.
    device.setData(QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                           static_cast<qsizetype>(bytes.size())));
    device.open(QIODevice::ReadOnly);
    // PNG only, whatever the bytes look like: no other plugin is asked.
    QImageReader reader(&device, "png");
    reader.setAutoDetectImageFormat(false);
    const QSize kept = keptSize(header.size, keep);
    if (kept != header.size) {
        // The clip starts at the top-left corner, so the picture is cropped and not scaled.
        reader.setClipRect(QRect(QPoint(0, 0), kept));
    }
    const QImage image = reader.read();
    if (image.isNull()) {
        return DecodedPicture::refused("not a readable PNG file: " +
                                       reader.errorString().toStdString());
    }
    // Holds the decoder to the size worked out from the header, so a returned image has exactly
    // the kept size.
    if (image.size() != kept) {
        return DecodedPicture::refused("PNG picture decoded at an unexpected size");
    }
    // A picture without alpha must end in a format without it: PictureView leaves out the fill
    // under a crisp picture only when hasAlphaChannel is false.
    return {image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                          : QImage::Format_RGB32),
            {}};
}
