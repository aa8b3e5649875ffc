#pragma once
#include <string>

#include "gfx/bitmap.h"
#include "gfx/font_spec.h"
#include "platform/platform.h"

// Text in the game's font specs, drawn and measured by the machine's text renderer
// at the screen's resolution. The machine must outlive it.
class Lettering {
public:
  explicit Lettering(platform::Platform& machine) : machine_(machine) {}

  // (x, y) addresses the surface whose row 0 is the spare row.
  void Draw(Bitmap& image, const std::string& text, const FontSpec& font, int x, int y);
  bool Measure(const std::string& text, const FontSpec& font, int& width, int& height);

private:
  platform::TextStyle StyleOf(const FontSpec& font) const;

  platform::Platform& machine_;
};
