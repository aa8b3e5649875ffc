/*
 * WritePng swaps the first and third byte of each pixel, taking the bitmap's rows as
 * blue-green-red, into one packed RGB buffer and hands it to libpng's simplified write API in a
 * single call.
 */
#include "png_file.h"

#include <png.h>

#include <cstring>
#include <vector>

bool WritePng(const Bitmap& bitmap, const std::string& path, std::string& error) {
  const int width = bitmap.Width(), height = bitmap.Height();
  // Rows are packed with no padding, matching the row stride of 0 passed to the write call, which
  // lets libpng derive the stride from width and format.
  std::vector<png_byte> rgb(static_cast<size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* bgr = bitmap.Row(y);
    png_byte* out = rgb.data() + static_cast<size_t>(y) * width * 3;
    for (int x = 0; x < width; ++x) {
      out[3 * x] = bgr[3 * x + 2];
      out[3 * x + 1] = bgr[3 * x + 1];
      out[3 * x + 2] = bgr[3 * x];
    }
  }
  png_image image;
  // The simplified API expects the structure zeroed before the version and fields are set.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr)) {
    // On failure libpng leaves its own reason in image.message.
    error = image.message;
    return false;
  }
  return true;
}
