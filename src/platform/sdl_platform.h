#pragma once
#include <deque>
#include <memory>
#include <vector>

#include "platform/platform.h"
#include "platform/scaled_picture.h"
#include "platform/text_renderer.h"

struct SDL_Window;
struct _SDL_GameController;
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
  void WarpCursor(int x, int y) override;
  int GamepadCount() const override { return static_cast<int>(gamepads_.size()); }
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

  AudioBackend& Audio() override { return *audio_; }

private:
  void Translate(const SDL_Event& event);
  // Pointer events carry window pixels; the game gets the game pixel under them.
  void PushPointer(EventType type, int windowX, int windowY);
  // The window's size and place for the game's, at the display scale.
  void ApplyPlacement();
  // The picture follows a new game size or window size.
  void FitPicture(int windowWidth, int windowHeight);
  int DisplayIndex() const;
  // Translates every event SDL holds, while their pointer positions still refer to
  // where the window stands.
  void TranslateWaiting();
  void PushKey(EventType type, int key);
  void OpenGamepad(int deviceIndex);
  void CloseGamepad(int instanceId);
  // The left stick presses and lets go of the d-pad's keys as it crosses the dead zone.
  void StickMoved(int axis, int value);
  // Where the window's client area starts on the screen.
  void WindowOrigin(int& x, int& y) const;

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
  std::unique_ptr<AudioBackend> audio_;
  // The pointer on the screen, from the window's own pointer events: injected and
  // remote pointers send those too, while SDL's global state may never learn of them.
  int pointerX_ = 0, pointerY_ = 0;
  std::vector<_SDL_GameController*> gamepads_;
  // Where the left stick leans on each axis: -1, 0 or 1.
  int stickX_ = 0, stickY_ = 0;
};

}  // namespace platform
