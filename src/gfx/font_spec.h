#pragma once
#include <cstdint>

// A text style; whoever draws or measures text hands its own.
struct FontSpec {
  enum Style : int { Bold = 1, Italic = 2, Underline = 4 };

  std::uint32_t textColor = 0;           // 0x00RRGGBB
  std::uint32_t backColor = 0xFFFFFF;
  int style = 0;                         // Style bits
  int size = 10;                         // points
  char face[32] = "Arial";
};
