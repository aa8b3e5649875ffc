/*
 * Runs the end-of-game screen. Build makes its pictures once. Each Show saves the game, plays the
 * game-over sound and lays out either a name line or the score alone, as Qualifies decides. While
 * the name line is up, OnKeyDown and OnChar watch replaceName_, so the first text typed or pasted
 * replaces the offered name. Accepting with a name line stores an EntryText line in the shared
 * ScoreTable, saves and opens the top ten; Escape, or accepting without a name line, goes through
 * Leave and stores nothing.
 */
#include "menus/game_over_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "data/assets.h"
#include "data/game_folder.h"
#include "data/score_table.h"
#include "gamescreen/game_screen.h"
#include "gfx/button.h"
#include "platform/platform.h"
#include "shell/number_displays.h"
#include "shell/window.h"
#include "sound/sound.h"

namespace {
using asset::Background;
constexpr asset::Picture Digits = asset::Picture::SheetDigits;
constexpr int DigitCount = 8;
constexpr int PanelZ = 10, BehindZ = -5, NameZ = -2;
// The rows of the top ten.
constexpr int ListedRows = 10;
// Under the name line, above the lower flourish.
constexpr int SkillRaisedY = 392;

// True for an empty string too, so an empty saved name and one of only spaces are both treated as
// no name.
bool Blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// A TAB or line break in a name would split the stored entry; a saved name may hold one.
std::string PrintableName(std::string name) {
  // Only bytes 0 to 31 change; the c >= 0 test keeps bytes that are negative where char is signed,
  // such as the no-break space, as they are.
  std::replace_if(name.begin(), name.end(), [](char c) { return c >= 0 && c < ' '; }, ' ');
  return name;
}

// x that centres a sprite of the given width on a screen of the given width.
int Centred(int screenWidth, int width) { return (screenWidth - width) / 2; }

// Ctrl+V, Ctrl+Insert and Ctrl+Numpad0 all count as paste. OnKeyDown clears the offered name on
// them before the base screen sees the key.
bool IsPaste(int key, int modifiers) {
  return (modifiers & platform::ModCtrl) &&
         (key == 'V' || key == platform::KeyInsert || key == platform::KeyNumpad0);
}

bool MovesOrDeletes(int key) {
  return key == platform::KeyLeft || key == platform::KeyRight || key == platform::KeyHome ||
         key == platform::KeyEnd || key == platform::KeyDelete;
}

std::tm LocalToday() {
  const std::time_t now = std::time(nullptr);
  std::tm date{};
  localtime_r(&now, &date);
  return date;
}
}  // namespace

GameOverScreen::GameOverScreen(Window& owner, GameScreen& game, ScoreTable& table, int left, int top, int width,
                           int height)
    : FramedScreen(owner, left, top, width, height), today(LocalToday), game_(game), table_(table) {}

void GameOverScreen::Build() {
  const SharedImages& images = Owner().sharedImages;
  UseAcceptButton(images.ButtonCopy(asset::Button::Ok));
  UseTitle(images.BackgroundCopy(Background::GameOverTitle));
  FramedScreen::Build();
  LineUpButtons({AcceptButton()});
  Title()->y = topEdge_->height + 10;

  lowerFlourish_ = Hold(images.BackgroundCopy(Background::LowerFlourish));
  upperFlourish_ = Hold(images.BackgroundCopy(Background::UpperFlourish));
  Put(lowerFlourish_);
  Put(upperFlourish_);

  label_ = Hold(images.BackgroundCopy(Background::ScoreLabel));
  label_->x = Centred(Width(), label_->width);
  label_->y = 180;
  panel_ = Hold(images.BackgroundCopy(Background::ScorePanel));
  PlacePanel(200);
  // The offsets centre a 200-by-48 area in the panel. Each Show replaces this display through
  // RemakeScoreDisplay once the panel has moved.
  scoreDisplay_ = MakeNumberDisplay(*this, Owner().rollingDigits, Owner().gameFolder.File(asset::Path(Digits)), game_.Score, DigitCount,
                                             panel_->x + (panel_->width - 200) / 2,
                                             panel_->y + (panel_->height - 48) / 2, 2, 0);
  Put(label_);
  Put(panel_);
  skillRaisedLine_ = AddInkLine(SkillRaisedY);
  SortSprites();
}

