/*
 * Edits one line of text over a button's frames. The text is drawn into its own image placed at
 * the text area, and a caret image follows it; both are appended to the displayed list after the
 * button's own entry. firstVisible is the first character drawn and caret the insertion index. The
 * key and character handlers move these, draw the text again and then place the caret. Gaining
 * focus adds the caret image, losing it removes that image, and Animate blinks the caret by
 * swapping its fill colour and colour key.
 */
#include "gfx/text_box.h"

#include <algorithm>

#include "platform/platform.h"

namespace {
constexpr int BlinkInterval = 300;
constexpr int CaretWidth = 2;
constexpr int CaretDrop = 3;  // pixels between the area's top and the caret's
}  // namespace

bool TextBox::Load(const std::string& path) {
  const bool loaded = Button::Load(path);
  AfterImagesChanged();
  return loaded;
}

void TextBox::CopyFrom(const Sprite* source) {
  Button::CopyFrom(source);
  AfterImagesChanged();
}

void TextBox::AfterImagesChanged() {
  // The new images replaced the displayed list, caret included.
  caretShown_ = false;
  displayed.push_back(&textImage_);
  // The text area's right and bottom edges follow the new image size.
  textArea.right = width;
  textArea.bottom = height;
}

int TextBox::TextWidth(int from, int to) const {
  if (to <= from) return 0;
  int w = 0, h = 0;
  // The measure's success is not checked; on failure the width stays 0.
  lettering_.Measure(text.substr(from, to - from), font, w, h);
  return w;
}

void TextBox::ScrollToCaret() {
  firstVisible = 0;
  while (firstVisible < caret && AreaWidth() < TextWidth(firstVisible, caret)) ++firstVisible;
  if (firstVisible > 0) --firstVisible;
}

void TextBox::RenderText() {
  textImage_.xOffset = textArea.left;
  textImage_.yOffset = textArea.top;
  // The image is at least 1 by 1, even for an empty area.
  textImage_.Allocate(std::max(AreaWidth(), 1), std::max(textArea.bottom - textArea.top, 1));
  FontSpec onArea = font;
  onArea.backColor = textImage_.fillColor;
  if (firstVisible < static_cast<int>(text.size())) {
    lettering_.Draw(textImage_, text.substr(firstVisible), onArea, 0, 0);
  }
  // The text lies over the edit's frame: its background must not hide it.
  textImage_.SetColorKey(-1);
}

void TextBox::PlaceCaret() {
  // The caret's height is the font size, at least 1.
  caretImage_.Allocate(CaretWidth, std::max(font.size, 1), font.textColor);
  caretImage_.SetColorKey(font.backColor);
  caretImage_.xOffset = textArea.left + (text.empty() ? 0 : TextWidth(firstVisible, caret));
  caretImage_.yOffset = textArea.top + CaretDrop;
}

void TextBox::Animate(int elapsed) {
  if (caretImage_.Empty() || steadyCaret) return;
  blinkTimer_ += elapsed;
  // The caret changes only once more than 300 ms have gathered.
  if (blinkTimer_ <= BlinkInterval) return;
  blinkTimer_ = 0;
  const bool showingBackground = caretImage_.fillColor == font.backColor;
  caretImage_.fillColor = showingBackground ? font.textColor : font.backColor;
  caretImage_.SetColorKey(showingBackground ? font.backColor : font.textColor);
  caretImage_.Fill();
}

bool TextBox::HandleMouseMove(int px, int py, bool held) {
  if (!held && Hit(px, py)) {
    // The hovered look is shown only when there are more than two sequences.
    if (sequenceCount > 2) ShowLook(LookHovered);
    return true;
  }
  ShowLook(LookNormal);
  return false;
}

bool TextBox::HandleMouseDown(int px, int py) {
  if (!Hit(px, py)) {
    // A click anywhere else on the screen takes the focus away.
    SetFocus(false);
    SetFrame(0, -1);
    return false;
  }
  SetFocus(true);
  ShowPressed();
  return true;
}

void TextBox::SetFocus(bool focus) {
  focused = focus;
  if (!focus) {
    // The caret image is the last displayed entry, and it is removed only if it was shown.
    if (caretShown_) displayed.pop_back();
    caretShown_ = false;
    return;
  }
  if (!caretShown_) displayed.push_back(&caretImage_);
  caretShown_ = true;
  // Gaining focus always puts the caret at the start of the text.
  caret = 0;
  firstVisible = 0;
  RenderText();
  PlaceCaret();
}

void TextBox::HandleKey(int key, int) {
  const int length = static_cast<int>(text.size());
  switch (key) {
    case platform::KeyLeft:
      if (caret == 0) return;
      // Moving left from the first visible character scrolls one character to the left.
      if (caret == firstVisible) {
        --firstVisible;
        RenderText();
      }
      --caret;
      break;
    case platform::KeyRight:
      if (caret >= length) return;
      // Scrolls one character when the text up to the caret already overflows the area.
      if (AreaWidth() < TextWidth(firstVisible, caret)) {
        ++firstVisible;
        RenderText();
      }
      ++caret;
      break;
    case platform::KeyDelete:
      if (caret < length) {
        text.erase(caret, 1);
        RenderText();
      }
      // The caret stays where it was, so it is not placed again.
      return;
    case platform::KeyHome:
      caret = firstVisible = 0;
      RenderText();
      break;
    case platform::KeyEnd:
      caret = length;
      ScrollToCaret();
      RenderText();
      break;
    default:
      return;
  }
  PlaceCaret();
}

void TextBox::InsertCharacter(char character) {
  const bool printable = character >= 32;  // a signed char: 128 and above are negative
  // Text at maxLength takes no more characters; the caller draws the text again.
  if (!printable || static_cast<int>(text.size()) >= maxLength) return;
  text.insert(text.begin() + caret, character);
  ++caret;
  if (AreaWidth() < TextWidth(firstVisible, caret)) ++firstVisible;
}

void TextBox::HandleChar(char character, int) {
  if (character == platform::KeyBackspace) {
    if (!text.empty() && caret > 0) {
      // Backspace removes the character before the caret, then scrolls to keep the caret in view.
      text.erase(--caret, 1);
      ScrollToCaret();
    }
  } else if (character != platform::KeyTab && character != platform::KeyEnter) {
    InsertCharacter(character);
  }
  RenderText();
  PlaceCaret();
}
