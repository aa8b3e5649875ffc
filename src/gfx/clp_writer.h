#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "gfx/bitmap.h"
#include "gfx/clp_format.h"
#include "gfx/sprite.h"

// Builds a .clp picture file: images, with or without a transparency plane, and
// sequences of frame records that show them. Without sequences the reader makes
// one frame per image.
class ClpWriter {
public:
  struct Frame {
    int image = 0;
    int x = 0, y = 0;
    std::int64_t key = clp::KeyTopLeft;
    int action = Sprite::ActionNext, p1 = 0, p2 = 0;
  };

  // Takes a copy of the pixels (and the transparency plane when there is one);
  // returns the image's index.
  int AddImage(const Bitmap& image);
  // Starts a sequence; the frames added after it belong to it.
  void NewSequence();
  // Adds a frame record to the last sequence (starting one when there is none).
  void AddFrame(const Frame& frame);

  int ImageCount() const { return static_cast<int>(images_.size()); }
  int SequenceCount() const { return static_cast<int>(sequences_.size()); }
  std::string Bytes() const;
  bool Save(const std::filesystem::path& path) const;

private:
  std::vector<std::string> images_;
  std::vector<std::vector<Frame>> sequences_;
};
