/*
 * Runs the top-ten screen. Build lays out ten rows of rank, name and score text blocks, plus
 * close, clear and page buttons. Show picks the game's skill and fills the rows from the score
 * table, and the page buttons or keys cycle through the four skill tables. Each table is topped up
 * with zero rows once per showing. Rows with a recording can be chosen with keys or clicked to
 * watch. After the clear confirmation answers 0, the category is replaced with fresh zero rows.
 */
#include "menus/top_ten_screen.h"

#include <cstdint>
#include <cstring>

#include "data/assets.h"
#include "data/score_table.h"
#include "gamescreen/game_screen.h"
#include "gfx/button.h"
#include "platform/platform.h"
#include "shell/window.h"

namespace {
using asset::Background;
constexpr int ButtonZ = -4, RowZ = -3, FlourishZ = -5;
// Rank and score are right-aligned in their columns, so that their digits line up.
constexpr int RankX = 25, RankWidth = 30, NameX = RankX + RankWidth + 8, NameWidth = 140;
constexpr int ScoreX = NameX + NameWidth, ScoreWidth = 90;
constexpr int RowHeight = 30, RowPitch = 27, FirstRowGap = 71;
// Zero rows made by showing, and those that replace a cleared category.
constexpr const char* ShownDate = "00-00-00";
constexpr const char* ClearedDate = "USD";
constexpr int ZeroRows = 11;
// Novice, expert, master and custom: one table each, one title frame each.
constexpr int Skills = 4;
// The page buttons stand either side of the flourish under the title.
constexpr int PageButtonInset = 12;

// The rows are drawn on the sheet's own colour: letters smoothed against any other
// colour would keep a fringe of it once that colour is keyed out.
constexpr std::uint32_t SheetColour = 0xE6E6E6;
constexpr std::uint32_t Ink = 0x8000B4;
constexpr std::uint32_t MarkInk = 0x2F5FD0;

FontSpec RowFont(bool marked, bool chosen) {
  FontSpec font;
  // The marked row, which is the finished game's own entry, gets MarkInk in bold italic. The
  // keyboard-chosen row adds an underline to either style.
  font.textColor = marked ? MarkInk : Ink;
  font.backColor = SheetColour;
  font.style = marked ? FontSpec::Bold | FontSpec::Italic : FontSpec::Italic;
  if (chosen) font.style |= FontSpec::Underline;
  font.size = 14;
  // At most sizeof face - 1 bytes are copied, so this call never writes the last byte of face.
  std::strncpy(font.face, "Times New Roman", sizeof font.face - 1);
  return font;
}

std::unique_ptr<RichText> RowBlock(Lettering& lettering, int x, int y, int width) {
  auto block = std::make_unique<RichText>(lettering);
  block->x = x;
  block->y = y;
  block->z = RowZ;
  block->width = width;
  block->height = RowHeight;
  return block;
}
}  // namespace

TopTenScreen::TopTenScreen(Window& owner, GameScreen& game, ScoreTable& table, int left, int top, int width,
                           int height)
    : FramedScreen(owner, left, top, width, height), game_(game), table_(table) {}

void TopTenScreen::Build() {
  UseTitle(Owner().sharedImages.BackgroundCopy(Background::TopTenTitle));
  UseAcceptButton(Owner().sharedImages.ButtonCopy(asset::Button::Close));
  Control* close = AcceptButton();
  close->z = ButtonZ;
  FramedScreen::Build();
  LineUpButtons({close});

  Sprite* title = Title();
  title->y = topEdge_->height + 10;
  const int titleBottom = static_cast<int>(title->y) + title->height;
  for (int row = 0; row < Rows; ++row) {
    // Row y is titleBottom + 71 + 27 * row. With titleBottom 100, row 0 sits at 171 and row 9 at
    // 414.
    const int y = titleBottom + FirstRowGap + RowPitch * row;
    auto rank = RowBlock(Owner().lettering, RankX, y, RankWidth);
    auto name = RowBlock(Owner().lettering, NameX, y, NameWidth);
    auto score = RowBlock(Owner().lettering, ScoreX, y, ScoreWidth);
    // Each block starts with two spaces; FillRows clears and rewrites every listed row later.
    for (auto* block : {rank.get(), name.get(), score.get()}) block->AppendText("  ", RichText::MarkupLeft, 0);
    ranks_[row] = Adopt(rank);
    names_[row] = Adopt(name);
    scores_[row] = Adopt(score);
  }

  auto clear = Owner().sharedImages.ButtonCopy(asset::Button::Clear);
  clear->z = ButtonZ;
  clear_ = Adopt(clear);

  auto lower = Owner().sharedImages.BackgroundCopy(Background::LowerFlourish);
  lower->x = (Width() - lower->width) / 2;
  // The lower flourish sits 25 pixels above the close button, which LineUpButtons has already
  // placed.
  lower->y = close->y - lower->height - 25;
  lower->z = FlourishZ;
  lowerFlourish_ = Adopt(lower);
  auto upper = Owner().sharedImages.BackgroundCopy(Background::UpperFlourish);
  upper->x = (Width() - upper->width) / 2;
  upper->y = titleBottom + 25;
  upper->z = FlourishZ;
  // The page buttons are centred vertically on this middle line of the upper flourish.
  const double flourishMiddle = upper->y + upper->height / 2.0;
  upperFlourish_ = Adopt(upper);
  AddPageButtons(flourishMiddle);
  // The hint goes where an eleventh row would start, just below the last row.
  AddWatchHint(titleBottom + FirstRowGap + RowPitch * Rows);
}

