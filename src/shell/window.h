#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/game_folder.h"
#include "game/random.h"
#include "gfx/bitmap.h"
#include "gfx/lettering.h"
#include "platform/platform.h"
#include "shell/shared_images.h"
#include "sound/sound.h"

class Screen;

// A top-level window: turns the platform's events into virtual operations and runs
// the frame loop with a fixed tick interval.
class Window {
public:
  // The window lives on this machine, which must outlive it.
  explicit Window(platform::Platform& machine);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  virtual ~Window() = default;

  // Notifications; all do nothing by default.
  virtual bool OnCreate() { return false; }
  virtual void OnDestroy() {}
  virtual void OnTick(int) {}
  virtual void OnPaint() {}
  virtual void OnMouseMove(int, int) {}
  virtual void OnLButtonDown(int, int) {}
  virtual void OnRButtonDown(int, int) {}
  virtual void OnLButtonUp(int, int) {}
  virtual void OnRButtonUp(int, int) {}
  virtual void OnMouseWheel(int) {}
  virtual void OnKeyDown(int, int) {}
  virtual void OnKeyUp(int, int) {}
  virtual void OnChar(char, int) {}
  virtual void OnSize() {}
  // The window is about to close: the last moment a message can still show over it.
  virtual void OnClose() {}
  // Sizes the window for a screen that takes it over: centred on the display, unless
  // the window keeps a place of its own.
  virtual void PlaceForScreen(int width, int height);

  // Makes the window and calls OnCreate; false when either fails.
  bool Create(const std::string& title, int width, int height);
  void Display();
  void SetTickInterval(int ms) { tickInterval_ = ms; }
  int GetTickInterval() const { return tickInterval_; }
  // The frame loop; returns the exit code.
  int Run();
  // Handles one waiting event or a due tick, or waits for the next of them;
  // false once the quit event has been handled.
  bool Pump();
  void RequestClose();

  // The screen that receives ticks and input: screens take the place as they show
  // and give it back as they close.
  Screen* CurrentScreen() const { return currentScreen_; }
  void MakeCurrent(Screen* screen) { currentScreen_ = screen; }

  void GetCursorClientPos(int& x, int& y) const;
  void GetScreenSize(int& width, int& height) const;
  void Restore(bool restore);
  void PlaceWindow(int left, int top, int width, int height);
  // Copies up to maxChars characters and a NUL; leaves the buffer alone when there is no text.
  void ReadClipboardText(char* buffer, int maxChars) const;
  // The whole bitmap to (x, y), or its area (left, top, right, bottom) to (x + left, y + top).
  void Present(const Bitmap* bitmap, int x, int y, std::optional<Rect> area = std::nullopt);

  // The window shows the game `scale` times larger (0: the start scale; a scale that
  // does not fit the screen is lowered to the largest that does), or fitted to the
  // whole screen. Scales are chosen for the size the window was created with. The
  // window keeps its place in game pixels; callers centre it again as they see fit.
  void SetDisplay(double scale, bool fullscreen);
  // The display as the player chose it (with the keys or in the options): a window is
  // centred again at its new size, and the choice is kept for the next start.
  virtual void ChooseDisplay(double scale, bool fullscreen) { SetDisplay(scale, fullscreen); }
  double Scale() const { return scale_; }
  bool Fullscreen() const { return fullscreen_; }
  double LargestScale() const;
  double StartScale() const;

  // The window's position on the screen, as last placed.
  int Left() const { return left_; }
  int Top() const { return top_; }
  int ClientWidth() const { return clientWidth_; }
  int ClientHeight() const { return clientHeight_; }
  int ExitCode() const { return exitCode_; }

  platform::Platform& Machine() const { return machine_; }
  // Formats a message from printf-style placeholders (cut to 1023 characters) and shows it.
  // The compiler checks the placeholders against the arguments.
  void ShowErrorMessage(const char* format, ...) const __attribute__((format(printf, 2, 3)));

  std::uint32_t backgroundColor = 0xFFFFFF;
  bool noCaption = false, noSizingFrame = false;
  // What the window's screens share: the lettering of their text, the pictures of the
  // menus and the game screen, the interface sounds, the random numbers of the rolling
  // digits (apart from the game's own, so that what is drawn never changes how a game
  // plays), and the folder all of them are read from.
  Lettering lettering;
  SharedImages sharedImages;
  Sound interfaceSound;
  Random rollingDigits;
  GameFolder gameFolder;

private:
  void Dispatch(const struct platform::Event& event);
  void ReadClientSize();

  platform::Platform& machine_;
  int clientWidth_ = 0, clientHeight_ = 0;
  int createdWidth_ = 0, createdHeight_ = 0;
  double scale_ = 1;
  bool fullscreen_ = false;
  int left_ = 0, top_ = 0;
  std::string title_;
  bool created_ = false;
  int tickInterval_ = 100;
  std::uint32_t lastTick_ = 0;
  bool running_ = false;
  int exitCode_ = 0;
  Screen* currentScreen_ = nullptr;
};
