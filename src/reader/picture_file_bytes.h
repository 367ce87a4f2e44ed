#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "reader/decoded_picture.h"

// The bytes of a picture file as read, held from an address that is a multiple of 64. The
// kernel copies a file into memory a page at a time, and on the AMD EPYC (Zen 3) virtual
// machine of the benchmarks it copies six times slower into memory that begins 1 to 31 bytes
// past the start of a page (200 microseconds against 30 for a window picture): where the C
// library puts every large allocation it maps on its own.
//
// The memory outlives the bytes it holds: a file read into it once its bytes are no longer
// needed writes over them, where it has room (reader/spare_picture_memory.h).
class PictureFileBytes {
  public:
    PictureFileBytes() = default;
    // Moved, the memory goes with its bytes and leaves none behind.
    PictureFileBytes(PictureFileBytes&& other) noexcept;
    PictureFileBytes& operator=(PictureFileBytes&& other) noexcept;
    PictureFileBytes(const PictureFileBytes&) = delete;
    PictureFileBytes& operator=(const PictureFileBytes&) = delete;
    ~PictureFileBytes() = default;

    PictureBytes bytes() const { return {m_start, m_size}; }

    // How many bytes the memory has room for, from its aligned start.
    std::size_t capacity() const { return m_capacity; }

    // Memory for `capacity` bytes from an aligned start, the bytes held until now forgotten:
    // this memory where it has room, new memory otherwise. Throws std::bad_alloc when there
    // is not enough.
    std::uint8_t* makeRoom(std::size_t capacity);

    // The bytes held from now on: the first `size` of the memory made room in.
    void hold(std::size_t size) { m_size = size; }

  private:
    std::unique_ptr<std::uint8_t[]> m_memory;
    std::uint8_t* m_start = nullptr;
    std::size_t m_capacity = 0;
    std::size_t m_size = 0;
};
