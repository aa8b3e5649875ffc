#pragma once
#include <deque>
#include <memory>
#include <vector>

#include "platform/platform.h"
#include "platform/scaled_picture.h"
#include "platform/text_renderer.h"

struct SDL_Window;
union SDL_Event;
struct SDL_Rect;

namespace platform {

// The real window, through SDL2. Presents by scaling changed rectangles into the
// window surface, never waiting for vertical sync.
class SdlPlatform final : public Platform {
public:
  SdlPlatform();
  ~SdlPlatform() override;

  // False when no display can be had.
  bool Ready() const { return ready_; }

  bool CreateWindow(const std::string& title, int width, int height) override;
  void DestroyWindow() override;
  void ShowWindow() override;
  void PlaceWindow(int left, int top, int width, int height) override;
  void MinimiseWindow(bool minimise) override;
  void ClientSize(int& width, int& height) const override;
  bool IsForeground() const override;
  void SetWindowIcon(const IconImage& icon) override;

  bool PollEvent(Event& event) override;
  void WaitEvent(int timeoutMs) override;
  void PostQuit(int code) override;
  int ModifierState() const override;

  std::uint32_t Ticks() const override;
  void SleepUntil(std::uint32_t deadline) override;

  void CursorClientPos(int& x, int& y) const override;
  void ShowCursor(bool show) override;
  void ConfineCursor(const Rect& screenRect) override;
  void ReleaseCursor() override;

  void ScreenSize(int& width, int& height) const override;
  void UsableScreenSize(int& width, int& height) const override;
  void SetDisplay(double scale, bool fullscreen) override;
  int VerticalDpi() const override;
  std::string ClipboardText() const override;

  void Present(const PixelRows& pixels, const Rect& area, int x, int y) override;
  void FlushPresent() override;
  void MessageBox(const std::string& title, const std::string& text) override;

  bool RenderText(const std::string& text, const TextStyle& style, TextImage& out) override;
  bool MeasureText(const std::string& text, const TextStyle& style, int& width, int& height) override;

private:
  void Translate(const SDL_Event& event);
  // Pointer events carry window pixels; the game gets the game pixel under them.
  void PushPointer(EventType type, int windowX, int windowY);
  // The window's size and place for the game's, at the display scale.
  void ApplyPlacement();
  // The picture follows a new game size or window size.
  void FitPicture(int windowWidth, int windowHeight);
  int DisplayIndex() const;

  bool ready_ = false;
  SDL_Window* window_ = nullptr;
  std::deque<Event> pending_;
  double scale_ = 1;
  bool fullscreen_ = false;
  int gameLeft_ = 0, gameTop_ = 0, gameWidth_ = 0, gameHeight_ = 0;
  ScaledPicture picture_;
  // The window image when the window surface isn't 32-bit 0x00RRGGBB; converted from here.
  std::vector<std::uint32_t> shadow_;
  std::vector<SDL_Rect> updates_;
  std::unique_ptr<TextRenderer> text_;
};

}  // namespace platform
