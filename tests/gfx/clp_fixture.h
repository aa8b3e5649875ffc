#pragma once
// Writes .clp files into a fresh directory per test, removed afterwards.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "gfx/bitmap.h"
#include "gfx/clp_writer.h"

class ClpFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::temp_directory_path() /
          (std::string("blotrix-clp-") + info->test_suite_name() + "-" + info->name() + "-" +
           std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Writes the bytes to a file of the test directory and returns its path.
  std::string WriteFile(const std::string& name, const std::string& bytes) const {
    const std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  std::string WriteFile(const std::string& name, const ClpWriter& writer) const {
    return WriteFile(name, writer.Bytes());
  }

  // An image of one colour with a different top-left pixel when corner is given.
  static OBitmap Solid(int width, int height, std::uint32_t color, std::int64_t corner = -1) {
    OBitmap image;
    image.Allocate(width, height, color);
    if (corner >= 0) image.SetPixel(0, 0, static_cast<std::uint32_t>(corner));
    return image;
  }

  std::filesystem::path dir;
};
