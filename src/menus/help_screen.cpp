#include "menus/help_screen.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "data/assets.h"
#include "data/game_folder.h"
#include "menus/help_text.h"
#include "platform/key_names.h"
#include "platform/platform.h"
#include "shell/start_failure.h"
#include "shell/window.h"

namespace {

using asset::Background;

constexpr int ButtonZ = -4, TextZ = -8, CornerZ = -3, EdgeZ = 2, BottomEdgeZ = 9;
constexpr std::uint32_t Ink = 0x8000B4;
// The text's background, keyed out: the sheet's own colour, so that the letters'
// smoothed edges blend into the sheet rather than into a fringe of another colour.
constexpr std::uint32_t TextKey = 0xE6E6E6;
constexpr int TextSize = 11;
// Left margins of the text: prose (the same on every page), blot lines (their pictures
// fill the column left of them) and bonus lines (likewise, narrower).
constexpr int ProseMargin = 30, BlotIndent = 170, BonusIndent = 70;
// Every paragraph and every bonus line starts this much further right.
constexpr int ParagraphIndent = 24;
// A bonus line this short is the blank between the two halves of the list.
constexpr std::size_t ShortestBonusLine = 5;

template <class T>
std::unique_ptr<T> CopyOf(const Sprite* picture) {
  auto sprite = std::make_unique<T>();
  sprite->CopyFrom(picture);
  return sprite;
}

// Takes the text up to the next line feed off the front of `rest`; empty once it is used up.
std::string NextLine(const char*& rest) {
  const char* end = std::strchr(rest, '\n');
  if (!end) end = rest + std::strlen(rest);
  std::string line(rest, end);
  rest = *end ? end + 1 : end;
  return line;
}

std::unique_ptr<Sprite> LoadIconsOrEnd(const GameFolder& folder, asset::Picture name) {
  auto icons = std::make_unique<Sprite>();
  const std::string path = folder.File(asset::Path(name));
  if (!icons->Load(path)) {
    throw StartFailure("Error: file " + asset::FileName(name) + " " + PictureFault(path) + "!");
  }
  return icons;
}

}  // namespace

HelpScreen::HelpScreen(Window& owner, int left, int top, int width, int height)
    : FramedScreen(owner, left, top, width, height),
      text_(Hold(std::make_unique<RichText>(Owner().lettering))),
      pageNumber_(Hold(std::make_unique<RichText>(Owner().lettering))) {}

void HelpScreen::Build() {
  UseTitle(CopyOf<Sprite>(Owner().sharedImages.BackgroundImage(Background::HelpTitle)));
  UseAcceptButton(CopyOf<Button>(Owner().sharedImages.ButtonImage(asset::Button::Close)));
  FramedScreen::Build();
  PlaceButtons();
  UseOwnFrame();
  LoadIcons();
  SortSprites();
  page_ = 0;
  FillHelpPage();
  lastPage_ = text_->pageCount;
  Put(text_);
  ShowPageNumber();
  Put(pageNumber_);
}

// Placed against the standard frame, which is still in place.
void HelpScreen::PlaceButtons() {
  Title()->y = topEdge_->height + 20;
  Title()->z = 0;
  Control* close = AcceptButton();
  LineUpButtons({close});
  close->z = ButtonZ;

  auto forward = CopyOf<Button>(Owner().sharedImages.ButtonImage(asset::Button::PageForward));
  forward->x = rightEdge_->x - 10 - forward->width;
  forward->y = bottomEdge_->y - 90 - forward->height;
  forward->z = ButtonZ;
  auto back = CopyOf<Button>(Owner().sharedImages.ButtonImage(asset::Button::PageBack));
  back->x = rightEdge_->x - 10 - back->width;
  back->y = topEdge_->height + 60;
  back->z = ButtonZ;
  pageBack_ = Hold(std::move(back));
  pageForward_ = Hold(std::move(forward));
  Put(pageBack_);
  Put(pageForward_);
}

