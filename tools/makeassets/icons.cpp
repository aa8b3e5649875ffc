// The game's icon for desktop menus and launchers: a blue blot at rest, as the window
// carries it, drawn afresh at every size so that the small ones stay crisp.
#include <png.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "makeassets.h"
#include "picture_look.h"

namespace {

constexpr int Blue = 1;
constexpr int Sizes[] = {16, 32, 48, 64, 128, 256};

std::vector<std::uint32_t> DrawIcon(int size) {
  kit::Canvas canvas(size, size);
  look::Splat splat{size / 2.0, size / 2.0, size * 0.34, 102};
  splat.limit = size / 2.0 - 0.7;
  // At menu sizes the droplets are specks: a rounder blot reads better.
  if (size < 32) {
    splat.wobble = 0.07;
    splat.droplets = false;
  }
  look::DrawBlot(canvas, splat, Blue);
  return canvas.Transparent().ToIcon().pixels;
}

bool WritePng(const std::vector<std::uint32_t>& argb, int size, const std::filesystem::path& path) {
  std::vector<png_byte> rgba;
  rgba.reserve(argb.size() * 4);
  for (std::uint32_t pixel : argb) {
    for (int shift : {16, 8, 0, 24}) rgba.push_back(static_cast<png_byte>(pixel >> shift));
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = image.height = static_cast<png_uint_32>(size);
  image.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr)) {
    std::fprintf(stderr, "makeassets: can't write %s: %s\n", path.c_str(), image.message);
    return false;
  }
  return true;
}

}  // namespace

bool WriteIcons(const std::filesystem::path& iconDir) {
  for (int size : Sizes) {
    if (!WritePng(DrawIcon(size), size, iconDir / ("blotrix-" + std::to_string(size) + ".png"))) return false;
  }
  return true;
}
