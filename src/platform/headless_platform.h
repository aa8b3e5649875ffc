#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/scaled_picture.h"
#include "platform/text_renderer.h"

namespace platform {

// A machine without a display: the clock moves only when told to (or when the
// program sleeps or waits), input is scripted in window pixels, and the window is an
// image in memory, scaled as a real one would be.
class HeadlessPlatform final : public Platform {
public:
  HeadlessPlatform();

  bool CreateWindow(const std::string& title, int width, int height) override;
  void DestroyWindow() override;
  void ShowWindow() override { visible_ = true; }
  void PlaceWindow(int left, int top, int width, int height) override;
  void MinimiseWindow(bool minimise) override { minimised_ = minimise; }
  void ClientSize(int& width, int& height) const override;
  bool IsForeground() const override { return foreground_; }
  void SetWindowIcon(const IconImage& icon) override { icon_ = icon; }

  bool PollEvent(Event& event) override;
  void WaitEvent(int timeoutMs) override;
  void PostQuit(int code) override;
  int ModifierState() const override { return modifiers_; }

  std::uint32_t Ticks() const override { return now_; }
  void SleepUntil(std::uint32_t deadline) override;

  void CursorClientPos(int& x, int& y) const override;
  void WarpCursor(int x, int y) override { SetCursor(x, y); }
  int GamepadCount() const override { return gamepads_; }
  void ShowCursor(bool show) override { cursorShown_ = show; }
  void ConfineCursor(const Rect& screenRect) override { confinement_ = screenRect; }
  void ReleaseCursor() override { confinement_.reset(); }

  void ScreenSize(int& width, int& height) const override;
  void UsableScreenSize(int& width, int& height) const override;
  void SetDisplay(double scale, bool fullscreen) override;
  int VerticalDpi() const override { return 96; }
  std::string ClipboardText() const override { return clipboard_; }

  void Present(const PixelRows& pixels, const Rect& area, int x, int y) override;
  void FlushPresent() override;
  void MessageBox(const std::string& title, const std::string& text) override;

  bool RenderText(const std::string& text, const TextStyle& style, TextImage& out) override;
  bool MeasureText(const std::string& text, const TextStyle& style, int& width, int& height) override;

  // Scripting, for tests and tools.
  void Advance(std::uint32_t ms) { now_ += ms; }
  void SetTime(std::uint32_t ms) { now_ = ms; }
  void Push(const Event& event) { events_.push_back(event); }
  void PushMouse(EventType type, int x, int y);
  // A key as a keyboard gives it: down, its character when it has one, up.
  void PushKey(int key, int character = 0);
  void SetCursor(int windowX, int windowY) { cursorX_ = windowX, cursorY_ = windowY; }
  void SetModifiers(int modifiers) { modifiers_ = modifiers; }
  void SetClipboard(const std::string& text) { clipboard_ = text; }
  void SetForeground(bool foreground) { foreground_ = foreground; }
  // The whole screen is usable unless told otherwise.
  void SetScreenSize(int width, int height) { screenW_ = usableW_ = width, screenH_ = usableH_ = height; }
  void SetUsableScreenSize(int width, int height) { usableW_ = width, usableH_ = height; }
  void SetGamepadCount(int count) { gamepads_ = count; }
  // As on a machine with no display to open a window on.
  void RefuseWindows() { refuseWindows_ = true; }

  // Observations.
  bool WindowExists() const { return created_; }
  bool Visible() const { return visible_; }
  bool Minimised() const { return minimised_; }
  int WindowLeft() const { return left_; }
  int WindowTop() const { return top_; }
  // The window's size in window pixels, and how the game's picture sits in it.
  int WindowWidth() const { return picture_.View().WindowWidth(); }
  int WindowHeight() const { return picture_.View().WindowHeight(); }
  const Viewport& View() const { return picture_.View(); }
  double Scale() const { return scale_; }
  bool Fullscreen() const { return fullscreen_; }
  const std::string& Title() const { return title_; }
  const IconImage& WindowIcon() const { return icon_; }
  // The window image as presented, 0x00RRGGBB, in window pixels.
  std::uint32_t WindowPixel(int x, int y) const { return window_[static_cast<size_t>(y) * WindowWidth() + x]; }
  int PresentCount() const { return presents_; }
  int FlushCount() const { return flushes_; }
  bool CursorShown() const { return cursorShown_; }
  // The held pointer's band as the game gave it, in game pixels of the screen, and
  // as the pointer is held in window pixels.
  const std::optional<Rect>& Confinement() const { return confinement_; }
  std::optional<Rect> ConfinementInWindow() const;
  const std::vector<std::string>& Messages() const { return messages_; }
  size_t PendingEvents() const { return events_.size(); }

  AudioBackend& Audio() override { return *audio_; }
  // A silent headless backend at first. Another one is given before any window or
  // sound is made on this machine: those keep the backend they were made with.
  void UseAudio(std::unique_ptr<AudioBackend> audio) { audio_ = std::move(audio); }

private:
  // The window's size follows the game's and the display; the picture follows both.
  void FitWindow();

  std::uint32_t now_ = 1000;
  std::deque<Event> events_;
  bool created_ = false, visible_ = false, minimised_ = false, foreground_ = true;
  bool refuseWindows_ = false;
  bool cursorShown_ = true;
  std::string title_;
  IconImage icon_;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  int screenW_ = 1280, screenH_ = 1024, usableW_ = 1280, usableH_ = 1024;
  double scale_ = 1;
  bool fullscreen_ = false;
  int cursorX_ = 0, cursorY_ = 0, modifiers_ = 0;
  int gamepads_ = 0;
  std::string clipboard_;
  std::optional<Rect> confinement_;
  ScaledPicture picture_;
  std::vector<std::uint32_t> window_;
  int presents_ = 0, flushes_ = 0;
  std::vector<std::string> messages_;
  std::unique_ptr<TextRenderer> text_;
  std::unique_ptr<AudioBackend> audio_;
};

}  // namespace platform
