#include "menus/top_ten_screen.h"

#include <cstdio>
#include <cstring>

#include "data/score_table.h"
#include "gamescreen/game_screen.h"
#include "gfx/button.h"
#include "menus/shared_images.h"

namespace {
enum Picture : int { TitlePicture = 20, UpperFlourish = 43, LowerFlourish = 44 };
enum ButtonPicture : int { ClosePicture = 12, ClearPicture = 15 };
constexpr int kButtonZ = -4, kRowZ = -3, kFlourishZ = -5;
constexpr int kNameX = 25, kNameWidth = 180, kScoreX = kNameX + kNameWidth + 5, kScoreWidth = 100;
constexpr int kRowHeight = 30, kRowPitch = 27, kFirstRowGap = 71;
// Zero rows made by showing, and those that replace a cleared category.
constexpr const char* kShownDate = "00-00-00";
constexpr const char* kClearedDate = "USD";
constexpr int kZeroRows = 11;

FontSpec RowFont() {
  FontSpec font;
  font.textColor = 0x8000B4;
  font.backColor = 0x000100;
  font.style = FontSpec::Italic;
  font.size = 14;
  std::strncpy(font.face, "Times New Roman", sizeof font.face - 1);
  return font;
}

std::unique_ptr<RichText> RowBlock(int x, int y, int width) {
  auto block = std::make_unique<RichText>();
  block->x = x;
  block->y = y;
  block->z = kRowZ;
  block->width = width;
  block->height = kRowHeight;
  return block;
}
}  // namespace

TopTenScreen::TopTenScreen(Window& owner, GameScreen& game, ScoreTable& table, int left, int top, int width,
                           int height)
    : FramedScreen(owner, left, top, width, height), game_(game), table_(table) {}

void TopTenScreen::Build() {
  UseTitle(BackgroundCopy(TitlePicture));
  UseAcceptButton(ButtonCopy(ClosePicture));
  Control* close = AcceptButton();
  close->x = 60;
  close->y = Height() - close->height - 45;
  close->z = kButtonZ;
  FramedScreen::Build();

  Sprite* title = Title();
  title->y = topEdge_->height + 10;
  const int titleBottom = static_cast<int>(title->y) + title->height;
  for (int row = 0; row < kRows; ++row) {
    const int y = titleBottom + kFirstRowGap + kRowPitch * row;
    auto name = RowBlock(kNameX, y, kNameWidth);
    auto score = RowBlock(kScoreX, y, kScoreWidth);
    name->shadow = true;
    name->AppendText("  ", RichText::MarkupLeft, 0);
    score->AppendText("  ", RichText::MarkupLeft, 0);
    names_[row] = Adopt(name);
    scores_[row] = Adopt(score);
  }

  auto clear = ButtonCopy(ClearPicture);
  clear->x = Width() - clear->width - 80;
  clear->y = Height() - clear->height - 49;
  clear->z = kButtonZ;
  clear_ = Adopt(clear);

  auto lower = BackgroundCopy(LowerFlourish);
  lower->x = (Width() - lower->width) / 2;
  lower->y = close->y - lower->height - 25;
  lower->z = kFlourishZ;
  lowerFlourish_ = Adopt(lower);
  auto upper = BackgroundCopy(UpperFlourish);
  upper->x = (Width() - upper->width) / 2;
  upper->y = titleBottom + 25;
  upper->z = kFlourishZ;
  upperFlourish_ = Adopt(upper);
}

void TopTenScreen::AddZeroRows(const char* date) {
  const std::string row = std::string(date) + "\tNOBODY\t" + category_ + "\t0";
  for (int i = 0; i < kZeroRows; ++i) table_.AddEntry(row);
}

void TopTenScreen::Show(Screen** slot) {
  category_ = game_.ScoreCategory();
  AddZeroRows(kShownDate);
  FillRows();
  FramedScreen::Show(slot);
  // A new game may start once this screen closes.
  game_.GameOverPending = false;
}

void TopTenScreen::FillRows() {
  int row = 0;
  bool anyPoints = false;
  const auto& entries = table_.Entries();
  for (auto it = entries.rbegin(); it != entries.rend() && row < kRows; ++it) {
    if (it->second.category != category_) continue;
    WriteRow(row++, it->second.name, it->first);
    anyPoints = anyPoints || it->first >= 1;
  }
  PlaceButtons(anyPoints);
}

void TopTenScreen::WriteRow(int row, const std::string& name, int score) {
  listed_[row] = {name, score};
  RichText& nameBlock = *names_[row];
  RichText& scoreBlock = *scores_[row];
  for (RichText* block : {&nameBlock, &scoreBlock}) {
    block->ClearText();
    block->font = RowFont();
  }
  nameBlock.shadow = false;
  nameBlock.AppendText(name + " \n ", RichText::PlainLeft, 0);
  char scoreText[16];
  std::snprintf(scoreText, sizeof scoreText, "%8d", score);
  scoreBlock.AppendText(std::string(scoreText) + " \n", RichText::MarkupCentred, 0);
}

void TopTenScreen::PlaceButtons(bool canClear) {
  if (clear_) ShowSprite(clear_, canClear);
  Control* close = AcceptButton();
  // Alone, it sits in the middle between the frame's edges.
  const int room = static_cast<int>(rightEdge_->x) - leftEdge_->width - close->width;
  close->x = canClear ? 40 : leftEdge_->width + room / 2;
  close->y = Height() - close->height - 45;
  close->z = kButtonZ;
}

void TopTenScreen::OnButtonClick(Control* control) {
  FramedScreen::OnButtonClick(control);
  if (control && control == clear_ && clearConfirmation_) clearConfirmation_->Show(&CurrentScreen);
}

void TopTenScreen::OnChildClosed(Screen* screen, int result) {
  if (screen != clearConfirmation_ || result != 0) return;
  table_.RemoveCategory(category_);
  AddZeroRows(kClearedDate);
  game_.SaveState();
  FillRows();
}
