#pragma once
// The checksum stored after every encrypted container: it is what tells a good file
// from a damaged one or one made with another key.

#include <cstddef>
#include <cstdint>

// Polynomial 0x04C11DB7, most significant bit first, start 0xFFFFFFFF, result
// complemented. Crc32 of no bytes is 0.
std::uint32_t Crc32(const void* data, std::size_t length);
