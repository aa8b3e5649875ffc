#pragma once
// The game's only view of the machine: window, events, clock, pointer, clipboard,
// text rendering, sound. Two backends implement it: SDL (a real window) and headless
// (simulated clock, scripted input, readable window image) for tests and tools.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace platform {

// Virtual-key codes the screens understand.
enum Key : int {
  KeyBackspace = 8, KeyTab = 9, KeyEnter = 13, KeyShift = 16, KeyControl = 17, KeyAlt = 18,
  KeyPause = 19, KeyCapsLock = 20, KeyEscape = 27, KeySpace = 32, KeyPageUp = 33, KeyPageDown = 34,
  KeyEnd = 35, KeyHome = 36, KeyLeft = 37, KeyUp = 38, KeyRight = 39, KeyDown = 40, KeyPrintScreen = 44,
  KeyInsert = 45, KeyDelete = 46, KeySystem = 91, KeyMenu = 93, KeyNumpad0 = 96, KeyAdd = 107,
  KeySubtract = 109, KeyF1 = 112, KeyF2 = 113, KeyF3 = 114, KeyF10 = 121, KeyF11 = 122, KeyF12 = 123,
  KeyNumLock = 144, KeyScrollLock = 145, KeyPlus = 187, KeyMinus = 189,
  // Keys the table does not name arrive as this plus a number of the backend's own,
  // below KeyUnnamedEnd, so that "any key" means any key.
  KeyFirstUnnamed = 0x100, KeyUnnamedEnd = 0x400,
  // A gamepad's buttons, as keys of their own; the left stick presses the d-pad's.
  KeyPadA = 0x400, KeyPadB, KeyPadX, KeyPadY, KeyPadBack, KeyPadGuide, KeyPadStart, KeyPadLeftStick,
  KeyPadRightStick, KeyPadLeftShoulder, KeyPadRightShoulder, KeyPadUp, KeyPadDown, KeyPadLeft, KeyPadRight
};

// Bits of the modifier state passed with key and character events.
enum Modifier : int { ModShift = 1, ModCtrl = 2, ModAlt = 4 };

enum class EventType {
  MouseMove, LButtonDown, LButtonUp, RButtonDown, RButtonUp,
  KeyDown, KeyUp, Char, Paint, Resized, CloseRequest, Quit, MouseWheel
};

struct Event {
  EventType type = EventType::Paint;
  int x = 0, y = 0;      // pointer events: client coordinates
  int key = 0;           // KeyDown / KeyUp: virtual-key code; Char: the 8-bit character code;
                         // MouseWheel: steps away from the player (negative: towards)
  int quitCode = 0;
};

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// A view of 24-bit pixel rows in the game's layout: blue, green, red bytes,
// rows stored bottom-up, `stride` bytes apart.
struct PixelRows {
  const std::uint8_t* data = nullptr;
  int width = 0, height = 0, stride = 0;
};

// What text looks like; sizes are in pixels (the caller converts points).
struct TextStyle {
  std::uint32_t colour = 0;          // 0x00RRGGBB
  std::uint32_t background = 0xFFFFFF;
  bool bold = false, italic = false, underline = false;
  int pixelHeight = 13;
  std::string face = "Arial";
};

// Text rendered opaquely over its background, top row first, 0x00RRGGBB per pixel.
struct TextImage {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
};

// A window icon, top row first, 0xAARRGGBB per pixel (alpha 255 opaque).
struct IconImage {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
};

// The game draws at its own size, in game pixels; the window shows that picture
// enlarged by the display scale, or fitted to the whole screen in fullscreen. Every
// position and size the game gives or reads here (window, pointer, screen, the held
// pointer's band) is in game pixels: to the game, the screen is the scale times
// smaller than it is.
class Platform {
public:
  virtual ~Platform() = default;

  // Window
  virtual bool CreateWindow(const std::string& title, int width, int height) = 0;
  virtual void DestroyWindow() = 0;
  virtual void ShowWindow() = 0;
  virtual void PlaceWindow(int left, int top, int width, int height) = 0;
  virtual void MinimiseWindow(bool minimise) = 0;
  virtual void ClientSize(int& width, int& height) const = 0;
  virtual bool IsForeground() const = 0;
  virtual void SetWindowIcon(const IconImage& icon) = 0;

  // Events. PollEvent never blocks; WaitEvent returns when an event is waiting or
  // the timeout has passed. PostQuit makes a Quit event the next one delivered.
  virtual bool PollEvent(Event& event) = 0;
  virtual void WaitEvent(int timeoutMs) = 0;
  virtual void PostQuit(int code) = 0;
  virtual int ModifierState() const = 0;

  // Clock: milliseconds since an arbitrary start; wraps like a 32-bit counter.
  virtual std::uint32_t Ticks() const = 0;
  virtual void SleepUntil(std::uint32_t deadline) = 0;

  // Pointer
  virtual void CursorClientPos(int& x, int& y) const = 0;
  // Gamepads plugged in now.
  virtual int GamepadCount() const = 0;
  // Puts the pointer at a client position.
  virtual void WarpCursor(int x, int y) = 0;
  virtual void ShowCursor(bool show) = 0;
  virtual void ConfineCursor(const Rect& screenRect) = 0;
  virtual void ReleaseCursor() = 0;

  // Display
  virtual void ScreenSize(int& width, int& height) const = 0;
  // The screen without the desktop's panels, in screen pixels.
  virtual void UsableScreenSize(int& width, int& height) const = 0;
  // Shows the game `scale` times larger in a window, or fitted to the whole screen;
  // the window keeps its position in game pixels.
  virtual void SetDisplay(double scale, bool fullscreen) = 0;
  virtual int VerticalDpi() const = 0;

  // Clipboard text in 8-bit characters; empty when there is none.
  virtual std::string ClipboardText() const = 0;

  // Copies `area` of the pixel rows (image coordinates, top row 0) to the window
  // at client position (x, y). Copies collect until FlushPresent shows them at once.
  virtual void Present(const PixelRows& pixels, const Rect& area, int x, int y) = 0;
  virtual void FlushPresent() = 0;

  virtual void MessageBox(const std::string& title, const std::string& text) = 0;

  // Text (8-bit characters) in the named face; false when the face can't be had.
  virtual bool RenderText(const std::string& text, const TextStyle& style, TextImage& out) = 0;
  virtual bool MeasureText(const std::string& text, const TextStyle& style, int& width, int& height) = 0;

  // The machine's sound output.
  virtual AudioBackend& Audio() = 0;
};

}  // namespace platform
