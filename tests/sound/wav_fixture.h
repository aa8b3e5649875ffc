/*
 * Builds WAV file images in memory for the sound tests. WavShape holds the format fields, PutLe
 * and PutTag append little-endian integers and four-letter tags, and CanonicalWav puts the 44-byte
 * header in front of the samples. Samples makes a counting run of bytes that tells files apart.
 */
#pragma once
// WAV images built byte by byte, written to a folder of the test's own.
#include <cstdint>
#include <optional>
#include <vector>

#include "support/scratch_dir.h"

struct WavShape {
  std::uint16_t formatTag = 1;
  std::uint16_t channels = 1;
  std::uint32_t rate = 22050;
  std::uint16_t bits = 16;
};

inline void PutLe(std::vector<std::uint8_t>& bytes, std::uint32_t value, int count) {
  // Lowest byte first: 0x1234 with count 2 appends 0x34, then 0x12.
  for (int i = 0; i < count; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

inline void PutTag(std::vector<std::uint8_t>& bytes, const char* tag) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(tag[i]));
}

// A canonical 44-byte header and the samples; the header's data size says `claimedSize`
// when given, else the true size.
inline std::vector<std::uint8_t> CanonicalWav(const std::vector<std::uint8_t>& samples, WavShape shape = {},
                                              std::optional<std::uint32_t> claimedSize = std::nullopt) {
  const std::uint32_t dataSize = claimedSize.value_or(static_cast<std::uint32_t>(samples.size()));
  // Bytes per sample frame: one 16-bit channel gives 2, one 24-bit channel gives 3.
  const std::uint16_t blockAlign = static_cast<std::uint16_t>(shape.channels * shape.bits / 8);
  std::vector<std::uint8_t> bytes;
  PutTag(bytes, "RIFF");
  // The RIFF size counts the bytes after this field (4 for WAVE, 24 for the fmt chunk, 8 for the
  // data chunk's header, then the data). Unsigned arithmetic wraps, so a claimed 0xFFFFFFF0 writes
  // 20.
  PutLe(bytes, 36 + dataSize, 4);
  PutTag(bytes, "WAVE");
  PutTag(bytes, "fmt ");
  // The fmt body is 16 bytes, the plain PCM layout with no extension.
  PutLe(bytes, 16, 4);
  PutLe(bytes, shape.formatTag, 2);
  PutLe(bytes, shape.channels, 2);
  PutLe(bytes, shape.rate, 4);
  PutLe(bytes, shape.rate * blockAlign, 4);
  PutLe(bytes, blockAlign, 2);
  PutLe(bytes, shape.bits, 2);
  PutTag(bytes, "data");
  PutLe(bytes, dataSize, 4);
  bytes.insert(bytes.end(), samples.begin(), samples.end());
  return bytes;
}

inline std::vector<std::uint8_t> Samples(std::size_t count, std::uint8_t first = 1) {
  std::vector<std::uint8_t> samples(count);
  // Values wrap past 255: Samples(32, 100) gives 100 to 131, while Samples(200, 100) reaches 255
  // and goes on from 0.
  for (std::size_t i = 0; i < count; ++i) samples[i] = static_cast<std::uint8_t>(first + i);
  return samples;
}
