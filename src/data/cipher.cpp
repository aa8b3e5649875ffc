/*
 * Implements BlockCipher: the constructor expands the key text into sixteen subkeys of eight
 * six-bit chunks, and Run carries a block through an input table lookup, sixteen Feistel rounds
 * and an output lookup. The outer permutations with the half-byte twist, and the S-boxes with the
 * round permutation, are folded at compile time into lookup tables, so each round costs eight
 * table reads. Encrypt and Decrypt share Run and differ only in the order the subkeys are taken.
 */
#include "data/cipher.h"

#include <bit>
#include <cstddef>

namespace {

// Permutation tables list, for each output bit, the input bit it comes from;
// bits are numbered from 1 at the most significant end.
constexpr std::array<std::uint8_t, 64> InitialPermutation = {
    58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
    62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
    57, 49, 41, 33, 25, 17, 9,  1, 59, 51, 43, 35, 27, 19, 11, 3,
    61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7};

// Applied to each 32-bit S-box result; it is folded into the Sp tables and never called at run
// time.
constexpr std::array<std::uint8_t, 32> RoundPermutation = {
    16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
    2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25};

// Its 56 entries turn the 64-bit key into the 56 bits split into the 28-bit halves C and D.
constexpr std::array<std::uint8_t, 56> KeyPermutation1 = {
    57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18,
    10, 2,  59, 51, 43, 35, 27, 19, 11, 3,  60, 52, 44, 36,
    63, 55, 47, 39, 31, 23, 15, 7,  62, 54, 46, 38, 30, 22,
    14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};

// Picks 48 of the 56 bits of C followed by D, which become the round's eight six-bit chunks.
constexpr std::array<std::uint8_t, 48> KeyPermutation2 = {
    14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,
    26, 8,  16, 7,  27, 20, 13, 2,  41, 52, 31, 37, 47, 55, 30, 40,
    51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};

// How far C and D rotate left before each of the sixteen rounds, in round order.
constexpr std::array<std::uint8_t, 16> KeyShifts = {1, 1, 2, 2, 2, 2, 2, 2,
                                                    1, 2, 2, 2, 2, 2, 2, 1};

// Eight S-boxes of four rows by sixteen columns.
constexpr std::uint8_t SBoxes[8][4][16] = {
    {{14, 4, 13, 1, 2, 15, 11, 8, 3, 10, 6, 12, 5, 9, 0, 7},
     {0, 15, 7, 4, 14, 2, 13, 1, 10, 6, 12, 11, 9, 5, 3, 8},
     {4, 1, 14, 8, 13, 6, 2, 11, 15, 12, 9, 7, 3, 10, 5, 0},
     {15, 12, 8, 2, 4, 9, 1, 7, 5, 11, 3, 14, 10, 0, 6, 13}},
    {{15, 1, 8, 14, 6, 11, 3, 4, 9, 7, 2, 13, 12, 0, 5, 10},
     {3, 13, 4, 7, 15, 2, 8, 14, 12, 0, 1, 10, 6, 9, 11, 5},
     {0, 14, 7, 11, 10, 4, 13, 1, 5, 8, 12, 6, 9, 3, 2, 15},
     {13, 8, 10, 1, 3, 15, 4, 2, 11, 6, 7, 12, 0, 5, 14, 9}},
    {{10, 0, 9, 14, 6, 3, 15, 5, 1, 13, 12, 7, 11, 4, 2, 8},
     {13, 7, 0, 9, 3, 4, 6, 10, 2, 8, 5, 14, 12, 11, 15, 1},
     {13, 6, 4, 9, 8, 15, 3, 0, 11, 1, 2, 12, 5, 10, 14, 7},
     {1, 10, 13, 0, 6, 9, 8, 7, 4, 15, 14, 3, 11, 5, 2, 12}},
    {{7, 13, 14, 3, 0, 6, 9, 10, 1, 2, 8, 5, 11, 12, 4, 15},
     {13, 8, 11, 5, 6, 15, 0, 3, 4, 7, 2, 12, 1, 10, 14, 9},
     {10, 6, 9, 0, 12, 11, 7, 13, 15, 1, 3, 14, 5, 2, 8, 4},
     {3, 15, 0, 6, 10, 1, 13, 8, 9, 4, 5, 11, 12, 7, 2, 14}},
    {{2, 12, 4, 1, 7, 10, 11, 6, 8, 5, 3, 15, 13, 0, 14, 9},
     {14, 11, 2, 12, 4, 7, 13, 1, 5, 0, 15, 10, 3, 9, 8, 6},
     {4, 2, 1, 11, 10, 13, 7, 8, 15, 9, 12, 5, 6, 3, 0, 14},
     {11, 8, 12, 7, 1, 14, 2, 13, 6, 15, 0, 9, 10, 4, 5, 3}},
    {{12, 1, 10, 15, 9, 2, 6, 8, 0, 13, 3, 4, 14, 7, 5, 11},
     {10, 15, 4, 2, 7, 12, 9, 5, 6, 1, 13, 14, 0, 11, 3, 8},
     {9, 14, 15, 5, 2, 8, 12, 3, 7, 0, 4, 10, 1, 13, 11, 6},
     {4, 3, 2, 12, 9, 5, 15, 10, 11, 14, 1, 7, 6, 0, 8, 13}},
    {{4, 11, 2, 14, 15, 0, 8, 13, 3, 12, 9, 7, 5, 10, 6, 1},
     {13, 0, 11, 7, 4, 9, 1, 10, 14, 3, 5, 12, 2, 15, 8, 6},
     {1, 4, 11, 13, 12, 3, 7, 14, 10, 15, 6, 8, 0, 5, 9, 2},
     {6, 11, 13, 8, 1, 4, 10, 7, 9, 5, 0, 15, 14, 2, 3, 12}},
    {{13, 2, 8, 4, 6, 15, 11, 1, 10, 9, 3, 14, 5, 0, 12, 7},
     {1, 15, 13, 8, 10, 3, 7, 4, 12, 5, 6, 11, 0, 14, 9, 2},
     {7, 11, 4, 1, 9, 12, 14, 2, 0, 6, 10, 13, 15, 3, 5, 8},
     {2, 1, 14, 7, 4, 10, 8, 13, 15, 12, 9, 0, 3, 5, 6, 11}}};

// Output has N bits, first entry most significant; an entry from reads input bit inputBits - from
// counted from the bottom, so with 64 input bits, entry 58 takes bit 6.
template <std::size_t N>
constexpr std::uint64_t Permute(std::uint64_t input, int inputBits,
                                const std::array<std::uint8_t, N>& table) {
  std::uint64_t output = 0;
  for (std::uint8_t from : table) output = (output << 1) | ((input >> (inputBits - from)) & 1);
  return output;
}

// Needs each of 1 to 64 exactly once in table: output i + 1 came from input table[i], so the
// inverse sends it back.
constexpr std::array<std::uint8_t, 64> Inverse(const std::array<std::uint8_t, 64>& table) {
  std::array<std::uint8_t, 64> inverse{};
  for (std::size_t i = 0; i < 64; ++i) inverse[table[i] - 1] = static_cast<std::uint8_t>(i + 1);
  return inverse;
}

constexpr std::array<std::uint8_t, 64> FinalPermutation = Inverse(InitialPermutation);

// The twist of this cipher: the bytes inside each 32-bit half change places.
constexpr std::uint64_t ReverseHalves(std::uint64_t block) {
  // Each half's byte order is reversed: 0x0102030405060708 becomes 0x0403020108070605, and
  // applying it twice restores the block.
  std::uint64_t result = 0;
  for (int half = 0; half < 2; ++half)
    for (int byte = 0; byte < 4; ++byte)
      result |= ((block >> (32 * half + 8 * byte)) & 0xFF) << (32 * half + 24 - 8 * byte);
  return result;
}

// A bit permutation is the OR of what each input byte contributes, so both outer
// permutations, twist included, become eight lookups of 256-entry tables.
using ByteTables = std::array<std::array<std::uint64_t, 256>, 8>;

// Each entry is what one byte value at one byte position contributes after the initial permutation
// and then the twist; every output bit depends on a single input bit, so ORing the eight entries
// gives the whole result.
constexpr ByteTables BuildInputTables() {
  ByteTables tables{};
  for (int byte = 0; byte < 8; ++byte)
    for (std::uint64_t value = 0; value < 256; ++value)
      tables[byte][value] =
          ReverseHalves(Permute(value << (56 - 8 * byte), 64, InitialPermutation));
  return tables;
}

// The twist comes first and the final permutation second, the reverse of the input tables' order,
// so the output tables undo the input tables.
constexpr ByteTables BuildOutputTables() {
  ByteTables tables{};
  for (int byte = 0; byte < 8; ++byte)
    for (std::uint64_t value = 0; value < 256; ++value)
      tables[byte][value] =
          Permute(ReverseHalves(value << (56 - 8 * byte)), 64, FinalPermutation);
  return tables;
}

// Each S-box output already moved to its place by the round permutation.
using SpTables = std::array<std::array<std::uint32_t, 64>, 8>;

constexpr SpTables BuildSpTables() {
  SpTables tables{};
  for (int box = 0; box < 8; ++box)
    for (int input = 0; input < 64; ++input) {
      // The row comes from the outer bits of the six, the column from the middle four: input 33
      // (binary 100001) gives row 3, column 0.
      const int row = ((input >> 4) & 2) | (input & 1);
      const int column = (input >> 1) & 15;
      // Box 0's nibble sits in the top four bits of the 32-bit word, box 7's in the bottom four,
      // before the round permutation moves each bit.
      const std::uint64_t nibble = std::uint64_t{SBoxes[box][row][column]} << (28 - 4 * box);
      tables[box][input] = static_cast<std::uint32_t>(Permute(nibble, 32, RoundPermutation));
    }
  return tables;
}

// Built at compile time, so the cipher needs no setup before the first block.
constexpr ByteTables InputTables = BuildInputTables();
constexpr ByteTables OutputTables = BuildOutputTables();
constexpr SpTables Sp = BuildSpTables();

// Byte 0 is the most significant byte of block, matching the positions the tables were built for.
std::uint64_t ApplyByteTables(const ByteTables& tables, std::uint64_t block) {
  std::uint64_t result = 0;
  for (int byte = 0; byte < 8; ++byte) result |= tables[byte][(block >> (56 - 8 * byte)) & 0xFF];
  return result;
}

// The expansion feeds S-box i with the six half-block bits 4i to 4i+5 (bit 0 being
// bit 32), which a rotation brings to the top of the word.
std::uint32_t Feistel(std::uint32_t half, const std::array<std::uint8_t, 8>& subkey) {
  std::uint32_t result = 0;
  for (int box = 0; box < 8; ++box) {
    // Box 0 rotates right by one, so the lowest bit leads followed by bits 31 to 27; box 7 rotates
    // right by five, giving bits 4 to 0 then bit 31; the shift keeps the top six.
    const std::uint32_t six = std::rotl(half, (4 * box + 31) % 32) >> 26;
    // The six bits mixed with this box's subkey chunk index a table that already holds the
    // permuted S-box output.
    result |= Sp[box][six ^ subkey[box]];
  }
  return result;
}

std::uint32_t Rotate28(std::uint32_t value, int shift) {
  // Rotates within 28 bits; value must be below 2^28 and shift between 1 and 27, and the mask
  // drops the bits pushed past bit 27.
  return ((value << shift) | (value >> (28 - shift))) & 0x0FFFFFFF;
}

}  // namespace

