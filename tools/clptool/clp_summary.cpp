/*
 * ReadClpSummary loads the whole file into one ByteCursor, checks the signature and reads the two
 * counts from the header, then passes the same cursor to ReadImages and then to ReadSequences, in
 * the order the data lies in the file. Each reader appends to the summary as it goes and stops at
 * the first short or out-of-range field, returning false through Fail with a reason and leaving
 * the part already read in the summary. DescribeAction turns one frame record into words for a
 * listing.
 */
#include "clp_summary.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "gfx/clp_format.h"
#include "gfx/sprite.h"

namespace {

// Returns false so a caller can record the reason and fail in one statement.
bool Fail(std::string& error, std::string reason) {
  error = std::move(reason);
  return false;
}

// Walks the bytes of a file, failing instead of reading past the end.
class ByteCursor {
public:
  explicit ByteCursor(std::string bytes) : bytes_(std::move(bytes)) {}
  bool Skip(std::int64_t count) {
    // The comparison is done in 64 bits against the bytes left, so a negative or oversized count
    // fails and leaves the position where it was.
    if (count < 0 || count > static_cast<std::int64_t>(bytes_.size() - at_)) return false;
    at_ += static_cast<size_t>(count);
    return true;
  }
  bool Int(std::int32_t& value) {
    if (bytes_.size() - at_ < 4) return false;
    std::uint32_t v = 0;
    // Little-endian: the byte at the current position is the lowest, so bytes 01 00 00 00 give 1
    // and FF FF FF FF give -1 after the cast.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(bytes_[at_ + i]);
    value = static_cast<std::int32_t>(v);
    at_ += 4;
    return true;
  }
  // substr stops at the end, so asking for more than is left returns the shorter text, and the
  // failed Skip leaves the position unchanged.
  std::string Text(size_t count) {
    std::string text = bytes_.substr(at_, count);
    Skip(static_cast<std::int64_t>(count));
    return text;
  }
  size_t Left() const { return bytes_.size() - at_; }

private:
  std::string bytes_;
  size_t at_ = 0;
};

bool ReadImages(ByteCursor& in, int count, ClpSummary& summary, std::string& error) {
  for (int i = 0; i < count; ++i) {
    std::int32_t w, h, type;
    if (!in.Int(w) || !in.Int(h) || !in.Int(type)) return Fail(error, "image header cut short");
    if (w < 1 || h < 1 || w > clp::MaxSide || h > clp::MaxSide) return Fail(error, "image size out of range");
    // Widened to 64 bits before multiplying, so the product cannot overflow an int.
    const std::int64_t pixels = std::int64_t{w} * h;
    // Three bytes per pixel, plus one more per pixel for a transparency plane; a 10 x 4 image with
    // transparency skips 120 + 40 = 160 bytes. Only the size and type are kept.
    if (!in.Skip(pixels * 3 + (clp::HasTransparency(type) ? pixels : 0))) return Fail(error, "image cut short");
    summary.images.push_back({w, h, type});
  }
  return true;
}

bool ReadSequences(ByteCursor& in, int count, ClpSummary& summary, std::string& error) {
  // Each sequence needs at least its 4-byte frame count, so 1000 sequences need 4000 bytes left;
  // larger counts are refused before any record is stored.
  if (static_cast<std::int64_t>(count) * 4 > static_cast<std::int64_t>(in.Left())) {
    return Fail(error, "more sequences than the file holds");
  }
  for (int s = 0; s < count; ++s) {
    std::int32_t frames;
    if (!in.Int(frames) || frames < 0 ||
        static_cast<std::int64_t>(frames) * clp::FrameRecordSize > static_cast<std::int64_t>(in.Left())) {
      return Fail(error, "sequence " + std::to_string(s) + " cut short");
    }
    auto& records = summary.sequences.emplace_back();
    for (int f = 0; f < frames; ++f) {
      std::int32_t v[clp::FrameRecordInts] = {};
      // The reads are unchecked; a field that cannot be read keeps the zero it started with.
      for (auto& field : v) in.Int(field);
      // The key is the fourth int, sign-extended into 64 bits, so a negative key stays negative.
      records.push_back({v[0], v[1], v[2], v[3], v[4], v[5], v[6]});
    }
  }
  return true;
}

}  // namespace

bool ReadClpSummary(const std::string& path, ClpSummary& summary, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return Fail(error, "can't open " + path);
  ByteCursor in(std::string(std::istreambuf_iterator<char>(file), {}));
  // With a full header present, the signature, count and reserved reads below can go unchecked.
  if (in.Left() < static_cast<size_t>(clp::HeaderSize)) return Fail(error, "shorter than a header");
  if (in.Text(clp::SignatureSize) != std::string(clp::Signature, clp::SignatureSize)) {
    return Fail(error, "not a .clp file (wrong signature)");
  }
  std::int32_t images = 0, sequences = 0;
  in.Int(images);
  in.Int(sequences);
  in.Skip(clp::ReservedSize);
  if (images < 0 || images > clp::MaxImages) return Fail(error, "image count out of range");
  // No upper bound here; ReadSequences checks the count against the bytes left.
  if (sequences < 0) return Fail(error, "negative sequence count");
  return ReadImages(in, images, summary, error) && ReadSequences(in, sequences, summary, error);
}

std::string DescribeAction(const ClpSummary::Record& r) {
  // A jump keeps its sequence with p2 -1; a jump-and-stop with p2 1000.
  const int keep = r.action == Sprite::ActionJump ? -1 : 1000;
  // The target drops the " of" part when p2 holds the keep value: a jump with p1 3 and p2 -1 gives
  // "jump to 3", with p2 2 it gives "jump to 3 of 2"; a jump-and-stop with p1 0 and p2 1000 gives
  // "jump to 0 and stop".
  const std::string target =
      " to " + std::to_string(r.p1) + (r.p2 == keep ? std::string() : " of " + std::to_string(r.p2));
  switch (r.action) {
    case Sprite::ActionNext: return "next";
    case Sprite::ActionStop: return "stop";
    case Sprite::ActionDie: return "die";
    case Sprite::ActionJump: return "jump" + target;
    case Sprite::ActionJumpStop: return "jump" + target + " and stop";
    case Sprite::ActionEvent: return "event " + std::to_string(r.p1) + "," + std::to_string(r.p2);
    default: return "action " + std::to_string(r.action) + " (does nothing)";
  }
}
