#pragma once
// Writes .clp files into a folder of the test's own.
#include <gtest/gtest.h>

#include <string>

#include "gfx/bitmap.h"
#include "gfx/clp_writer.h"
#include "support/scratch_dir.h"

class ClpFileTest : public ::testing::Test {
protected:
  // Writes the bytes to a file of the test's folder and returns its path.
  std::string WriteFile(const std::string& name, const std::string& bytes) const { return dir.Write(name, bytes); }
  std::string WriteFile(const std::string& name, const ClpWriter& writer) const {
    return dir.Write(name, writer.Bytes());
  }

  // An image of one colour with a different top-left pixel when corner is given.
  static Bitmap Solid(int width, int height, std::uint32_t color, std::int64_t corner = -1) {
    Bitmap image;
    image.Allocate(width, height, color);
    if (corner >= 0) image.SetPixel(0, 0, static_cast<std::uint32_t>(corner));
    return image;
  }

  ScratchDir dir;
};
