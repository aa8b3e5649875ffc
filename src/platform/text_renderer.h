#pragma once
// Antialiased text through SDL_ttf, faces found by fontconfig. Shared by both backends:
// it needs no display.
#include <map>
#include <string>
#include <tuple>

#include "platform/platform.h"

struct _TTF_Font;

namespace platform {

class TextRenderer final {
public:
  TextRenderer();
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  bool Render(const std::string& text, const TextStyle& style, TextImage& out);
  bool Measure(const std::string& text, const TextStyle& style, int& width, int& height);

private:
  _TTF_Font* Font(const TextStyle& style);
  std::string FindFontFile(const std::string& face, bool bold, bool italic);

  bool ready_ = false;
  using FontKey = std::tuple<std::string, bool, bool, bool, int>;
  std::map<FontKey, _TTF_Font*> fonts_;
};

}  // namespace platform