BlockCipher::BlockCipher(std::string_view keyText) {
  // Zero-filled, so a key text shorter than eight bytes is padded with zero bytes.
  std::uint8_t keyBytes[8] = {};
  for (std::size_t i = 0; i < 8 && i < keyText.size(); ++i)
    keyBytes[i] = static_cast<std::uint8_t>(keyText[i]);
  const std::uint64_t halves = Permute(ReadBlock(keyBytes), 64, KeyPermutation1);
  // The permuted key has 56 bits: the upper 28 are C, the lower 28 are D.
  auto c = static_cast<std::uint32_t>(halves >> 28);
  auto d = static_cast<std::uint32_t>(halves & 0x0FFFFFFF);
  for (std::size_t round = 0; round < 16; ++round) {
    c = Rotate28(c, KeyShifts[round]);
    d = Rotate28(d, KeyShifts[round]);
    const std::uint64_t subkey =
        Permute((std::uint64_t{c} << 28) | d, 56, KeyPermutation2);
    // Chunk 0 is the top six of the 48 subkey bits (47 to 42), matching box 0 in Feistel.
    for (int box = 0; box < 8; ++box)
      subkeys_[round][box] = static_cast<std::uint8_t>((subkey >> (42 - 6 * box)) & 63);
  }
}

std::uint64_t BlockCipher::Encrypt(std::uint64_t block) const { return Run(block, false); }

std::uint64_t BlockCipher::Decrypt(std::uint64_t block) const { return Run(block, true); }

std::uint64_t BlockCipher::Run(std::uint64_t block, bool decrypt) const {
  const std::uint64_t permuted = ApplyByteTables(InputTables, block);
  auto left = static_cast<std::uint32_t>(permuted >> 32);
  auto right = static_cast<std::uint32_t>(permuted);
  for (std::size_t round = 0; round < 16; ++round) {
    // Decryption runs the same rounds with the subkeys in reverse order, which undoes encryption.
    const Subkey& subkey = subkeys_[decrypt ? 15 - round : round];
    const std::uint32_t next = left ^ Feistel(right, subkey);
    left = right;
    right = next;
  }
  // The last round does not swap: the pre-output is R16 followed by L16.
  return ApplyByteTables(OutputTables, (std::uint64_t{right} << 32) | left);
}
