// The ways a 24-bit row becomes the window's pixels: every one the processor runs, not only
// the one the decoder picks here, shows each pixel as the file holds it at every width around
// its steps, and reads no byte past the row.

#include "reader/bmp_rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#include <unistd.h>
#define TURFWRATH_GUARD_PAGES 1
#endif

namespace reader {
namespace {

constexpr int kWidest = 80;  // five steps of the widest conversion, and what is left

std::vector<std::uint8_t> rowBytes(int width) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(3 * width));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>((i * 0x9E3779B1u) >> 24);
    }
    return bytes;
}

std::vector<QRgb> expectedPixels(const std::vector<std::uint8_t>& bytes) {
    std::vector<QRgb> pixels;
    for (std::size_t i = 0; i + 2 < bytes.size(); i += 3) {
        pixels.push_back(qRgb(bytes[i + 2], bytes[i + 1], bytes[i]));  // blue, green, red
    }
    return pixels;
}

TEST(BmpRowsTest, EveryConversionShowsEveryPixelAtEveryWidth) {
    const std::vector<Row24Conversion> conversions = row24Conversions();
    ASSERT_FALSE(conversions.empty());
    EXPECT_STREQ(conversions.back().name, "plain C++");
    for (const Row24Conversion& conversion : conversions) {
        for (int width = conversion.minWidth; width <= kWidest; ++width) {
            SCOPED_TRACE(testing::Message() << conversion.name << ", " << width << " wide");
            const std::vector<std::uint8_t> bytes = rowBytes(width);  // exactly the row
            // One pixel more, to show that nothing past the row's pixels is written.
            std::vector<QRgb> pixels(static_cast<std::size_t>(width) + 1, 0x12345678u);
            conversion.convert(bytes.data(), pixels.data(), width);
            EXPECT_EQ(pixels.back(), 0x12345678u);
            pixels.pop_back();
            EXPECT_EQ(pixels, expectedPixels(bytes));
        }
    }
}

// The row ends where a page that cannot be read begins, as a file's last row may end where
// the bytes read do: any load reaching past it would stop the test.
#ifdef TURFWRATH_GUARD_PAGES
TEST(BmpRowsTest, NoConversionReadsPastTheRow) {
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    void* mapped =
        ::mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    auto* memory = static_cast<std::uint8_t*>(mapped);
    ASSERT_EQ(::mprotect(memory + page, page, PROT_NONE), 0);
    for (const Row24Conversion& conversion : row24Conversions()) {
        for (int width = conversion.minWidth; width <= kWidest; ++width) {
            SCOPED_TRACE(testing::Message() << conversion.name << ", " << width << " wide");
            const std::vector<std::uint8_t> bytes = rowBytes(width);
            std::uint8_t* row = memory + page - bytes.size();
            std::memcpy(row, bytes.data(), bytes.size());
            std::vector<QRgb> pixels(static_cast<std::size_t>(width));
            conversion.convert(row, pixels.data(), width);
            EXPECT_EQ(pixels, expectedPixels(bytes));
        }
    }
    ::munmap(mapped, 2 * page);
}
#endif

}  // namespace
}  // namespace reader
