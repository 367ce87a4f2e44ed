#pragma once

#include <QRgb>
#include <cstdint>
#include <vector>

// Turning a bitmap's row of 24 bits a pixel (blue, green and red bytes) into the pixels the
// window paints (Format_RGB32, opaque): after its read, the most of a window picture's load.
// One way for each set of the processor's vector instructions that makes a difference, the
// decoder taking the quickest the processor runs. What bounds the pass is how fast the
// processor takes its stores, 740 KB for a window picture: 64 bytes at a time (AVX-512) it
// takes three quarters of the time it takes 16 at a time (SSSE3), 32 at a time (AVX2) in
// between (docs/performance.md). The Windows build has no 32 or 64-byte way (bmp_rows.cpp).
//
// No load reaches past the pixels of its row: a file's last row may end without its padding,
// at the end of the bytes read.
struct Row24Conversion {
    const char* name;
    // Converts the `width` pixels at `from` into `to`; a width of at least minWidth.
    void (*convert)(const std::uint8_t* from, QRgb* to, int width);
    int minWidth;
};

// The conversions this processor runs, the quickest first; the last one, plain C++, runs on
// any processor and at any width.
std::vector<Row24Conversion> row24Conversions();

// The quickest conversion this processor runs for rows of `width` pixels.
Row24Conversion row24Conversion(int width);
