/*
 * Checks the block cipher and CRC used by the data files against fixed check values. It also
 * checks that decryption undoes encryption and which bytes of a key text take part in the key.
 */
#include "data/cipher.h"

#include <gtest/gtest.h>

#include "data/crc32.h"

namespace {

std::uint64_t EncryptWith(std::string_view key, std::uint64_t block) {
  return BlockCipher(key).Encrypt(block);
}

constexpr std::string_view ZeroKey("\0\0\0\0\0\0\0\0", 8);

// One fixed key and block must give this stored value, which is not the textbook cipher's result
// for the same input.
TEST(Cipher, MatchesCheckValueWhichStandardDesDoesNot) {
  const std::uint64_t result = EncryptWith(ZeroKey, 0);
  EXPECT_EQ(result, 0x329A716B434EC8DAull);
  EXPECT_NE(result, 0x8CA64DE9C1B123A7ull);  // the textbook cipher's answer
}

TEST(Cipher, DecryptUndoesEncrypt) {
  const BlockCipher cipher("KuPHob496");
  for (std::uint64_t block : {0ull, 1ull, 0x0123456789ABCDEFull, ~0ull, 0x8000000000000001ull}) {
    const std::uint64_t encrypted = cipher.Encrypt(block);
    EXPECT_NE(encrypted, block);
    EXPECT_EQ(cipher.Decrypt(encrypted), block);
  }
}

// Bit 0 of each key byte is dropped, but '9' is 0x39 and ':' is 0x3A, so they also differ in bit
// 1, a real key bit.
TEST(Cipher, KeyIsFirstEightBytesWithoutParityBits) {
  const std::uint64_t block = 0x0011223344556677ull;
  const std::uint64_t reference = EncryptWith("KuPHob49", block);
  EXPECT_EQ(EncryptWith("KuPHob496", block), reference);    // ninth character ignored
  EXPECT_EQ(EncryptWith("JtQInc58", block), reference);     // only lowest bits differ
  EXPECT_NE(EncryptWith("KuPHob4:", block), reference);     // a real key bit differs
  // A seven-character text contributes its terminating zero.
  EXPECT_EQ(EncryptWith("KuPHob4", block), EncryptWith(std::string_view("KuPHob4\0", 8), block));
}

// An empty input gives 0, and changing one digit changes the value.
TEST(Crc, CheckValueAndEmptyInput) {
  EXPECT_EQ(Crc32("123456789", 9), 0xFC891918u);
  EXPECT_EQ(Crc32("", 0), 0u);
  EXPECT_NE(Crc32("123456788", 9), 0xFC891918u);
}

}  // namespace
