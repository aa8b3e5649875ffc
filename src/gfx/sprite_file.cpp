#include <cstdint>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <vector>

#include "data/regular_file.h"
#include "gfx/clp_format.h"
#include "gfx/sprite.h"

namespace {

// Reads little-endian pieces of a .clp file and keeps count of the bytes still
// unread, so that no size taken from the file is trusted beyond what the file holds.
class ClpReader {
public:
  explicit ClpReader(const std::string& path) : file_(ReadRegularFile(path, MaxFileSize)) {
    if (file_.outcome) remaining_ = static_cast<std::int64_t>(file_.bytes.size());
  }

  bool Open() const { return static_cast<bool>(file_.outcome); }
  bool Holds(std::int64_t bytes) const { return bytes >= 0 && bytes <= remaining_; }

  bool Read(void* buffer, std::int64_t bytes) {
    if (!Holds(bytes)) return false;
    std::memcpy(buffer, file_.bytes.data() + position_, static_cast<std::size_t>(bytes));
    position_ += static_cast<std::size_t>(bytes);
    remaining_ -= bytes;
    return true;
  }

  bool ReadInt(std::int32_t& value) {
    std::uint8_t b[4];
    if (!Read(b, 4)) return false;
    value = static_cast<std::int32_t>(b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24));
    return true;
  }

private:
  // Far above the largest picture of the game.
  static constexpr std::size_t MaxFileSize = 64 * 1024 * 1024;

  FileContents file_;
  std::size_t position_ = 0;
  std::int64_t remaining_ = -1;
};

// One image of the file. The first frame record that uses it takes the bitmap itself;
// later records share the pixels of that first frame, which the sprite then owns.
struct ImageSlot {
  std::unique_ptr<Bitmap> unclaimed;
  Bitmap* claimed = nullptr;

  std::unique_ptr<Bitmap> TakeFrame() {
    if (claimed) return std::make_unique<Bitmap>(*claimed);
    claimed = unclaimed.get();
    return std::move(unclaimed);
  }
};

bool ReadImage(ClpReader& reader, ImageSlot& slot) {
  std::int32_t width, height, type;
  if (!reader.ReadInt(width) || !reader.ReadInt(height) || !reader.ReadInt(type)) return false;
  if (width < 1 || height < 1 || width > clp::MaxSide || height > clp::MaxSide) return false;
  const std::int64_t pixels = std::int64_t{width} * height;
  const bool transparent = clp::HasTransparency(type);
  if (!reader.Holds(pixels * 3 + (transparent ? pixels : 0))) return false;

  auto bitmap = std::make_unique<Bitmap>();
  if (!bitmap->Allocate(width, height)) return false;
  for (int row = 0; row < height; ++row) {
    if (!reader.Read(bitmap->Row(row), std::int64_t{width} * 3)) return false;
  }
  if (transparent) {
    bitmap->CreateTransparency();
    for (int row = 0; row < height; ++row) {
      if (!reader.Read(bitmap->AlphaRow(row), width)) return false;
    }
  }
  slot.unclaimed = std::move(bitmap);
  return true;
}

// framesLeft: how many more frames the picture may hold.
bool ReadSequence(ClpReader& reader, Sprite& target, std::vector<ImageSlot>& images, int& framesLeft) {
  std::int32_t frameCount;
  if (!reader.ReadInt(frameCount)) return false;
  if (frameCount < 0 || frameCount > framesLeft) return false;
  framesLeft -= frameCount;
  if (!reader.Holds(std::int64_t{frameCount} * clp::FrameRecordSize)) return false;
  for (int i = 0; i < frameCount; ++i) {
    std::int32_t record[clp::FrameRecordInts];
    for (std::int32_t& field : record) {
      if (!reader.ReadInt(field)) return false;
    }
    const int index = record[2];
    if (index < 0 || index >= static_cast<int>(images.size())) return false;
    // An offset beyond the largest side is damage, and would carry drawing
    // positions outside the range of int.
    if (!clp::IsOffset(record[0]) || !clp::IsOffset(record[1])) return false;
    std::unique_ptr<Bitmap> frame = images[index].TakeFrame();
    frame->xOffset = record[0];
    frame->yOffset = record[1];
    const std::int64_t key = record[3];
    frame->SetColorKey(key > 0xFFFFFF ? clp::KeyTopLeft : key);
    target.AddFrame(std::move(frame));
    target.SetFrameAction(record[4], record[5], record[6], target.frameCount - 1);
  }
  return true;
}

}  // namespace

bool Sprite::Load(const std::string& path) {
  ClearImages();
  ResetState();
  ClpReader reader(path);
  if (!reader.Open()) return false;

  char signature[clp::SignatureSize];
  std::int32_t imageCount, sequenceCount;
  char reserved[clp::ReservedSize];
  if (!reader.Read(signature, sizeof signature) || !reader.ReadInt(imageCount) || !reader.ReadInt(sequenceCount) ||
      !reader.Read(reserved, sizeof reserved)) {
    return false;
  }
  if (std::memcmp(signature, clp::Signature, clp::SignatureSize) != 0) return false;
  // Negative counts only come from damage; the limits keep a header from promising
  // more than any picture of ours needs.
  if (imageCount < 0 || imageCount > clp::MaxImages || sequenceCount < 0 || sequenceCount > clp::MaxSequences) {
    return false;
  }

  std::vector<ImageSlot> images(imageCount);
  for (ImageSlot& slot : images) {
    if (!ReadImage(reader, slot)) return false;
  }

  if (sequenceCount == 0) {
    for (ImageSlot& slot : images) {
      slot.unclaimed->SetColorKey(clp::KeyTopLeft);
      AddFrame(std::move(slot.unclaimed));
    }
    return true;
  }
  // Every sequence needs at least its frame count.
  if (!reader.Holds(std::int64_t{sequenceCount} * 4)) return false;
  int framesLeft = clp::MaxFrames;
  for (int s = 0; s < sequenceCount; ++s) {
    Sprite& target = sequenceCount == 1 ? *this : *NewSequence();
    if (!ReadSequence(reader, target, images, framesLeft)) return false;
  }
  return true;
}

const char* PictureFault(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? "is damaged" : "not found";
}
