#include "platform/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

namespace platform {
namespace {

// SDL key symbols to the virtual-key codes the screens use.
int VirtualKey(SDL_Keycode sym) {
  if (sym >= SDLK_a && sym <= SDLK_z) return 'A' + (sym - SDLK_a);
  if (sym >= SDLK_0 && sym <= SDLK_9) return '0' + (sym - SDLK_0);
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return KeyF1 + (sym - SDLK_F1);
  if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return KeyNumpad0 + 1 + (sym - SDLK_KP_1);
  switch (sym) {
    case SDLK_BACKSPACE: return KeyBackspace;
    case SDLK_TAB: return KeyTab;
    case SDLK_RETURN: case SDLK_KP_ENTER: return KeyEnter;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return KeyShift;
    case SDLK_LCTRL: case SDLK_RCTRL: return KeyControl;
    case SDLK_LALT: case SDLK_RALT: return KeyAlt;
    case SDLK_PAUSE: return KeyPause;
    case SDLK_ESCAPE: return KeyEscape;
    case SDLK_SPACE: return KeySpace;
    case SDLK_PAGEUP: return KeyPageUp;
    case SDLK_PAGEDOWN: return KeyPageDown;
    case SDLK_END: return KeyEnd;
    case SDLK_HOME: return KeyHome;
    case SDLK_LEFT: return KeyLeft;
    case SDLK_UP: return KeyUp;
    case SDLK_RIGHT: return KeyRight;
    case SDLK_DOWN: return KeyDown;
    case SDLK_INSERT: return KeyInsert;
    case SDLK_DELETE: return KeyDelete;
    case SDLK_KP_0: return KeyNumpad0;
    default: return 0;
  }
}

// Keys that also type a control character, as a keyboard driver would send them.
int ControlCharacter(int virtualKey) {
  switch (virtualKey) {
    case KeyBackspace: case KeyTab: case KeyEnter: case KeyEscape: return virtualKey;
    default: return 0;
  }
}

// UTF-8 to 8-bit characters; what Latin-1 can't hold becomes '?'.
std::string Utf8ToLatin1(const char* text) {
  std::string out;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p;) {
    unsigned code = *p;
    int extra = code >= 0xF0 ? 3 : code >= 0xE0 ? 2 : code >= 0xC0 ? 1 : 0;
    if (extra) code &= 0x3F >> extra;
    ++p;
    for (; extra > 0 && (*p & 0xC0) == 0x80; --extra, ++p) code = (code << 6) | (*p & 0x3F);
    out += code < 256 ? static_cast<char>(code) : '?';
  }
  return out;
}

}  // namespace

SdlPlatform::SdlPlatform() {
  // Without this SDL may back the window surface with a (software) GL renderer,
  // which costs a large share of a core for nothing.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  ready_ = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) == 0;
  text_ = std::make_unique<TextRenderer>();
}

SdlPlatform::~SdlPlatform() {
  text_.reset();
  DestroyWindow();
  SDL_Quit();
}

bool SdlPlatform::CreateWindow(const std::string& title, int width, int height) {
  if (!ready_) return false;
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                             height, SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
  return window_ != nullptr;
}

void SdlPlatform::DestroyWindow() {
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
}

void SdlPlatform::ShowWindow() {
  if (window_) SDL_ShowWindow(window_);
}

void SdlPlatform::PlaceWindow(int left, int top, int width, int height) {
  if (!window_) return;
  SDL_SetWindowSize(window_, width, height);
  SDL_SetWindowPosition(window_, left, top);
  SDL_ShowWindow(window_);
}

void SdlPlatform::MinimiseWindow(bool minimise) {
  if (!window_) return;
  if (minimise) SDL_MinimizeWindow(window_);
  else SDL_RestoreWindow(window_);
}

void SdlPlatform::ClientSize(int& width, int& height) const {
  width = height = 0;
  if (window_) SDL_GetWindowSize(window_, &width, &height);
}

void SdlPlatform::SetWindowIcon(const IconImage& icon) {
  if (!window_ || icon.pixels.size() != static_cast<size_t>(icon.width) * icon.height) return;
  // SDL keeps its own copy of the icon, so the surface may borrow the pixels.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(icon.pixels.data()), icon.width, icon.height,
                                         32, icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return;
  SDL_SetWindowIcon(window_, surface);
  SDL_FreeSurface(surface);
}

bool SdlPlatform::IsForeground() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS);
}

void SdlPlatform::PushPointer(EventType type, int x, int y) {
  Event event{type};
  event.x = x;
  event.y = y;
  pending_.push_back(event);
}

void SdlPlatform::Translate(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      pending_.push_back({EventType::CloseRequest});
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) pending_.push_back({EventType::CloseRequest});
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN)
        pending_.push_back({EventType::Paint});
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) pending_.push_back({EventType::Resized});
      break;
    case SDL_MOUSEMOTION:
      PushPointer(EventType::MouseMove, e.motion.x, e.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (e.button.button == SDL_BUTTON_LEFT)
        PushPointer(down ? EventType::LButtonDown : EventType::LButtonUp, e.button.x, e.button.y);
      else if (e.button.button == SDL_BUTTON_RIGHT)
        PushPointer(down ? EventType::RButtonDown : EventType::RButtonUp, e.button.x, e.button.y);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const int key = VirtualKey(e.key.keysym.sym);
      if (key == 0) break;
      Event event{e.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp};
      event.key = key;
      pending_.push_back(event);
      if (e.type == SDL_KEYDOWN && ControlCharacter(key)) {
        Event ch{EventType::Char};
        ch.key = ControlCharacter(key);
        pending_.push_back(ch);
      }
      break;
    }
    case SDL_TEXTINPUT:
      for (char c : Utf8ToLatin1(e.text.text)) {
        Event ch{EventType::Char};
        ch.key = static_cast<unsigned char>(c);
        pending_.push_back(ch);
      }
      break;
    default:
      break;
  }
}

