#pragma once
// Layout of the .clp picture file, shared by its reader and its writer. All integers
// are 32-bit signed little-endian; images are stored top row first, blue-green-red.
#include <cstdint>

namespace clp {

inline constexpr char Signature[] = "tivarune clp";  // the first 12 bytes, no terminator
inline constexpr int SignatureSize = 12;
inline constexpr int ReservedSize = 8;
inline constexpr int HeaderSize = SignatureSize + 4 + 4 + ReservedSize;
inline constexpr int ImageHeaderSize = 12;
inline constexpr int FrameRecordInts = 7;
inline constexpr int FrameRecordSize = FrameRecordInts * 4;

inline constexpr int MaxImages = 1000;
// The game's pictures have a dozen sequences and a few dozen frames in each at most.
// More is damage or an attack: every copy of the sprite carries all of its frames, so
// the frames of all sequences together are limited.
inline constexpr int MaxSequences = 1000;
inline constexpr int MaxFrames = 10000;
// Far beyond any picture of the game; a bigger side is damage, not art.
inline constexpr int MaxSide = 4096;
// A frame record's offset from its sprite's position lies within the largest side.
inline constexpr bool IsOffset(std::int32_t offset) { return offset >= -MaxSide && offset <= MaxSide; }

// Image types: a transparency plane follows the pixels for types 4 to 6.
inline constexpr int TypeOpaque = 0;
inline constexpr int TypeTransparent = 4;
inline constexpr bool HasTransparency(std::int32_t type) { return type >= 4 && type <= 6; }

// A frame record's colour key that stands for "the image's top-left pixel".
inline constexpr std::int64_t KeyTopLeft = -1;

}  // namespace clp
