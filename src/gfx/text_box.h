#pragma once
#include <string>

#include "gfx/button.h"
#include "gfx/font_spec.h"
#include "gfx/lettering.h"

// A one-line text entry. Its frame shows the edit's looks (0 normal, 1 pressed,
// 2 hovered when there are more than two); over it lie the visible part of the text
// and, while it has the focus, a blinking caret.
class TextBox : public Button {
public:
  explicit TextBox(Lettering& lettering) : lettering_(lettering) {}

  bool Load(const std::string& path) override;
  void CopyFrom(const Sprite* source) override;
  void Animate(int elapsed) override;
  bool HandleMouseMove(int x, int y, bool held) override;
  bool HandleMouseDown(int x, int y) override;
  void HandleKey(int key, int modifiers) override;
  void HandleChar(char character, int modifiers) override;
  void SetFocus(bool focus) override;

  // Redraws the visible part of the text into the text image.
  void RenderText();
  // Sizes, colours and places the caret at the caret position.
  void PlaceCaret();

  const Bitmap& TextImage() const { return textImage_; }
  const Bitmap& CaretImage() const { return caretImage_; }
  bool CaretShown() const { return caretShown_; }

  std::string text;
  int maxLength = 255;
  int caret = 0;         // index into the text
  int firstVisible = 0;  // index of the first character shown
  Rect textArea{0, 0, 1, 1};  // inside the sprite
  FontSpec font;              // its background is the text area's fill colour
  bool steadyCaret = false;   // the caret stands without blinking

private:
  void AfterImagesChanged();
  // Width of the characters [from, to) in the edit's font.
  int TextWidth(int from, int to) const;
  int AreaWidth() const { return textArea.right - textArea.left; }
  // The first visible character that shows the caret at the right end of the area.
  void ScrollToCaret();
  void InsertCharacter(char character);

  Lettering& lettering_;
  Bitmap textImage_;
  Bitmap caretImage_;
  bool caretShown_ = false;
  int blinkTimer_ = 0;  // milliseconds since the caret last changed
};
