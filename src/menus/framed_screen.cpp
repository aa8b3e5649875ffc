/*
 * The constructor holds empty frame pieces and five 1x1 backdrops. Build loads the shared frame
 * pictures into the pieces, places them by the screen's size and puts them, the buttons and the
 * title on the display list. Show copies the covered screen's pixels under each piece into the
 * backdrops. Buttons line up along ButtonLine with ButtonGap between them, and both can be
 * overridden. Ink lines are centred italic words that hide when empty.
 */
#include "menus/framed_screen.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "data/assets.h"
#include "platform/platform.h"
#include "shell/window.h"
#include "sound/sound.h"

namespace {
constexpr std::uint32_t PaperColour = 0xE6E6E6;
constexpr std::uint32_t UncapturedColour = 0xFF0000;
// Depths: backdrops lie behind every frame piece.
constexpr int BackdropZ = 10, BottomEdgeZ = 9, EdgeZ = 2, CornerZ = -3;
// The button line stands this far above the bottom edge; buttons on it stand this far apart.
constexpr int ButtonLift = 20, UsualButtonGap = 24;
// A line of words on the sheet: the sheet's ink, margins clear of the torn edges.
constexpr std::uint32_t Ink = 0x8000B4;
constexpr int InkLineHeight = 28, InkLineMargin = 30, InkLineZ = -3;

using asset::Background;
}  // namespace

FramedScreen::FramedScreen(Window& owner, int left, int top, int width, int height, std::unique_ptr<Sprite> title,
                           std::unique_ptr<Control> accept, std::unique_ptr<Control> cancel)
    : Screen(owner, left, top, width, height) {
  rightEdge_ = Hold(std::make_unique<Sprite>());
  leftEdge_ = Hold(std::make_unique<Sprite>());
  topEdge_ = Hold(std::make_unique<Sprite>());
  bottomEdge_ = Hold(std::make_unique<Sprite>());
  corner_ = Hold(std::make_unique<Sprite>());
  // Backdrops are adopted at once; Capture later resizes and fills their single frame.
  underBottom_ = NewBackdrop();
  underRight_ = NewBackdrop();
  underLeft_ = NewBackdrop();
  underTop_ = NewBackdrop();
  underCorner_ = NewBackdrop();
  UseTitle(std::move(title));
  UseAcceptButton(std::move(accept));
  UseCancelButton(std::move(cancel));
}

Sprite* FramedScreen::NewBackdrop() {
  auto backdrop = std::make_unique<Sprite>();
  // The 1x1 frame gives the backdrop a picture, so Adopt accepts it, and gives Capture a bitmap to
  // reallocate.
  backdrop->AddFrame(std::make_unique<Bitmap>(1, 1));
  return Adopt(backdrop);
}

void FramedScreen::Build() {
  backgroundColor = PaperColour;
  const SharedImages& images = Owner().sharedImages;
  corner_->CopyFrom(images.BackgroundImage(Background::SheetCorner));
  // The corner sits at the bottom right: in a 400x300 screen, a 50x40 corner lands at (350, 260).
  corner_->x = Width() - corner_->width;
  corner_->y = Height() - corner_->height;
  corner_->z = CornerZ;
  topEdge_->CopyFrom(images.BackgroundImage(Background::SheetTop));
  topEdge_->z = EdgeZ;
  rightEdge_->CopyFrom(images.BackgroundImage(Background::SheetRight));
  rightEdge_->x = Width() - rightEdge_->width;
  rightEdge_->y = topEdge_->height;
  rightEdge_->z = EdgeZ;
  leftEdge_->CopyFrom(images.BackgroundImage(Background::SheetLeft));
  leftEdge_->y = topEdge_->height;
  leftEdge_->z = EdgeZ;
  bottomEdge_->CopyFrom(images.BackgroundImage(Background::SheetBottom));
  bottomEdge_->y = Height() - bottomEdge_->height;
  bottomEdge_->z = BottomEdgeZ;
  for (Sprite* piece : {rightEdge_, leftEdge_, topEdge_, bottomEdge_, corner_}) Put(piece);
  AddButtons();
  SortSprites();
  PlaceTitle();
}

void FramedScreen::AddButtons() {
  Put(accept_);
  Put(cancel_);
}

void FramedScreen::LineUpButtons(std::initializer_list<Control*> buttons) {
  int buttonsWidth = 0, count = 0;
  for (const Control* button : buttons) {
    if (!button || !button->visible) continue;
    buttonsWidth += button->width;
    ++count;
  }
  const int gap = ButtonGap(buttonsWidth, count);
  // The row is centred as a whole: two 80-wide buttons with a gap of 24 in a 400-wide screen start
  // at (400 - 160 - 24) / 2 = 108 and at 212. With no visible buttons the gap term is 0.
  int x = (Width() - buttonsWidth - gap * std::max(count - 1, 0)) / 2;
  for (Control* button : buttons) {
    if (!button || !button->visible) continue;
    button->x = x;
    button->y = ButtonLine() - button->height;
    x += button->width + gap;
  }
}