bool SdlPlatform::PollEvent(Event& event) {
  SDL_Event e;
  while (pending_.empty() && SDL_PollEvent(&e)) Translate(e);
  if (pending_.empty()) return false;
  event = pending_.front();
  pending_.pop_front();
  return true;
}

void SdlPlatform::WaitEvent(int timeoutMs) {
  if (pending_.empty() && timeoutMs > 0) SDL_WaitEventTimeout(nullptr, timeoutMs);
}

void SdlPlatform::PostQuit(int code) {
  Event quit{EventType::Quit};
  quit.quitCode = code;
  pending_.push_front(quit);
}

int SdlPlatform::ModifierState() const {
  const SDL_Keymod mods = SDL_GetModState();
  return ((mods & KMOD_SHIFT) ? ModShift : 0) | ((mods & KMOD_CTRL) ? ModCtrl : 0) |
         ((mods & KMOD_ALT) ? ModAlt : 0);
}

std::uint32_t SdlPlatform::Ticks() const { return SDL_GetTicks(); }

void SdlPlatform::SleepUntil(std::uint32_t deadline) {
  const auto wait = static_cast<std::int32_t>(deadline - SDL_GetTicks());
  if (wait > 0) SDL_Delay(static_cast<Uint32>(wait));
}

void SdlPlatform::CursorClientPos(int& x, int& y) const {
  int gx = 0, gy = 0, wx = 0, wy = 0;
  SDL_GetGlobalMouseState(&gx, &gy);
  if (window_) SDL_GetWindowPosition(window_, &wx, &wy);
  x = gx - wx;
  y = gy - wy;
}

void SdlPlatform::ShowCursor(bool show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

void SdlPlatform::ConfineCursor(const Rect& screenRect) {
  if (!window_) return;
  int wx = 0, wy = 0;
  SDL_GetWindowPosition(window_, &wx, &wy);
  const SDL_Rect area{screenRect.left - wx, screenRect.top - wy, screenRect.right - screenRect.left,
                      screenRect.bottom - screenRect.top};
  SDL_SetWindowMouseRect(window_, &area);
}

void SdlPlatform::ReleaseCursor() {
  if (window_) SDL_SetWindowMouseRect(window_, nullptr);
}

void SdlPlatform::ScreenSize(int& width, int& height) const {
  SDL_DisplayMode mode;
  const int display = window_ ? std::max(SDL_GetWindowDisplayIndex(window_), 0) : 0;
  if (SDL_GetCurrentDisplayMode(display, &mode) == 0) {
    width = mode.w;
    height = mode.h;
  } else {
    width = 800;
    height = 600;
  }
}

// Screen layouts were designed for text at 96 dots per inch; reported X resolutions
// vary wildly, so the game keeps to the design value.
int SdlPlatform::VerticalDpi() const { return 96; }

std::string SdlPlatform::ClipboardText() const {
  if (!SDL_HasClipboardText()) return {};
  char* text = SDL_GetClipboardText();
  std::string result = text ? Utf8ToLatin1(text) : std::string();
  SDL_free(text);
  return result;
}

void SdlPlatform::Present(const PixelRows& pixels, const Rect& area, int x, int y) {
  if (!window_ || !pixels.data) return;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  const int left = std::max({area.left, 0, -x}), top = std::max({area.top, 0, -y});
  const int right = std::min({area.right, pixels.width, surface->w - x});
  const int bottom = std::min({area.bottom, pixels.height, surface->h - y});
  if (left >= right || top >= bottom) return;
  const bool direct = surface->format->BytesPerPixel == 4 && surface->format->Rmask == 0xFF0000 &&
                      surface->format->Gmask == 0xFF00 && surface->format->Bmask == 0xFF;
  SDL_LockSurface(surface);
  for (int row = top; row < bottom; ++row) {
    const std::uint8_t* src = pixels.data + (pixels.height - 1 - row) * pixels.stride + left * 3;
    auto* dst = static_cast<std::uint8_t*>(surface->pixels) + (y + row) * surface->pitch;
    if (direct) {
      auto* out = reinterpret_cast<std::uint32_t*>(dst) + x + left;
      for (int col = left; col < right; ++col, src += 3) *out++ = src[0] | (src[1] << 8) | (src[2] << 16);
    } else {
      const int bpp = surface->format->BytesPerPixel;
      for (int col = left; col < right; ++col, src += 3) {
        const Uint32 value = SDL_MapRGB(surface->format, src[2], src[1], src[0]);
        SDL_memcpy(dst + (x + col) * bpp, &value, bpp);
      }
    }
  }
  SDL_UnlockSurface(surface);
  updates_.push_back({x + left, y + top, right - left, bottom - top});
}

void SdlPlatform::FlushPresent() {
  if (!window_ || updates_.empty()) return;
  SDL_UpdateWindowSurfaceRects(window_, updates_.data(), static_cast<int>(updates_.size()));
  updates_.clear();
}

void SdlPlatform::MessageBox(const std::string& title, const std::string& text) {
  if (!ready_ || SDL_ShowSimpleMessageBox(0, title.c_str(), text.c_str(), window_) != 0) {
    std::fprintf(stderr, "%s%s%s\n", title.c_str(), title.empty() ? "" : ": ", text.c_str());
  }
}

bool SdlPlatform::RenderText(const std::string& text, const TextStyle& style, TextImage& out) {
  return text_->Render(text, style, out);
}

bool SdlPlatform::MeasureText(const std::string& text, const TextStyle& style, int& width, int& height) {
  return text_->Measure(text, style, width, height);
}

}  // namespace platform