void GameOverScreen::PlacePanel(int y) {
  // Centres the panel between the inner sides of the frame. For example, a width of 640, a panel
  // of 300 and edges of 20 each give room 300 and x = 20 + 150 = 170.
  const int room = Width() - panel_->width - rightEdge_->width - leftEdge_->width;
  panel_->x = leftEdge_->width + room / 2;
  panel_->y = y;
  panel_->z = PanelZ;
}

// A new entry is listed before the older ones of equal score, so only the better
// ones can push it out of the rows.
bool GameOverScreen::Qualifies(const ScoreTable& table, const std::string& category, int score) {
  // A zero or negative score never earns a name line, even in an empty table.
  if (score < 1) return false;
  int better = 0;
  for (const auto& [entryScore, entry] : table.Entries()) {
    if (ReadFiledCategory(entry.category).category == category && entryScore > score) ++better;
  }
  // Scores equal to the new one are not counted. For example, nine better scores give 9 < 10, a
  // name line; ten give none.
  return better < ListedRows;
}

void GameOverScreen::Show() {
  game_.QueueNewGame();
  game_.SaveState();
  Owner().interfaceSound.Play(asset::Number(asset::InterfaceSound::GameOver), false);
  // Drops any name line left from an earlier showing before the layout is chosen again.
  RemoveNameEdit();
  if (Qualifies(table_, game_.ScoreCategory(), game_.Score)) LayOutWithName();
  else LayOutWithoutName();
  // skillRaisedLine_ stays null when AddInkLine gave no line, and then nothing is written.
  if (skillRaisedLine_) WriteInkLine(*skillRaisedLine_, SkillRaisedWords(game_.raisedSkill));
  FramedScreen::Show();
}

void GameOverScreen::LayOutWithoutName() {
  PlacePanel(276);
  label_->x = Centred(Width(), label_->width);
  // With no name line, the label is centred 50 pixels above the panel. With one, it sits flush
  // with the panel's left side, 20 above it.
  label_->y = panel_->y - label_->height - 50;
  label_->z = BehindZ;
  RemakeScoreDisplay();
  PlaceButtonAndFlourishes();
}

void GameOverScreen::LayOutWithName() {
  PlacePanel(220);
  label_->x = panel_->x;
  label_->y = panel_->y - label_->height - 20;
  label_->z = BehindZ;
  RemakeScoreDisplay();
  PlaceButtonAndFlourishes();
  AddNameEdit();
}

void GameOverScreen::RemakeScoreDisplay() {
  // Releases the old display before a new one is made at the panel's current place.
  scoreDisplay_.reset();
  scoreDisplay_ = MakeNumberDisplay(*this, Owner().rollingDigits, Owner().gameFolder.File(asset::Path(Digits)), game_.Score, DigitCount, panel_->x + 18,
                                             panel_->y + 5, 8, 0);
}

// The button stands on the button line of every framed screen, with or without a name.
void GameOverScreen::PlaceButtonAndFlourishes() {
  Control* ok = AcceptButton();
  LineUpButtons({ok});
  lowerFlourish_->x = Centred(Width(), lowerFlourish_->width);
  // The lower flourish sits 40 pixels above the button, and the upper one 40 below the title, so
  // both follow wherever LineUpButtons and the title put them.
  lowerFlourish_->y = ok->y - lowerFlourish_->height - 40;
  lowerFlourish_->z = BehindZ;
  Sprite* title = Title();
  upperFlourish_->x = Centred(Width(), upperFlourish_->width);
  upperFlourish_->y = title->y + title->height + 40;
  upperFlourish_->z = BehindZ;
}

