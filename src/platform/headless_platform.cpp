#include "platform/headless_platform.h"

#include <algorithm>

namespace platform {

HeadlessPlatform::HeadlessPlatform() : text_(std::make_unique<TextRenderer>()) {}

bool HeadlessPlatform::CreateWindow(const std::string& title, int width, int height) {
  created_ = true;
  title_ = title;
  width_ = width;
  height_ = height;
  frame_.assign(static_cast<size_t>(width_) * height_, 0);
  return true;
}

void HeadlessPlatform::DestroyWindow() {
  created_ = visible_ = false;
}

void HeadlessPlatform::PlaceWindow(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  if (width != width_ || height != height_) {
    width_ = width;
    height_ = height;
    frame_.assign(static_cast<size_t>(width_) * height_, 0);
    events_.push_back({EventType::Resized});
  }
  visible_ = true;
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
  }
  return true;
}

void HeadlessPlatform::WaitEvent(int timeoutMs) {
  if (events_.empty() && timeoutMs > 0) now_ += static_cast<std::uint32_t>(timeoutMs);
}

void HeadlessPlatform::PostQuit(int code) {
  Event quit{EventType::Quit};
  quit.quitCode = code;
  events_.push_front(quit);
}

void HeadlessPlatform::SleepUntil(std::uint32_t deadline) {
  if (static_cast<std::int32_t>(deadline - now_) > 0) now_ = deadline;
}

void HeadlessPlatform::CursorClientPos(int& x, int& y) const {
  x = cursorX_;
  y = cursorY_;
}

void HeadlessPlatform::ScreenSize(int& width, int& height) const {
  width = screenW_;
  height = screenH_;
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

void HeadlessPlatform::Present(const PixelRows& pixels, const Rect& area, int x, int y) {
  if (!pixels.data || !created_) return;
  ++presents_;
  for (int row = std::max(area.top, 0); row < std::min(area.bottom, pixels.height); ++row) {
    const int wy = y + row;
    if (wy < 0 || wy >= height_) continue;
    const std::uint8_t* src = pixels.data + (pixels.height - 1 - row) * pixels.stride;
    for (int col = std::max(area.left, 0); col < std::min(area.right, pixels.width); ++col) {
      const int wx = x + col;
      if (wx < 0 || wx >= width_) continue;
      const std::uint8_t* p = src + col * 3;
      frame_[wy * width_ + wx] = p[0] | (p[1] << 8) | (p[2] << 16);
    }
  }
}

void HeadlessPlatform::FlushPresent() { ++flushes_; }

void HeadlessPlatform::MessageBox(const std::string& title, const std::string& text) {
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