void TopTenScreen::AddWatchHint(int top) {
  FontSpec font = RowFont(false, false);
  font.size = 10;
  auto hint = std::make_unique<RichText>(Owner().lettering, &font, RankX, top, ScoreX + ScoreWidth - RankX, RowHeight,
                                         "Click a name, or Up, Down and Enter, to watch the game",
                                         RichText::MarkupCentred);
  hint->z = RowZ;
  watchHint_ = Adopt(hint);
}

void TopTenScreen::AddPageButtons(double middle) {
  auto back = Owner().sharedImages.ButtonCopy(asset::Button::PageBack);
  auto forward = Owner().sharedImages.ButtonCopy(asset::Button::PageForward);
  back->x = leftEdge_->width + PageButtonInset;
  forward->x = Width() - rightEdge_->width - PageButtonInset - forward->width;
  for (auto* button : {back.get(), forward.get()}) {
    button->y = static_cast<int>(middle - button->height / 2.0);
    button->z = ButtonZ;
  }
  pageBack_ = Adopt(back);
  pageForward_ = Adopt(forward);
}

void TopTenScreen::AddZeroRows(const char* date) {
  // Each row is tab-separated date, name, category and score. For example, category 205 gives
  // "00-00-00\tNOBODY\t205\t0".
  const std::string row = std::string(date) + "\tNOBODY\t" + category_ + "\t0";
  for (int i = 0; i < ZeroRows; ++i) table_.AddEntry(row);
}

void TopTenScreen::Show() {
  // The game-over screen opens this one only after storing the finished game's entry.
  markNewEntry_ = game_.GameOverPending();
  // Clearing the topped-up bits lets this showing add zero rows once more for each skill it
  // visits.
  toppedUp_ = 0;
  ShowTableOf(game_.Skill);
  FramedScreen::Show();
  // A new game may start once this screen closes.
  game_.GameOverDone();
}

// The categories of one game kind differ in the skill alone, as the game's own does.
void TopTenScreen::ShowTableOf(int skill) {
  skillShown_ = skill;
  chosenRow_ = -1;
  // The category is the game kind times 100 plus the skill. For example, kind 2 at master (2)
  // gives "202".
  category_ = std::to_string(game_.GameKind * 100 + skill);
  if (Title()) Title()->SetFrame(skill);
  // Once a showing: turning back and forth adds no more.
  const unsigned bit = 1u << skill;
  if (!(toppedUp_ & bit)) AddZeroRows(ShownDate);
  toppedUp_ |= bit;
  FillRows();
}

void TopTenScreen::TurnTable(int step) {
  // The double modulo wraps both ways. From skill 0, a step of -1 gives (-1 % 4 + 4) % 4 = 3
  // (custom); from 3, a step of 1 gives 0.
  ShowTableOf(((skillShown_ + step) % Skills + Skills) % Skills);
  Redraw();
}

// Among equal scores the newest is listed first, so the first row with the finished
// game's name and score is the entry it has just made.
void TopTenScreen::FillRows() {
  int row = 0;
  bool anyPoints = false, anyRecorded = false;
  markedRow_ = -1;
  const auto& entries = table_.Entries();
  // A row can be marked only when the table shown is the finished game's own category, so paging
  // to another skill marks nothing.
  const bool gamesTable = category_ == game_.ScoreCategory();
  // Entries are read back to front, and reading stops after ten rows of this category.
  for (auto it = entries.rbegin(); it != entries.rend() && row < Rows; ++it) {
    const FiledCategory filed = ReadFiledCategory(it->second.category);
    // Rows are matched on the category parsed out of the filed value. Marking, by contrast,
    // compares the whole filed value with the game's FiledCategory.
    if (filed.category != category_) continue;
    const bool marked = markNewEntry_ && gamesTable && markedRow_ < 0 && it->first == game_.Score &&
                        it->second.name == game_.PlayerName && it->second.category == game_.FiledCategory();
    if (marked) markedRow_ = row;
    const ScoreEntry& entry = it->second;
    const Row listed{entry.name, it->first, entry.date, entry.category, game_.HasRecordingOf(entry, it->first)};
    WriteRow(row++, listed, marked);
    // The clear button shows only when some listed score is at least 1, so a table holding only
    // zero rows offers no clear.
    anyPoints = anyPoints || it->first >= 1;
    anyRecorded = anyRecorded || listed.recorded;
  }
  // The watch hint appears only when at least one listed row has a recording.
  if (watchHint_) ShowSprite(watchHint_, anyRecorded);
  PlaceButtons(anyPoints);
}

