#pragma once

// The CRC-32 a PNG chunk carries over its type and data (ISO 3309, as zlib computes it), worked
// out bit by bit from its definition, apart from the decoder that checks it.

#include <QByteArrayView>
#include <cstdint>

namespace checksum {

inline std::uint32_t crc32(QByteArrayView bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= static_cast<std::uint8_t>(c);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ ((crc & 1) != 0 ? 0xEDB88320u : 0);
        }
    }
    return ~crc;
}

}  // namespace checksum
