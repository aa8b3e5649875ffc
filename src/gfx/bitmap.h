#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

using Rect = platform::Rect;

// A 24-bit off-screen image: blue, green, red bytes, rows padded to 4 bytes and
// stored bottom-up with one spare row above the top (image row -1, black).
// Copies made with the sharing constructor see the same pixels; the last one frees them.
class Bitmap {
public:
  Bitmap() = default;
  Bitmap(int width, int height);
  explicit Bitmap(const Bitmap& sharedFrom);  // shares the pixel store
  Bitmap(Bitmap&&) noexcept = default;
  Bitmap& operator=(const Bitmap&) = delete;
  virtual ~Bitmap() = default;

  // New store of that size filled with the fill colour (taken from fillColor unless -1).
  bool Allocate(int width, int height, std::int64_t fillColor = -1);
  void Fill(std::optional<Rect> area = std::nullopt);
  // -1 takes the top-left pixel's colour.
  void SetColorKey(std::int64_t key);
  void Draw(const Bitmap* source, int x, int y, std::optional<Rect> sourceArea = std::nullopt);
  // Filtered composition at a fractional position; only for sources with transparency.
  void DrawBlended(const Bitmap* source, double x, double y,
                   std::optional<Rect> sourceArea = std::nullopt);

  // Adds a transparency plane, every byte (spares included) fully transparent.
  void CreateTransparency();
  bool HasTransparency() const { return store_ && !store_->alpha.empty(); }

  bool Empty() const { return !store_; }
  int Width() const { return store_ ? store_->width : 0; }
  int Height() const { return store_ ? store_->height : 0; }
  int Stride() const { return store_ ? store_->stride : 0; }
  std::uint8_t* PixelData() { return store_ ? store_->pixels.data() : nullptr; }
  const std::uint8_t* PixelData() const { return store_ ? store_->pixels.data() : nullptr; }
  // Image-row addressing (row 0 = top; -1 = the spare row).
  std::uint8_t* Row(int imageRow) { return store_->pixels.data() + MemoryRow(imageRow) * store_->stride; }
  const std::uint8_t* Row(int imageRow) const { return store_->pixels.data() + MemoryRow(imageRow) * store_->stride; }
  std::uint8_t* AlphaRow(int imageRow) { return store_->alpha.data() + MemoryRow(imageRow) * store_->width; }
  const std::uint8_t* AlphaRow(int imageRow) const { return store_->alpha.data() + MemoryRow(imageRow) * store_->width; }
  std::uint32_t GetPixel(int x, int y) const;
  void SetPixel(int x, int y, std::uint32_t color);
  bool SharesPixelsWith(const Bitmap& other) const { return store_ && store_ == other.store_; }
  platform::PixelRows Rows() const;
  // The image as a window icon: keyed pixels clear, the transparency plane as alpha.
  platform::IconImage ToIcon() const;

  int xOffset = 0, yOffset = 0;
  std::uint32_t fillColor = 0xFFFFFF;
  std::int64_t colorKey = -1;
  int frameAction = 0, actionParam1 = 0, actionParam2 = 0;

private:
  struct PixelStore {
    int width = 0, height = 0, stride = 0;
    std::vector<std::uint8_t> pixels;  // (height + 1) rows
    std::vector<std::uint8_t> alpha;   // width * (height + 1) + 1 bytes, or empty
  };
  int MemoryRow(int imageRow) const { return store_->height - 1 - imageRow; }
  std::shared_ptr<PixelStore> store_;
};
