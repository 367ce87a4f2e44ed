#pragma once

#include <QImage>
#include <QSize>
#include <cstdint>
#include <span>
#include <string>

// Turning the bytes of a picture file into the image the screen shows. No
// file is touched here: the decoders take the bytes the file side has read.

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

// Decodes a Windows bitmap or a PNG file, told apart by their signatures; any
// other content is refused. The image holds only the top-left `keep` region of
// the picture as it is shown (pictures are drawn unscaled from the top-left
// corner, so the rest would be cropped anyway); a `keep` side below one pixel
// counts as one. The image is in Format_RGB32, or Format_ARGB32_Premultiplied
// when the file carries alpha.
DecodedPicture decodePicture(PictureBytes bytes, QSize keep);

// The region of a picture of `size` that a `keep` size holds.
QSize keptSize(QSize size, QSize keep);
