/*
 * Stands in for a machine with a display. It keeps a window record and an event queue that tests
 * fill. Its clock moves only through Advance, SetTime, WaitEvent and SleepUntil. The window is an
 * image in memory: FitWindow resizes the ScaledPicture to the game size and a window size from
 * scale or fullscreen, and reallocates the image. Present copies into the picture and shows it
 * into the image at once. Mouse events wait in window pixels and become game pixels as they are
 * polled.
 */
#include "platform/headless_platform.h"

#include <algorithm>

#include "platform/headless_audio.h"

namespace platform {

HeadlessPlatform::HeadlessPlatform()
    : text_(std::make_unique<TextRenderer>()), audio_(std::make_unique<HeadlessAudio>()) {}

bool HeadlessPlatform::CreateWindow(const std::string& title, int width, int height) {
  // After RefuseWindows nothing is created or recorded.
  if (refuseWindows_) return false;
  created_ = true;
  title_ = title;
  width_ = width;
  height_ = height;
  // Sizes the window image now, so a Present has somewhere to land.
  FitWindow();
  return true;
}

void HeadlessPlatform::DestroyWindow() {
  // The place, size and title stay recorded.
  created_ = visible_ = false;
}

void HeadlessPlatform::PlaceWindow(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  // Only a change of size refits the picture and queues Resized; a move alone just records the
  // place. Either way the window becomes visible.
  if (width != width_ || height != height_) {
    width_ = width;
    height_ = height;
    FitWindow();
    events_.push_back({EventType::Resized});
  }
  visible_ = true;
}

void HeadlessPlatform::SetDisplay(double scale, bool fullscreen) {
  scale_ = scale;
  fullscreen_ = fullscreen;
  FitWindow();
}

void HeadlessPlatform::FitWindow() {
  // Fullscreen takes the whole screen. Otherwise the game size is scaled through ScreenPixels.
  const int windowWidth = fullscreen_ ? screenW_ : ScreenPixels(width_, scale_);
  const int windowHeight = fullscreen_ ? screenH_ : ScreenPixels(height_, scale_);
  picture_.Resize(width_, height_, windowWidth, windowHeight);
  // Every fit clears the image to 0, and then shows the picture into it. The row stride is the
  // width times four bytes, one 0x00RRGGBB word per pixel.
  window_.assign(static_cast<size_t>(WindowWidth()) * WindowHeight(), 0);
  picture_.Show(reinterpret_cast<std::uint8_t*>(window_.data()), WindowWidth() * 4);
}

void HeadlessPlatform::ClientSize(int& width, int& height) const {
  width = width_;
  height = height_;
}

bool HeadlessPlatform::PollEvent(Event& event) {
  if (events_.empty()) return false;
  event = events_.front();
  events_.pop_front();
  if (event.type == EventType::MouseMove || event.type == EventType::LButtonDown ||
      event.type == EventType::LButtonUp || event.type == EventType::RButtonDown ||
      event.type == EventType::RButtonUp) {
    cursorX_ = event.x;
    cursorY_ = event.y;
    // The window-pixel position is kept as the cursor, and the event leaves in game pixels.
    picture_.View().ToGame(cursorX_, cursorY_, event.x, event.y);
  }
  return true;
}

void HeadlessPlatform::WaitEvent(int timeoutMs) {
  // A wait with nothing queued passes the whole timeout at once. With events queued the clock
  // stays still.
  if (events_.empty() && timeoutMs > 0) now_ += static_cast<std::uint32_t>(timeoutMs);
}

void HeadlessPlatform::PostQuit(int code) {
  Event quit{EventType::Quit};
  quit.quitCode = code;
  // Pushed to the front, so the quit is polled before anything already queued.
  events_.push_front(quit);
}

void HeadlessPlatform::SleepUntil(std::uint32_t deadline) {
  // The signed difference keeps working across a wrapped tick count. With now 0xFFFFFFF0 and
  // deadline 0x10 it is +32, and the clock moves. A deadline already past leaves the clock as it
  // is.
  if (static_cast<std::int32_t>(deadline - now_) > 0) now_ = deadline;
}

void HeadlessPlatform::CursorClientPos(int& x, int& y) const { picture_.View().ToGame(cursorX_, cursorY_, x, y); }

std::optional<Rect> HeadlessPlatform::ConfinementInWindow() const {
  if (!confinement_) return std::nullopt;
  const Rect& band = *confinement_;
  // The band is held in screen game pixels. Taking off the window's place makes it relative to the
  // window, and the viewport then maps it to window pixels.
  return picture_.View().ToWindow({band.left - left_, band.top - top_, band.right - left_, band.bottom - top_});
}

void HeadlessPlatform::ScreenSize(int& width, int& height) const {
  // Reported in game pixels at the current scale: a 1280-wide screen at scale 2 gives 640.
  width = static_cast<int>(screenW_ / scale_);
  height = static_cast<int>(screenH_ / scale_);
}

void HeadlessPlatform::UsableScreenSize(int& width, int& height) const {
  width = usableW_;
  height = usableH_;
}

void HeadlessPlatform::PushMouse(EventType type, int x, int y) {
  Event event{type};
  event.x = x;
  event.y = y;
  events_.push_back(event);
}

void HeadlessPlatform::PushKey(int key, int character) {
  Event down{EventType::KeyDown};
  down.key = key;
  events_.push_back(down);
  if (character != 0) {
    Event ch{EventType::Char};
    ch.key = character;
    events_.push_back(ch);
  }
  Event up{EventType::KeyUp};
  up.key = key;
  events_.push_back(up);
}

// Shown at once, so that a test sees each copy without waiting for the flush.
void HeadlessPlatform::Present(const PixelRows& pixels, const Rect& area, int x, int y) {
  // With no pixels, or before a window exists, nothing is copied or counted.
  if (!pixels.data || !created_) return;
  ++presents_;
  picture_.Copy(pixels, area, x, y);
  picture_.Show(reinterpret_cast<std::uint8_t*>(window_.data()), WindowWidth() * 4);
}

void HeadlessPlatform::FlushPresent() { ++flushes_; }

void HeadlessPlatform::MessageBox(const std::string& title, const std::string& text) {
  // Kept as "title: text", or the text alone when the title is empty.
  messages_.push_back(title.empty() ? text : title + ": " + text);
}

bool HeadlessPlatform::RenderText(const std::string& text, const TextStyle& style, TextImage& out) {
  return text_->Render(text, style, out);
}

bool HeadlessPlatform::MeasureText(const std::string& text, const TextStyle& style, int& width,
                                   int& height) {
  return text_->Measure(text, style, width, height);
}

}  // namespace platform
