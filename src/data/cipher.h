#pragma once
// The 64-bit block cipher of the data files: DES with its published permutations,
// S-boxes and key schedule, except that the bytes inside each 32-bit half are
// reversed after the initial permutation and again before the final one. Every
// existing file depends on that twist, so textbook DES cannot read them.

#include <array>
#include <cstdint>
#include <string_view>

class BlockCipher {
public:
  // The key is the first eight bytes of the text (missing bytes count as zero, so a
  // seven-character text contributes its terminating zero); the lowest bit of every
  // key byte is a parity bit and ignored.
  explicit BlockCipher(std::string_view keyText);

  // Blocks are held with byte 0 in the most significant position (see ReadBlock).
  std::uint64_t Encrypt(std::uint64_t block) const;
  std::uint64_t Decrypt(std::uint64_t block) const;

private:
  using Subkey = std::array<std::uint8_t, 8>;  // one six-bit chunk per S-box

  std::uint64_t Run(std::uint64_t block, bool decrypt) const;

  std::array<Subkey, 16> subkeys_{};
};

inline std::uint64_t ReadBlock(const std::uint8_t* bytes) {
  std::uint64_t block = 0;
  for (int i = 0; i < 8; ++i) block = (block << 8) | bytes[i];
  return block;
}

inline void WriteBlock(std::uint64_t block, std::uint8_t* bytes) {
  for (int i = 7; i >= 0; --i, block >>= 8) bytes[i] = static_cast<std::uint8_t>(block);
}