std::string TopTenScreen::ShownName(const Row& row) {
  std::string name = row.name;
  const int speed = ReadFiledCategory(row.category).speed;
  // A speed below FullSpeed is shown after the name; for example, speed 50 gives "NAME 50%". At
  // full speed nothing is added.
  if (speed < FullSpeed) {
    name += ' ';
    name += std::to_string(speed);
    name += '%';
  }
  return name;
}

void TopTenScreen::WriteRow(int row, const Row& listed, bool marked) {
  listed_[row] = listed;
  for (RichText* block : {ranks_[row], names_[row], scores_[row]}) {
    block->ClearText();
    block->font = RowFont(marked, row == chosenRow_);
    block->shadow = false;
  }
  ranks_[row]->AppendText(std::to_string(row + 1) + ".", RichText::PlainRight, 0);
  names_[row]->AppendText(ShownName(listed), RichText::PlainLeft, 0);
  scores_[row]->AppendText(std::to_string(listed.score), RichText::PlainRight, 0);
}

void TopTenScreen::ChooseRow(int step) {
  const int was = chosenRow_;
  // With no chosen row, Up starts from Rows, so its first step lands on row 9. Down starts from -1
  // and lands on row 0.
  int row = chosenRow_ < 0 && step < 0 ? Rows : chosenRow_;
  // At most one full lap is tried, skipping rows without a recording. If no row has one, the
  // choice stays as it was and nothing is redrawn.
  for (int tried = 0; tried < Rows; ++tried) {
    row = ((row + step) % Rows + Rows) % Rows;
    if (!listed_[row].recorded) continue;
    chosenRow_ = row;
    // Only the old and new rows are rewritten, which moves the underline while keeping the marked
    // row's ink.
    for (int changed : {was, row}) {
      if (changed >= 0) WriteRow(changed, Row(listed_[changed]), changed == markedRow_);
    }
    Redraw();
    return;
  }
}

void TopTenScreen::Watch(int row) {
  const Row& listed = listed_[row];
  if (listed.recorded) game_.WatchRecordingOf(ScoreEntry{listed.date, listed.name, listed.category}, listed.score);
}

Control* TopTenScreen::OnLButtonDown(int x, int y) {
  Control* control = FramedScreen::OnLButtonDown(x, y);
  if (control) return control;
  for (int row = 0; row < Rows; ++row) {
    const RichText& name = *names_[row];
    // A hit spans from the rank block's left side to the score block's right side, over the name
    // block's height.
    const bool onRow = y >= name.y && y < name.y + name.height && x >= ranks_[row]->x &&
                       x < scores_[row]->x + scores_[row]->width;
    if (onRow) Watch(row);
  }
  return nullptr;
}

void TopTenScreen::PlaceButtons(bool canClear) {
  if (clear_) ShowSprite(clear_, canClear);
  LineUpButtons({AcceptButton(), clear_});
}

void TopTenScreen::OnButtonClick(Control* control) {
  FramedScreen::OnButtonClick(control);
  if (!control) return;
  if (control == clear_ && clearConfirmation_) clearConfirmation_->Show();
  else if (control == pageBack_) TurnTable(-1);
  else if (control == pageForward_) TurnTable(1);
}

int TopTenScreen::OnKeyDown(int key, int modifiers) {
  switch (key) {
    case platform::KeyLeft: case platform::KeyPageUp: case platform::KeyPadLeftShoulder:
      TurnTable(-1);
      return 0;
    case platform::KeyRight: case platform::KeyPageDown: case platform::KeyPadRightShoulder:
      TurnTable(1);
      return 0;
    case platform::KeyUp: case platform::KeyPadUp:
      ChooseRow(-1);
      return 0;
    case platform::KeyDown: case platform::KeyPadDown:
      ChooseRow(1);
      return 0;
    case platform::KeyEnter: case platform::KeySpace: case platform::KeyPadA:
      // With no chosen row, or with a control focused, Enter, Space and pad A fall through to the
      // frame's own handling instead of starting a replay.
      if (chosenRow_ < 0 || Focus()) return FramedScreen::OnKeyDown(key, modifiers);
      Watch(chosenRow_);
      return 0;
    default:
      return FramedScreen::OnKeyDown(key, modifiers);
  }
}

void TopTenScreen::OnChildClosed(Screen* screen, int result) {
  // Only a 0 answer from the clear confirmation clears the table; other screens and other answers
  // change nothing.
  if (screen != clearConfirmation_ || result != 0) return;
  table_.RemoveCategoryAtEverySpeed(category_);
  // The marking is dropped because the finished game's entry was removed along with the category
  // at every speed.
  markNewEntry_ = false;
  AddZeroRows(ClearedDate);
  game_.SaveState();
  FillRows();
}
