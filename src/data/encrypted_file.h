#pragma once
// The container of blotrix.cfg and blotrix.dat: the text encrypted block by block
// with chaining, the last block telling how many of its bytes are text, followed by
// the CRC of the text (4 bytes, least significant first). No header, no magic.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/atomic_file.h"
#include "data/regular_file.h"

// Files from outside are read only up to this size; anything larger is refused, and
// saving refuses a text whose container would not load again.
inline constexpr std::size_t MaxContainerSize = 8 * 1024 * 1024;
// The longest text whatever its length's remainder: its container stays within the limit.
inline constexpr std::size_t MaxContainerText = MaxContainerSize - 16;

// Encrypts count bytes and returns the ciphertext length, count - count % 8 + 8.
// When capacity is smaller than that, nothing is written.
std::size_t EncryptBuffer(const std::uint8_t* source, std::size_t count,
                          std::uint8_t* destination, std::size_t capacity,
                          std::string_view key);

// Decrypts the whole 8-byte blocks of source (trailing bytes are ignored) and returns
// their length minus 8 plus the count byte of the last block, read as signed: so the
// result may lie outside the decrypted bytes and must be checked. Returns 0 when
// count < 8; when capacity is below the whole blocks, decrypts nothing and returns
// their length.
std::ptrdiff_t DecryptBuffer(const std::uint8_t* source, std::size_t count,
                             std::uint8_t* destination, std::size_t capacity,
                             std::string_view key);

// On success replaces text with the file's plaintext; otherwise leaves it as it was.
// A file that is oversized, not a regular file, fails its check or has another key
// is damaged.
FileOutcome LoadEncryptedFile(const std::string& fileName, std::string& text, std::string_view key);

// True when the whole container was written; the old file survives any failure.
WriteOutcome SaveEncryptedFile(const std::string& fileName, std::string_view text, std::string_view key,
                               FileReaders readers = FileReaders::Owner);
