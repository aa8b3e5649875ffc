/*
 * Wraps the platform's window, event queue and clock. Create makes the window and asks OnCreate,
 * Run pumps until the quit event, and Dispatch turns each event into one virtual notification.
 * Waiting events go first, and a tick fires only when the queue is empty and the interval has
 * passed. Each handled event or tick is followed by a flush of what was presented. RequestClose
 * posts the quit that ends Run, after which OnDestroy runs and the quit's code is returned.
 */
#include "shell/window.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"
#include "shell/display_scale.h"

using platform::EventType;

Window::Window(platform::Platform& machine)
    : lettering(machine), interfaceSound(machine.Audio()), machine_(machine) {}

bool Window::Create(const std::string& title, int width, int height) {
  // A zero in either size gives 800 by 600 for both.
  if (width == 0 || height == 0) width = 800, height = 600;
  if (!machine_.CreateWindow(title, width, height)) {
    machine_.MessageBox("Error", "Can't create window");
    return false;
  }
  created_ = true;
  createdWidth_ = width;
  createdHeight_ = height;
  title_ = title.substr(0, 1023);
  ReadClientSize();
  // The default OnCreate returns false, so a window that does not override it is torn down here.
  // OnDestroy runs before the platform window goes, and created_ is cleared so that a later
  // RequestClose does nothing.
  if (!OnCreate()) {
    OnDestroy();
    machine_.DestroyWindow();
    created_ = false;
    return false;
  }
  return true;
}

void Window::Display() {
  machine_.ShowWindow();
  OnPaint();
  machine_.FlushPresent();
}

void Window::ReadClientSize() { machine_.ClientSize(clientWidth_, clientHeight_); }

int Window::Run() {
  lastTick_ = machine_.Ticks();
  running_ = true;
  while (Pump()) {
  }
  OnDestroy();
  return exitCode_;
}

bool Window::Pump() {
  platform::Event event;
  if (machine_.PollEvent(event)) {
    if (event.type == EventType::Quit) {
      exitCode_ = event.quitCode;
      running_ = false;
      return false;
    }
    Dispatch(event);
    machine_.FlushPresent();
    return true;
  }
  // Ticks come only when no event waits, and a tick is told the real gap since the last.
  // Timers and animations take all of it, but the field's physics runs a fixed number of
  // steps per tick: a machine too busy to tick on time plays in slow motion, which is
  // fairer to the player than jumps. Between ticks the loop sleeps until an event or the
  // deadline.
  const std::uint32_t now = machine_.Ticks();
  // The difference is taken in unsigned arithmetic, so it stays right across the counter's wrap: a
  // last tick of 4294967290 and a now of 10 give 16.
  const auto since = static_cast<std::int32_t>(now - lastTick_);
  if (since >= tickInterval_) {
    const std::uint32_t previous = lastTick_;
    lastTick_ = now;
    OnTick(static_cast<int>(now - previous));
    machine_.FlushPresent();
    return true;
  }
  // With the default 100 ms interval and 30 ms gone, the wait is at most 70 ms, and an event ends
  // it sooner.
  machine_.WaitEvent(tickInterval_ - since);
  return true;
}

namespace {

// Alt and F10 belong to the window system (they would open a window menu the game
// does not have), so the screens never hear of them.
bool WindowSystemKey(const platform::Event& event) {
  const bool key = event.type == EventType::KeyDown || event.type == EventType::KeyUp;
  return key && (event.key == platform::KeyAlt || event.key == platform::KeyF10);
}

}  // namespace