void GameOverScreen::AddNameEdit() {
  auto frame = Owner().sharedImages.BackgroundCopy(Background::NameLabel);
  frame->x = Centred(Width(), frame->width);
  frame->y = 340 - frame->height;
  frame->z = NameZ;
  nameFrame_ = Adopt(frame);

  auto edit = std::make_unique<TextBox>(Owner().lettering);
  edit->CopyFrom(Owner().sharedImages.ButtonImage(asset::Button::NameField));
  edit->x = Centred(Width(), edit->width);
  edit->y = 350;
  edit->z = NameZ;
  edit->font.textColor = 0x8000B4;
  edit->font.style = FontSpec::Italic;
  edit->font.size = 12;
  std::strncpy(edit->font.face, "Times New Roman", sizeof edit->font.face - 1);
  edit->maxLength = MaxNameLength;
  // In calm mode the caret does not blink.
  edit->steadyCaret = game_.Calm;
  edit->textArea = {12, 4, edit->width - 15, edit->height - 5};
  nameEdit_ = Adopt(edit);
  // Adopt may give back null; then no name is offered and replaceName_ stays false.
  if (!nameEdit_) return;

  if (Blank(game_.PlayerName)) game_.PlayerName = AnonymousName;
  nameEdit_->text = game_.PlayerName;
  nameEdit_->RenderText();
  nameEdit_->SetFocus(true);
  // The offered name is then treated as selected, so the first typed or pasted text replaces it.
  replaceName_ = true;
}

void GameOverScreen::ClearName() {
  replaceName_ = false;
  nameEdit_->text.clear();
  // Puts the caret and the scrolled view back at the start, so the new text shows from its first
  // letter.
  nameEdit_->caret = nameEdit_->firstVisible = 0;
  nameEdit_->RenderText();
  nameEdit_->PlaceCaret();
}

int GameOverScreen::OnKeyDown(int key, int modifiers) {
  if (replaceName_ && nameEdit_ && nameEdit_->focused) {
    if (IsPaste(key, modifiers)) ClearName();
    else if (MovesOrDeletes(key)) replaceName_ = false;
  }
  return FramedScreen::OnKeyDown(key, modifiers);
}

void GameOverScreen::OnChar(char character, int modifiers) {
  // Printable characters and Backspace count as typing; other control characters leave the offered
  // name in place.
  const bool typed = character >= ' ' || character == platform::KeyBackspace;
  if (replaceName_ && typed && nameEdit_ && nameEdit_->focused) ClearName();
  FramedScreen::OnChar(character, modifiers);
}

void GameOverScreen::RemoveNameEdit() {
  if (nameEdit_) RemoveControl(nameEdit_);
  if (nameFrame_) RemoveSprite(nameFrame_);
  nameEdit_ = nullptr;
  nameFrame_ = nullptr;
  replaceName_ = false;
}

std::string GameOverScreen::EntryText(const std::tm& date, const std::string& name, const std::string& category,
                                    int score) {
  char fields[64];
  // The date is written day first and unpadded; the score is right-aligned to seven places, so
  // 1234 becomes a TAB followed by "   1234".
  std::snprintf(fields, sizeof fields, "%d-%d-%d\t", date.tm_mday, date.tm_mon + 1, date.tm_year);
  std::string entry = fields;
  entry += name + "\t" + category;
  std::snprintf(fields, sizeof fields, "\t%7d", score);
  return entry + fields;
}

void GameOverScreen::AddEntry() {
  // The name is cut to MaxNameLength and its control characters become spaces. Only an empty
  // result becomes AnonymousName; a name of spaces is stored as it is.
  std::string name = PrintableName(nameEdit_->text.substr(0, MaxNameLength));
  if (name.empty()) name = AnonymousName;
  game_.PlayerName = name;
  table_.AddEntry(EntryText(today(), name, game_.FiledCategory(), game_.Score));
}

void GameOverScreen::StoreEntry() {
  AddEntry();
  game_.SaveState();
}

void GameOverScreen::EnterNameAtEnd() {
  // Does nothing when no name line is up. The game is not saved here, unlike in StoreEntry.
  if (!nameEdit_) return;
  AddEntry();
  RemoveNameEdit();
}

void GameOverScreen::OnAccept() {
  // With no name line, Enter leaves just as Escape does, but with result 0.
  if (!nameEdit_) {
    Leave(0);
    return;
  }
  StoreEntry();
  RemoveNameEdit();
  Close(0);
  // The top ten clears the pending game over once it is up.
  if (topTen_) topTen_->Show();
}

void GameOverScreen::OnCancel() { Leave(1); }

// The name line goes first, so a later Show starts with none.
void GameOverScreen::Leave(int result) {
  RemoveNameEdit();
  Close(result);
  game_.QueueNewGame();
  game_.GameOverDone();
}

// Whatever a child screen closes with, this screen closes with the same result.
void GameOverScreen::OnChildClosed(Screen*, int result) { Close(result); }