RichText* FramedScreen::AddInkLine(int y) {
  auto line = std::make_unique<RichText>(Owner().lettering);
  line->font.textColor = Ink;
  line->font.backColor = PaperColour;
  line->font.style = FontSpec::Italic;
  line->font.size = 14;
  std::strncpy(line->font.face, "Times New Roman", sizeof line->font.face - 1);
  line->x = InkLineMargin;
  line->y = y;
  line->z = InkLineZ;
  line->width = Width() - 2 * InkLineMargin;
  line->height = InkLineHeight;
  line->moving = false;
  line->AppendText(" ", RichText::MarkupCentred, 0);
  RichText* kept = Adopt(line);
  // The line starts hidden; a null from Adopt is returned to the caller as is.
  if (kept) ShowSprite(kept, false);
  return kept;
}

std::string FramedScreen::SkillRaisedWords(std::optional<int> skill) {
  constexpr const char* Names[] = {"Novice", "Expert", "Master", "Custom"};
  // No skill, or an index outside the four names, gives ""; skill 2 gives "Play raised the skill
  // to Master.".
  if (!skill || *skill < 0 || *skill >= static_cast<int>(std::size(Names))) return "";
  return std::string("Play raised the skill to ") + Names[*skill] + ".";
}

void FramedScreen::WriteInkLine(RichText& line, const std::string& words) {
  line.ClearText();
  // Empty words still write one space, and the line is hidden.
  line.AppendText(words.empty() ? " " : words, RichText::MarkupCentred, 0);
  line.lastVisible = false;
  ShowSprite(&line, !words.empty());
}

// The line is read from bottomEdge_'s placed y, so it holds only after Build has placed that edge:
// a 500-high screen with a 40-high edge gives 440.
int FramedScreen::ButtonLine() const { return static_cast<int>(bottomEdge_->y) - ButtonLift; }

int FramedScreen::ButtonGap(int, int) const { return UsualButtonGap; }

void FramedScreen::SetTitle(std::unique_ptr<Sprite> title) {
  title_ = Hold(std::move(title));
  PlaceTitle();
}

void FramedScreen::PlaceTitle() {
  if (!title_) return;
  title_->x = (Width() - title_->width) / 2;
  title_->y = 0;
  title_->z = 0;
  Put(title_);
}

void FramedScreen::Capture(Sprite* backdrop, const Screen* below, int left, int top, int width, int height) {
  // The first frame is reallocated at the strip's size and filled with UncapturedColour, which
  // stays wherever nothing is drawn over it.
  Bitmap& image = *backdrop->frames.front();
  image.Allocate(width, height, UncapturedColour);
  backdrop->width = width;
  backdrop->height = height;
  backdrop->x = left;
  backdrop->y = top;
  backdrop->z = BackdropZ;
  // The covered screen's back buffer is offset by the gap between the two screens' origins plus
  // the strip's place. A screen at left 100 over one at 0, with a strip at 20, draws the buffer at
  // x -120, so the buffer's column 120 lands in the strip's first column.
  if (below) image.Draw(below->BackBuffer(), below->Left() - Left() - left, below->Top() - Top() - top);
}

void FramedScreen::Show() {
  Screen* below = Owner().CurrentScreen();
  // What the key or click that opened this screen changed below (the pause, the
  // hints taken down) is not drawn yet; the frame's edges must show it as it now is.
  if (below) below->RedrawDirty();
  const int w = Width(), h = Height();
  const int topH = topEdge_->height, bottomH = bottomEdge_->height;
  const int leftW = leftEdge_->width, rightW = rightEdge_->width;
  // The bottom strip spans the full width and the right strip the full height. The left strip lies
  // only between the top and bottom edges. The corner's strip is the part of the corner not
  // already inside the right and bottom strips.
  Capture(underBottom_, below, 0, h - bottomH, w, bottomH);
  Capture(underRight_, below, w - rightW, 0, rightW, h);
  Capture(underLeft_, below, 0, topH, leftW, h - topH - bottomH);
  Capture(underTop_, below, 0, 0, topEdge_->width, topH);
  Capture(underCorner_, below, static_cast<int>(corner_->x), static_cast<int>(corner_->y),
          corner_->width - rightW, corner_->height - bottomH);
  Owner().interfaceSound.Play(asset::Number(asset::InterfaceSound::OpenClose), false);
  Screen::Show();
}

Screen* FramedScreen::Close(int result) {
  Owner().interfaceSound.Play(asset::Number(asset::InterfaceSound::OpenClose), false);
  return Screen::Close(result);
}

Control* FramedScreen::OnLButtonUp(int x, int y) {
  Control* control = Screen::OnLButtonUp(x, y);
  // Any release over a control clicks, whether or not it made a button click.
  if (control) Owner().interfaceSound.Play(asset::Number(asset::InterfaceSound::Click), false);
  return control;
}

int FramedScreen::OnKeyDown(int key, int modifiers) {
  if (key == platform::KeyEnter) OnAccept();
  else if (key == platform::KeyEscape || key == platform::KeyPadB) OnCancel();
  else Screen::OnKeyDown(key, modifiers);
  // Returns 0 whichever branch ran, including keys passed on to Screen::OnKeyDown.
  return 0;
}

void FramedScreen::OnButtonClick(Control* control) {
  // A null control, or any control other than accept and cancel, does nothing here.
  if (!control) return;
  if (control == accept_) OnAccept();
  else if (control == cancel_) OnCancel();
}
