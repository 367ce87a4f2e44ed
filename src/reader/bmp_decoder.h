#pragma once

#include "reader/decoded_picture.h"

// Decodes the Windows bitmap held in `bytes` into the top-left `keep` region
// of the picture as it is shown, writing every pixel of that region straight
// from the file: Format_RGB32, or Format_ARGB32_Premultiplied when the file
// has an alpha mask. The picture is written into the memory of `unshown` where
// that fits (pictureMemory, reader/decoded_picture.h).
//
// Accepted: the 12-byte OS/2 header and the 40, 52, 56, 108 and 124-byte
// Windows headers; 1, 4 and 8 bits a pixel with a palette (as many colours as
// the header says are used, or all of them when it says none), 16, 24 and 32
// bits a pixel; uncompressed, or 16 and 32 bits through bit-field masks given
// after a 40-byte header or inside a larger one (each mask one run of bits,
// within the pixel, not overlapping the others); rows bottom-up or top-down.
// Mask channels narrower than eight bits are stretched to the full range,
// wider ones keep their top eight bits.
//
// Refused, with the reason: anything cut short, a pixel data offset inside the
// headers or the palette, dimensions outside 1 to kMaxPictureSide, a colour
// index anywhere in the picture beyond its palette, run-length, JPEG and PNG
// compression, and every other depth, header or compression. The verdict
// never depends on `keep`.
DecodedPicture decodeBmp(PictureBytes bytes, QSize keep, QImage* unshown = nullptr);
