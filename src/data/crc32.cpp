/*
 * Computes a table-driven CRC-32, most significant bit first: a 256-entry table is built at
 * compile time, and after that each input byte costs one lookup and one shift.
 */
#include "data/crc32.h"

#include <array>

namespace {

constexpr std::uint32_t Polynomial = 0x04C11DB7u;

constexpr std::array<std::uint32_t, 256> BuildTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t byte = 0; byte < 256; ++byte) {
    // The byte goes into the top eight bits and is shifted out one bit at a time, reduced by the
    // polynomial whenever a set bit leaves the top.
    std::uint32_t value = byte << 24;
    for (int bit = 0; bit < 8; ++bit)
      value = (value & 0x80000000u) ? (value << 1) ^ Polynomial : value << 1;
    table[byte] = value;
  }
  return table;
}

constexpr std::array<std::uint32_t, 256> Table = BuildTable();

}  // namespace

std::uint32_t Crc32(const void* data, std::size_t length) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < length; ++i)
    crc = (crc << 8) ^ Table[(crc >> 24) ^ bytes[i]];
  return ~crc;
}
