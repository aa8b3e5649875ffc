/*
 * Wraps a text in the encrypted container and opens it again. Saving encrypts the text in chained
 * 8-byte blocks through EncryptBuffer, appends the text's CRC and replaces the file atomically.
 * Loading reads the bounded file, decrypts it with DecryptBuffer, checks the count byte of the
 * last block, trims the text and compares the CRC. A wrong key or damaged bytes show up as a bad
 * count byte or a CRC that does not match.
 */
#include "data/encrypted_file.h"

#include <cerrno>
#include <optional>
#include <random>

#include "data/cipher.h"
#include "data/crc32.h"

namespace {

constexpr std::size_t TrailerSize = 4;

// Padding bytes are never read back; they only keep equal texts from giving equal
// last blocks.
std::uint8_t RandomByte() {
  // One generator per thread, seeded once, so threads never share its state.
  thread_local std::mt19937 generator{std::random_device{}()};
  return static_cast<std::uint8_t>(generator());
}

// There is always one block more than the whole blocks of text, so the count byte has room: 13
// bytes give 13 - 5 + 8 = 16, and 16 bytes give 24.
std::size_t CiphertextLength(std::size_t count) { return count - count % 8 + 8; }

const std::uint8_t* Bytes(std::string_view text) {
  return reinterpret_cast<const std::uint8_t*>(text.data());
}

std::uint32_t ReadTrailer(const std::uint8_t* bytes) {
  // The last byte is widened before its shift, so that a set top bit is not shifted into the sign
  // of an int.
  return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | std::uint32_t{bytes[3]} << 24;
}

void WriteTrailer(std::uint32_t value, std::uint8_t* bytes) {
  for (std::size_t i = 0; i < TrailerSize; ++i, value >>= 8) bytes[i] = value & 0xFF;
}

// The plaintext of a container, or nothing when it is damaged or has another key.
std::optional<std::string> OpenContainer(std::string_view container, std::string_view key) {
  if (container.size() < TrailerSize) return std::nullopt;
  const std::size_t cipherLength = container.size() - TrailerSize;
  std::string plain;
  if (cipherLength >= 8) {
    // A container without a whole block holds the empty text.
    plain.resize(cipherLength - cipherLength % 8);
    auto* out = reinterpret_cast<std::uint8_t*>(plain.data());
    const std::ptrdiff_t length =
        DecryptBuffer(Bytes(container), cipherLength, out, plain.size(), key);
    // The count byte must lie in 0..7 before length is trusted; any other value would put the
    // text's end outside the decrypted blocks.
    const auto countByte = static_cast<std::int8_t>(out[plain.size() - 1]);
    if (countByte < 0 || countByte > 7) return std::nullopt;
    plain.resize(static_cast<std::size_t>(length));
  }
  if (ReadTrailer(Bytes(container) + cipherLength) != Crc32(plain.data(), plain.size()))
    return std::nullopt;
  return plain;
}

}  // namespace

std::size_t EncryptBuffer(const std::uint8_t* source, std::size_t count,
                          std::uint8_t* destination, std::size_t capacity,
                          std::string_view key) {
  const std::size_t length = CiphertextLength(count);
  if (capacity < length) return length;
  const BlockCipher cipher(key);
  // Chaining starts from zero, and each text block is XORed with the previous ciphertext block
  // before it is encrypted.
  std::uint64_t chain = 0;
  const std::size_t whole = count - count % 8;
  for (std::size_t offset = 0; offset < whole; offset += 8) {
    chain = cipher.Encrypt(ReadBlock(source + offset) ^ chain);
    WriteBlock(chain, destination + offset);
  }
  std::uint8_t last[8];
  // Example: 13 bytes give whole = 8, so the last block holds text bytes 8 to 12, then two random
  // bytes, then the count 5 in its eighth byte. With a count that is a multiple of 8, the last
  // block holds only padding and a count of 0.
  for (std::size_t i = 0; i < 7; ++i) last[i] = i < count % 8 ? source[whole + i] : RandomByte();
  last[7] = static_cast<std::uint8_t>(count % 8);
  WriteBlock(cipher.Encrypt(ReadBlock(last) ^ chain), destination + whole);
  return length;
}

std::ptrdiff_t DecryptBuffer(const std::uint8_t* source, std::size_t count,
                             std::uint8_t* destination, std::size_t capacity,
                             std::string_view key) {
  if (count < 8) return 0;
  const std::size_t whole = count - count % 8;
  if (capacity < whole) return static_cast<std::ptrdiff_t>(whole);
  const BlockCipher cipher(key);
  std::uint64_t chain = 0;
  for (std::size_t offset = 0; offset < whole; offset += 8) {
    const std::uint64_t block = ReadBlock(source + offset);
    WriteBlock(cipher.Decrypt(block) ^ chain, destination + offset);
    // The chain follows the ciphertext block, not the decrypted one, to mirror the encryption.
    chain = block;
  }
  const auto countByte = static_cast<std::int8_t>(destination[whole - 1]);
  return static_cast<std::ptrdiff_t>(whole) - 8 + countByte;
}

FileOutcome LoadEncryptedFile(const std::string& fileName, std::string& text, std::string_view key) {
  const FileContents container = ReadRegularFile(fileName, MaxContainerSize);
  if (!container.outcome) return container.outcome;
  std::optional<std::string> plain = OpenContainer(container.bytes, key);
  if (!plain) return {FileState::Damaged};
  text = std::move(*plain);
  return {FileState::Read};
}

WriteOutcome SaveEncryptedFile(const std::string& fileName, std::string_view text, std::string_view key,
                               FileReaders readers) {
  const std::size_t cipherLength = CiphertextLength(text.size());
  // This is checked before allocating, so a text whose container the loader would refuse is never
  // written.
  if (cipherLength + TrailerSize > MaxContainerSize) return {EFBIG};
  std::string container(cipherLength + TrailerSize, '\0');
  auto* out = reinterpret_cast<std::uint8_t*>(container.data());
  EncryptBuffer(Bytes(text), text.size(), out, cipherLength, key);
  WriteTrailer(Crc32(text.data(), text.size()), out + cipherLength);
  return ReplaceFileAtomically(fileName, container, readers);
}