void HelpScreen::UseOwnFrame() {
  const SharedImages& images = Owner().sharedImages;
  corner_->CopyFrom(images.BackgroundImage(Background::HelpCorner));
  corner_->x = Width() - corner_->width;
  corner_->y = Height() - corner_->height;
  corner_->z = CornerZ;
  topEdge_->CopyFrom(images.BackgroundImage(Background::HelpTop));
  topEdge_->z = EdgeZ;
  rightEdge_->CopyFrom(images.BackgroundImage(Background::HelpRight));
  rightEdge_->x = Width() - rightEdge_->width;
  rightEdge_->y = topEdge_->height;
  rightEdge_->z = EdgeZ;
  leftEdge_->CopyFrom(images.BackgroundImage(Background::HelpLeft));
  leftEdge_->y = topEdge_->height;
  leftEdge_->z = EdgeZ;
  bottomEdge_->CopyFrom(images.BackgroundImage(Background::HelpBottom));
  bottomEdge_->y = Height() - bottomEdge_->height;
  bottomEdge_->z = BottomEdgeZ;
}

void HelpScreen::LoadIcons() {
  bonusIcons_ = LoadIconsOrEnd(Owner().gameFolder, asset::Picture::BonusIcons);
  blotIcons_ = LoadIconsOrEnd(Owner().gameFolder, asset::Picture::BlotIcons);
}

void HelpScreen::FillHelpPage() {
  text_->ClearText();
  PlaceTextBlock();
  FontSpec& font = text_->font;
  font.textColor = Ink;
  font.backColor = TextKey;
  font.style = FontSpec::Italic;
  font.size = TextSize;
  std::strncpy(font.face, "Times New Roman", sizeof font.face - 1);
  text_->shadow = false;

  AppendParagraphs(HelpIntroduction);
  AppendBlotList(HelpBlotList);
  AppendParagraphs(HelpRules);
  AppendBonusList(HelpBonusList);
  AppendParagraphs(HelpClosing);
  StartNextPage();
  AppendParagraphs(HelpControls);
  if (const std::string moved = MovedKeysWords(); !moved.empty()) AppendParagraphs(moved.c_str());
  StartNextPage();
  AppendParagraphs(HelpSettings);
}

std::string HelpScreen::MovedKeysWords() const {
  if (!playKeys) return "";
  std::string moved;
  for (int each = 0; each < PlayActionCount; ++each) {
    const auto action = static_cast<PlayAction>(each);
    if (!playKeys->contains(ActionName(action))) continue;
    moved += moved.empty() ? "" : ", ";
    moved += std::string(ActionWords(action)) + ": " + platform::KeyName(KeyOf(*playKeys, action));
  }
  if (moved.empty()) return "";
  return "~underline Your\xA0" "keys. ~normal ~italic The options moved these keys from the ones above: " + moved +
         ". ~newline ";
}

void HelpScreen::AppendParagraphs(const char* text) {
  const char* rest = text;
  text_->firstLineIndent = ParagraphIndent;
  for (bool last = false; !last;) {
    last = !std::strchr(rest, '\n');
    const std::string paragraph = NextLine(rest);
    text_->cursorX = ProseMargin;
    if (BetterOnNextPage(paragraph)) StartNextPage();
    text_->AppendText(paragraph, RichText::MarkupJustified, page_);
  }
}

bool HelpScreen::BetterOnNextPage(const std::string& paragraph) const {
  return text_->cursorY > 0 && text_->PageBreaksFor(paragraph, RichText::MarkupJustified, text_->cursorY) > 0 &&
         text_->PageBreaksFor(paragraph, RichText::MarkupJustified, 0) == 0;
}

// The layout breaks the page before the next line once the cursor stands at the foot.
void HelpScreen::StartNextPage() { text_->cursorY = text_->height; }

void HelpScreen::PlaceTextBlock() {
  const int titleBottom = static_cast<int>(Title()->y) + Title()->height;
  text_->x = leftEdge_->width + 10;
  text_->y = titleBottom + 10;
  text_->z = TextZ;
  text_->width = static_cast<int>(rightEdge_->x) - 40 - leftEdge_->width;
  text_->height = static_cast<int>(bottomEdge_->y) - AcceptButton()->height - 40 - (titleBottom + 20);
}

