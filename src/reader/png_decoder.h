#pragma once

#include <QSize>
#include <string>

#include "reader/decoded_picture.h"

// PNG files, decoded by Qt's own PNG support once their size is known to be
// sane.

// True when the bytes begin with the eight-byte PNG signature.
bool hasPngSignature(PictureBytes bytes);

// The picture size that a PNG file's IHDR header declares, read without
// decoding anything; or why the file is refused before it is decoded.
struct PngHeader {
    QSize size;
    std::string refusal;  // empty when the size is sane
};
PngHeader readPngHeader(PictureBytes bytes);

// Decodes a PNG file into its top-left `keep` region: Format_RGB32, or
// Format_ARGB32_Premultiplied when the file carries alpha. Refused: a header
// of absurd size, a chunk cut short or damaged (each chunk's checksum is
// checked), a file that ends before its IEND chunk, and any file that Qt
// cannot decode to the end.
DecodedPicture decodePng(PictureBytes bytes, QSize keep);
