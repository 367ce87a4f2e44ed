#include "reader/bmp_rows.h"

#include <iterator>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TURFWRATH_BMP_X86 1
// GCC for 64-bit Windows cannot align the stack to 32 bytes (GCC bug 54412): a 256 or
// 512-bit value it spills there is stored with an aligned move to a 16-byte boundary, and
// the program stops. So the Windows build keeps to the 16-byte ways.
#if !defined(_WIN32)
#define TURFWRATH_BMP_WIDE 1
#endif
#endif

namespace {

using std::uint32_t;
using std::uint8_t;

#ifdef TURFWRATH_BMP_X86
constexpr int kOpaque = static_cast<int>(0xFF000000u);

// Four pixels of blue, green and red, from a 16-byte load at `from` of which
// the bytes `mask` picks are theirs.
__attribute__((target("ssse3"))) inline void convertFour(const uint8_t* from, QRgb* to,
                                                         __m128i mask) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to),
                     _mm_or_si128(_mm_shuffle_epi8(bytes, mask), _mm_set1_epi32(kOpaque)));
}

// From pixel `x` on, four pixels at a time as long as four bytes follow each four in the row;
// then the row's last eight pixels, from loads that end at its last byte, overlapping pixels
// already done. Rows of at least 8 pixels.
__attribute__((target("ssse3"))) inline void convertRest(const uint8_t* src, QRgb* dst, int x,
                                                         int width) {
    const __m128i first = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i last = _mm_setr_epi8(4, 5, 6, -1, 7, 8, 9, -1, 10, 11, 12, -1, 13, 14, 15, -1);
    for (; x < width - 8; x += 4) {
        convertFour(src + 3 * x, dst + x, first);
    }
    convertFour(src + 3 * (width - 8), dst + width - 8, first);
    convertFour(src + 3 * width - 16, dst + width - 4, last);
}

// Four pixels from each 16-byte load, of which the first 12 bytes are theirs.
__attribute__((target("ssse3"))) void convertRowSsse3(const uint8_t* src, QRgb* dst, int width) {
    convertRest(src, dst, 0, width);
}

#ifdef TURFWRATH_BMP_WIDE
// Eight pixels from each 32-byte load, of which the first 24 bytes are theirs: the two
// halves' 12 bytes moved into the two 16-byte lanes, where each is spread as with SSSE3.
__attribute__((target("avx2"))) void convertRowAvx2(const uint8_t* src, QRgb* dst, int width) {
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 0, 3, 4, 5, 0);
    const __m256i spread = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1, 0,
                                            1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m256i opaque = _mm256_set1_epi32(kOpaque);
    int x = 0;
    for (; x + 11 <= width; x += 8) {  // the load's 32 bytes lie within the row's 3 x width
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + 3 * x));
        const __m256i pixels =
            _mm256_shuffle_epi8(_mm256_permutevar8x32_epi32(bytes, lanes), spread);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + x), _mm256_or_si256(pixels, opaque));
    }
    convertRest(src, dst, x, width);
}

// Sixteen pixels from each load of 48 bytes, spread over 64 by one permutation of bytes; the
// loads and the last store are masked to the row, so that no byte past it is touched.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void convertRowAvx512(const uint8_t* src,
                                                                             QRgb* dst, int width) {
    static constexpr uint8_t kSpread[64] = {
        0,  1,  2,  0,  3,  4,  5,  0,  6,  7,  8,  0,  9,  10, 11, 0,  12, 13, 14, 0,  15, 16,
        17, 0,  18, 19, 20, 0,  21, 22, 23, 0,  24, 25, 26, 0,  27, 28, 29, 0,  30, 31, 32, 0,
        33, 34, 35, 0,  36, 37, 38, 0,  39, 40, 41, 0,  42, 43, 44, 0,  45, 46, 47, 0};
    const __m512i spread = _mm512_loadu_si512(kSpread);
    const __m512i opaque = _mm512_set1_epi32(kOpaque);
    constexpr __mmask64 kColours = 0x7777777777777777u;  // every byte but each pixel's fourth
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        const __m512i bytes = _mm512_maskz_loadu_epi8((__mmask64{1} << 48) - 1, src + 3 * x);
        _mm512_storeu_si512(dst + x, _mm512_mask_permutexvar_epi8(opaque, kColours, spread, bytes));
    }
    if (const int left = width - x; left > 0) {
        const __m512i bytes =
            _mm512_maskz_loadu_epi8((__mmask64{1} << (3 * left)) - 1, src + 3 * x);
        _mm512_mask_storeu_epi32(dst + x, static_cast<__mmask16>((1u << left) - 1),
                                 _mm512_mask_permutexvar_epi8(opaque, kColours, spread, bytes));
    }
}
#endif
#endif

// Each pixel but the last read with the next pixel's first byte, which is dropped.
void convertRowPlain(const uint8_t* src, QRgb* dst, int width) {
    const auto fourBytes = [](const uint8_t* p) {
        return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
    };
    int x = 0;
    for (; x + 1 < width; ++x) {
        dst[x] = 0xFF000000u | (fourBytes(src + 3 * x) & 0x00FFFFFFu);
    }
    for (; x < width; ++x) {
        dst[x] = qRgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
    }
}

#ifdef TURFWRATH_BMP_WIDE
bool runsAvx512() {
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vbmi");
}
bool runsAvx2() {
    return __builtin_cpu_supports("avx2");
}
#endif
#ifdef TURFWRATH_BMP_X86
bool runsSsse3() {
    return __builtin_cpu_supports("ssse3");
}
#endif
bool runsAnywhere() {
    return true;
}

struct Candidate {
    Row24Conversion conversion;
    bool (*runs)();
};

constexpr Candidate kCandidates[] = {
#ifdef TURFWRATH_BMP_WIDE
    {{"AVX-512", convertRowAvx512, 1}, runsAvx512},
    {{"AVX2", convertRowAvx2, 8}, runsAvx2},
#endif
#ifdef TURFWRATH_BMP_X86
    {{"SSSE3", convertRowSsse3, 8}, runsSsse3},
#endif
    {{"plain C++", convertRowPlain, 1}, runsAnywhere},
};

}  // namespace

std::vector<Row24Conversion> row24Conversions() {
    std::vector<Row24Conversion> conversions;
    for (const Candidate& candidate : kCandidates) {
        if (candidate.runs()) {
            conversions.push_back(candidate.conversion);
        }
    }
    return conversions;
}

Row24Conversion row24Conversion(int width) {
    for (const Candidate& candidate : kCandidates) {
        if (width >= candidate.conversion.minWidth && candidate.runs()) {
            return candidate.conversion;
        }
    }
    return std::end(kCandidates)[-1].conversion;
}