void HelpScreen::AppendBlotList(const char* list) {
  text_->firstLineIndent = 0;
  for (const auto& icon : blotIcons_->frames) AppendListLine(NextLine(list), *icon, BlotIndent);
}

void HelpScreen::AppendBonusList(const char* list) {
  text_->firstLineIndent = ParagraphIndent;
  for (const auto& icon : bonusIcons_->frames) {
    const std::string line = NextLine(list);
    if (line.size() < ShortestBonusLine) {
      // The blank between the two halves of the list: no picture.
      text_->AppendText(line + "\n", RichText::MarkupJustified, page_);
    } else {
      AppendListLine(line, *icon, BonusIndent);
    }
  }
}

// The picture goes in the column left of the line, level with its first row. A line
// whose picture would not fit above the foot of the page starts the next page, so a
// picture is never cut off or left apart from its line.
void HelpScreen::AppendListLine(const std::string& line, const Bitmap& icon, int column) {
  text_->cursorX = column;
  int top = text_->cursorY;
  int page = text_->currentPage;
  if (top + std::max(icon.Height(), LineHeight(line)) >= text_->height || BetterOnNextPage(line)) {
    StartNextPage();
    top = 0;
    ++page;
  }
  if (page == page_) text_->TextImage()->Draw(&icon, (column - icon.Width()) / 2, top);
  text_->AppendText(line, RichText::MarkupJustified, page_);
}

int HelpScreen::LineHeight(const std::string& text) const {
  int width = 0, height = 0;
  Owner().lettering.Measure(text, text_->font, width, height);
  return height;
}

void HelpScreen::Show() {
  page_ = 0;
  FillHelpPage();
  LineUpButtons({AcceptButton()});
  AcceptButton()->z = 0;
  UpdatePageButtons();
  FramedScreen::Show();
}

std::string HelpScreen::PageLabel() const {
  return "Page " + std::to_string(page_ + 1) + " of " + std::to_string(lastPage_ + 1);
}

// Level with the close button, at the prose's margin.
void HelpScreen::ShowPageNumber() {
  RichText& line = *pageNumber_;
  line.font = text_->font;
  line.font.style = FontSpec::Italic;
  line.shadow = false;
  line.ClearText();
  const std::string label = PageLabel();
  const int height = LineHeight(label);
  line.x = text_->x + ProseMargin;
  line.y = AcceptButton()->y + (AcceptButton()->height - height) / 2;
  line.z = TextZ;
  line.width = std::max(static_cast<int>(AcceptButton()->x - line.x), 1);
  line.height = height + 1;
  line.AppendText(label, RichText::PlainLeft, 0);
}

void HelpScreen::TurnPage(int step) {
  page_ += step;
  FillHelpPage();
  UpdatePageButtons();
  Redraw();
}

void HelpScreen::UpdatePageButtons() {
  ShowSprite(pageBack_, page_ != 0);
  ShowSprite(pageForward_, page_ != lastPage_);
  ShowPageNumber();
}

int HelpScreen::OnKeyDown(int key, int modifiers) {
  const bool back = key == platform::KeyUp || key == platform::KeyPageUp;
  const bool forward = key == platform::KeyDown || key == platform::KeyPageDown;
  if (back && pageBack_->visible) TurnPage(-1);
  else if (forward && pageForward_->visible) TurnPage(1);
  return FramedScreen::OnKeyDown(key, modifiers);
}

void HelpScreen::OnMouseWheel(int steps) {
  if (steps > 0 && pageBack_->visible) TurnPage(-1);
  else if (steps < 0 && pageForward_->visible) TurnPage(1);
}

void HelpScreen::OnButtonClick(Control* control) {
  FramedScreen::OnButtonClick(control);
  if (control == pageBack_) TurnPage(-1);
  else if (control == pageForward_) TurnPage(1);
}
