#pragma once

#include <QImage>
#include <QSize>
#include <cstdint>
#include <span>
#include <string>

// What every decoder of the reader takes and gives back: the bytes of a picture file, the
// largest picture any of them accepts, and the image or the reason the bytes were refused.
// The decoders (reader/bmp_decoder.h, reader/png_decoder.h) and the one entry to them that
// tells their files apart (reader/picture_decoding.h) all build on this, and it on none of them.

using PictureBytes = std::span<const std::uint8_t>;

// Pictures wider or taller than this are refused before anything is allocated.
inline constexpr int kMaxPictureSide = 4096;

// A keep size that keeps every picture whole.
inline constexpr QSize kWholePicture{kMaxPictureSide, kMaxPictureSide};

// What a decoder gives back: the image, or the reason the bytes were refused.
// The reason is what the player reads after the file's path, so it is short and
// says what is wrong ("pixel data cut short: 1200 of 20412 bytes").
struct DecodedPicture {
    QImage image;         // null when refused
    std::string refusal;  // empty when decoded

    bool ok() const { return refusal.empty(); }

    static DecodedPicture refused(std::string reason) { return {QImage(), std::move(reason)}; }
};

// The image a decoder writes every pixel of, of `size` and `format`: the memory of `*unshown`
// when that is a picture nothing else holds any more (QImage::isDetached) of the same size and
// format, taken from it (it is null then); otherwise new memory, or a null image when there is
// not enough. A picture something else still holds is never written over: Qt would copy it at
// the first write, and that copy is what the check saves. Writing a window picture over one no
// longer shown saves asking the C library for 740 KB at every load, which it may hand out as
// fresh pages that the kernel faults in one by one (reader/spare_picture_memory.h).
QImage pictureMemory(QSize size, QImage::Format format, QImage* unshown);

// The region of a picture of `size` that a `keep` size holds: the top-left corner, a `keep`
// side below one pixel counting as one.
QSize keptSize(QSize size, QSize keep);
