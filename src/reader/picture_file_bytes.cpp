#include "reader/picture_file_bytes.h"

#include <utility>

namespace {

// Where the bytes read begin (picture_file_bytes.h).
constexpr std::size_t kBytesAlignment = 64;

}  // namespace

PictureFileBytes::PictureFileBytes(PictureFileBytes&& other) noexcept
    : m_memory(std::move(other.m_memory)),
      m_start(std::exchange(other.m_start, nullptr)),
      m_capacity(std::exchange(other.m_capacity, 0)),
      m_size(std::exchange(other.m_size, 0)) {}

PictureFileBytes& PictureFileBytes::operator=(PictureFileBytes&& other) noexcept {
    if (this != &other) {
        m_memory = std::move(other.m_memory);
        m_start = std::exchange(other.m_start, nullptr);
        m_capacity = std::exchange(other.m_capacity, 0);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

std::uint8_t* PictureFileBytes::makeRoom(std::size_t capacity) {
    m_size = 0;
    if (capacity <= m_capacity) {
        return m_start;
    }
    m_memory.reset();  // the old memory goes before the new is asked for
    m_start = nullptr;
    m_capacity = 0;
    m_memory = std::make_unique_for_overwrite<std::uint8_t[]>(capacity + kBytesAlignment - 1);
    const auto address = reinterpret_cast<std::uintptr_t>(m_memory.get());
    m_start = m_memory.get() + (kBytesAlignment - address % kBytesAlignment) % kBytesAlignment;
    m_capacity = capacity;
    return m_start;
}