void Window::Dispatch(const platform::Event& event) {
  if (WindowSystemKey(event)) return;
  // The modifiers are read from the platform as the event is dispatched, not carried in it, and
  // only the key and character handlers get them.
  const int mods = machine_.ModifierState();
  switch (event.type) {
    case EventType::CloseRequest:
      RequestClose();
      break;
    case EventType::Paint:
      OnPaint();
      break;
    case EventType::Resized:
      ReadClientSize();
      OnSize();
      break;
    case EventType::MouseMove: OnMouseMove(event.x, event.y); break;
    case EventType::LButtonDown: OnLButtonDown(event.x, event.y); break;
    case EventType::LButtonUp: OnLButtonUp(event.x, event.y); break;
    case EventType::RButtonDown: OnRButtonDown(event.x, event.y); break;
    case EventType::RButtonUp: OnRButtonUp(event.x, event.y); break;
    case EventType::MouseWheel: OnMouseWheel(event.key); break;
    case EventType::KeyDown: OnKeyDown(event.key, mods); break;
    case EventType::KeyUp: OnKeyUp(event.key, mods); break;
    // Characters above 127 arrive negative, as the screens expect of an 8-bit char.
    case EventType::Char: OnChar(static_cast<char>(event.key & 0xFF), mods); break;
    case EventType::Quit: break;
  }
}

void Window::RequestClose() {
  // Checking created_ makes a second request do nothing. The quit posted with code 0 then comes
  // back through Pump, which stops Run with that code.
  if (!created_) return;
  OnClose();
  machine_.DestroyWindow();
  created_ = false;
  machine_.PostQuit(0);
}

void Window::GetCursorClientPos(int& x, int& y) const { machine_.CursorClientPos(x, y); }

void Window::GetScreenSize(int& width, int& height) const { machine_.ScreenSize(width, height); }

void Window::Restore(bool restore) { machine_.MinimiseWindow(!restore); }

void Window::PlaceWindow(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  // A zero width or height keeps the current client size.
  if (width != 0) clientWidth_ = width;
  if (height != 0) clientHeight_ = height;
  machine_.PlaceWindow(left_, top_, clientWidth_, clientHeight_);
}

void Window::PlaceForScreen(int width, int height) {
  int screenW = 0, screenH = 0;
  GetScreenSize(screenW, screenH);
  // On a 1920 by 1080 screen, an 800 by 600 window gets its corner at 560, 240.
  PlaceWindow((screenW - width) / 2, (screenH - height) / 2, width, height);
}

void Window::ReadClipboardText(char* buffer, int maxChars) const {
  const std::string text = machine_.ClipboardText();
  if (text.empty()) return;
  int n = 0;
  // Copying stops at maxChars, at the text's end or at a NUL inside it, and the terminator goes
  // after the last copied character, so the buffer must hold maxChars plus one.
  for (; n < maxChars && n < static_cast<int>(text.size()) && text[n] != '\0'; ++n) buffer[n] = text[n];
  buffer[n] = '\0';
}

void Window::Present(const Bitmap* bitmap, int x, int y, std::optional<Rect> area) {
  if (!bitmap || bitmap->Empty()) return;
  Rect r{0, 0, bitmap->Width(), bitmap->Height()};
  if (area) {
    const int left = area->left, top = area->top;
    // The corner stays as given, and the width and height are absolute differences, so area {10,
    // 20, 4, 5} becomes {10, 20, 16, 35}.
    r = {left, top, left + std::abs(area->right - area->left), top + std::abs(area->bottom - area->top)};
  }
  machine_.Present(bitmap->Rows(), r, x, y);
}

void Window::SetDisplay(double scale, bool fullscreen) {
  int usableW = 0, usableH = 0;
  machine_.UsableScreenSize(usableW, usableH);
  // The scale is fitted against the size the window was created with, not its current client size,
  // so a resize does not change which scales are allowed.
  scale_ = FittingScale(scale, createdWidth_, createdHeight_, usableW, usableH);
  fullscreen_ = fullscreen;
  machine_.SetDisplay(scale_, fullscreen_);
}

double Window::LargestScale() const {
  int usableW = 0, usableH = 0;
  machine_.UsableScreenSize(usableW, usableH);
  return ::LargestScale(createdWidth_, createdHeight_, usableW, usableH);
}

double Window::StartScale() const {
  int usableW = 0, usableH = 0;
  machine_.UsableScreenSize(usableW, usableH);
  return ::StartScale(createdWidth_, createdHeight_, usableW, usableH);
}

void Window::ShowErrorMessage(const char* format, ...) const {
  char text[1024];
  va_list args;
  va_start(args, format);
  // vsnprintf cuts the text to 1023 characters and always ends it with a NUL.
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  machine_.MessageBox("", text);
}
