/*
 * Keeps each image as its encoded bytes and each sequence as frame records. Asking for the bytes
 * or a file writes the header, then the images, then the sequences.
 */
#include "gfx/clp_writer.h"

#include <fstream>

namespace {

// Writes the low 32 bits little-endian, so a key of -1 comes out as four 0xFF bytes.
void PutInt(std::string& out, std::int64_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

}  // namespace

int ClpWriter::AddImage(const Bitmap& image) {
  std::string bytes;
  const int width = image.Width(), height = image.Height();
  const bool transparent = image.HasTransparency();
  PutInt(bytes, width);
  PutInt(bytes, height);
  PutInt(bytes, transparent ? clp::TypeTransparent : clp::TypeOpaque);
  for (int row = 0; row < height; ++row) {
    // Row(0) is the top image row, so rows go out top first as the format needs; each row's
    // padding to 4 bytes is left out.
    bytes.append(reinterpret_cast<const char*>(image.Row(row)), static_cast<size_t>(width) * 3);
  }
  if (transparent) {
    for (int row = 0; row < height; ++row) {
      bytes.append(reinterpret_cast<const char*>(image.AlphaRow(row)), static_cast<size_t>(width));
    }
  }
  images_.push_back(std::move(bytes));
  return ImageCount() - 1;
}

void ClpWriter::NewSequence() { sequences_.emplace_back(); }

void ClpWriter::AddFrame(const Frame& frame) {
  if (sequences_.empty()) NewSequence();
  sequences_.back().push_back(frame);
}

std::string ClpWriter::Bytes() const {
  std::string out(clp::Signature, clp::SignatureSize);
  PutInt(out, ImageCount());
  PutInt(out, SequenceCount());
  out.append(clp::ReservedSize, '\0');
  for (const std::string& image : images_) out += image;
  for (const auto& sequence : sequences_) {
    PutInt(out, static_cast<std::int64_t>(sequence.size()));
    for (const Frame& f : sequence) {
      // The fields go out as x, y, image, key, action, p1, p2, which is not the order they are
      // declared in Frame.
      for (std::int64_t field : {std::int64_t{f.x}, std::int64_t{f.y}, std::int64_t{f.image}, f.key,
                                 std::int64_t{f.action}, std::int64_t{f.p1}, std::int64_t{f.p2}}) {
        PutInt(out, field);
      }
    }
  }
  return out;
}

bool ClpWriter::Save(const std::filesystem::path& path) const {
  const std::string bytes = Bytes();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The result is the stream state after flushing, so it is also false when the file could not be
  // opened.
  return static_cast<bool>(out.flush());
}
