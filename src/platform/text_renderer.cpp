/*
 * Turns the game's 8-bit strings into antialiased images and sizes through SDL_ttf, finding each
 * face's file with fontconfig. Render and Measure both go through Font, which builds and caches
 * one opened font per face, weight, slant, underline and pixel height. The cache lives as long as
 * the renderer, and the destructor closes every font it holds. Each string is converted to UTF-8
 * on every call.
 */
#include "platform/text_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

namespace platform {
namespace {

// The game's strings are 8-bit (Latin-1); SDL_ttf wants UTF-8.
std::string Latin1ToUtf8(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      // Bytes 0x80 to 0xFF become two UTF-8 bytes; 0xE9 gives 0xC0|3 = 0xC3, then 0x80|0x29 =
      // 0xA9.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace

// Reuses SDL_ttf when something else has already started it; if starting it fails, every later
// Font call returns null.
TextRenderer::TextRenderer() { ready_ = TTF_WasInit() || TTF_Init() == 0; }

TextRenderer::~TextRenderer() {
  for (auto& [key, font] : fonts_) {
    if (font) TTF_CloseFont(font);
  }
}

std::string TextRenderer::FindFontFile(const std::string& face, bool bold, bool italic) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  // Only scalable faces are asked for, since the file is opened at an arbitrary pixel height.
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string path;
  FcChar8* file = nullptr;
  // Returns an empty path when fontconfig matches nothing, which Font treats as no font.
  if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    path = reinterpret_cast<const char*>(file);
  }
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return path;
}

TTF_Font* TextRenderer::Font(const TextStyle& style) {
  // A height of zero or less never reaches the cache.
  if (!ready_ || style.pixelHeight <= 0) return nullptr;
  const FontKey key{style.face, style.bold, style.italic, style.underline, style.pixelHeight};
  auto found = fonts_.find(key);
  if (found != fonts_.end()) return found->second;
  TTF_Font* font = nullptr;
  const std::string file = FindFontFile(style.face, style.bold, style.italic);
  // A failed open is cached as null too, so a missing face is not searched for again on each call.
  if (!file.empty()) font = TTF_OpenFont(file.c_str(), style.pixelHeight);
  // Underline is a setting on the opened font, which is why it is part of the cache key.
  if (font && style.underline) TTF_SetFontStyle(font, TTF_STYLE_UNDERLINE);
  fonts_[key] = font;
  return font;
}

bool TextRenderer::Measure(const std::string& text, const TextStyle& style, int& width, int& height) {
  TTF_Font* font = Font(style);
  if (!font) return false;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, Latin1ToUtf8(text).c_str(), &w, &h) != 0) return false;
  width = w;
  // An empty string still measures one line tall, using the font's own height.
  height = text.empty() ? TTF_FontHeight(font) : h;
  return true;
}

bool TextRenderer::Render(const std::string& text, const TextStyle& style, TextImage& out) {
  TTF_Font* font = Font(style);
  // Empty text renders nothing and reports failure; callers wanting its size use Measure.
  if (!font || text.empty()) return false;
  // Colours are 0x00RRGGBB; the casts keep the low byte of each shift, so 0x336699 gives 0x33,
  // 0x66 and 0x99.
  const SDL_Color fg{static_cast<Uint8>(style.colour >> 16), static_cast<Uint8>(style.colour >> 8),
                     static_cast<Uint8>(style.colour), 255};
  const SDL_Color bg{static_cast<Uint8>(style.background >> 16), static_cast<Uint8>(style.background >> 8),
                     static_cast<Uint8>(style.background), 255};
  // Shaded rendering antialiases the glyphs against an opaque background: an 8-bit
  // surface whose palette runs from the background to the text colour.
  SDL_Surface* surface = TTF_RenderUTF8_Shaded(font, Latin1ToUtf8(text).c_str(), fg, bg);
  if (!surface) return false;
  out.width = surface->w;
  out.height = surface->h;
  out.pixels.resize(static_cast<size_t>(out.width) * out.height);
  const SDL_Palette* palette = surface->format->palette;
  SDL_LockSurface(surface);
  for (int row = 0; row < surface->h; ++row) {
    // Rows are stepped by the surface pitch, which can exceed its width, while the output is
    // packed at exactly width pixels per row.
    const Uint8* src = static_cast<const Uint8*>(surface->pixels) + row * surface->pitch;
    for (int col = 0; col < surface->w; ++col) {
      // Each 8-bit pixel is a palette index; the palette entry gives the blended colour, written
      // back out as 0x00RRGGBB.
      const SDL_Color c = palette->colors[src[col]];
      out.pixels[row * out.width + col] = (c.r << 16) | (c.g << 8) | c.b;
    }
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  return true;
}

}  // namespace platform
