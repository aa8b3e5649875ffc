// The game screen's layout: the frame around the clipboard, the panel with its
// buttons, score display and skill indicator, the hint, and the state pictures.
#include <cstring>

#include "data/assets.h"
#include "data/game_folder.h"
#include "gamescreen/game_screen.h"
#include "gfx/button.h"
#include "gfx/number_display.h"
#include "gfx/rich_text.h"
#include "platform/platform.h"
#include "shell/number_displays.h"
#include "shell/window.h"
#include "sound/sound.h"

namespace {

using asset::Background;

// Depths: smaller is drawn on top.
constexpr double PanelDepth = 1;
constexpr double LeftStripDepth = 5;
constexpr double StripDepth = 3;
constexpr double HintDepth = 3;
constexpr double StatePictureDepth = -10;

// Black is see-through on the panel, pure red on the top strip.
constexpr std::int64_t PanelKey = 0x000000;
constexpr std::int64_t TopStripKey = 0xFF0000;

struct ButtonPlace {
  GameScreen::PanelButton which;
  asset::Button picture;
  int x, y;  // x relative to the panel when onPanelTop
  bool onPanelTop;
  double z;
};

// In the order they join the screen; the three small ones sit at the panel's top.
constexpr ButtonPlace ButtonPlaces[] = {
    {GameScreen::PanelButton::NewGame, asset::Button::NewGame, 654, 339, false, -1},
    {GameScreen::PanelButton::Options, asset::Button::Options, 654, 470, false, -1},
    {GameScreen::PanelButton::TopTen, asset::Button::TopTen, 654, 403, false, -1},
    {GameScreen::PanelButton::Demo, asset::Button::Demo, 654, 371, false, 0},
    {GameScreen::PanelButton::Exit, asset::Button::Exit, 103, 11, true, -1},
    {GameScreen::PanelButton::Minimise, asset::Button::Minimise, 66, 11, true, -1},
    {GameScreen::PanelButton::Help, asset::Button::Help, 27, 11, true, -1},
};

// The panel's cards line up in one column; the digits stand inside them.
constexpr double SkillX = 654, SkillY = 235, SkillDepth = 0;
constexpr double ScoreX = 663, ScoreY = 180;
constexpr int ScoreDigits = 8, ScoreSpacing = 2, ScoreDepth = 0;
constexpr int HintWidth = 200, HintHeight = 30, HintLift = 20, HintIndent = 20;

int WidthOf(const Sprite* sprite) { return sprite ? sprite->width : 0; }

}  // namespace

void GameScreen::Build() {
  Owner().rollingDigits.Seed(Owner().Machine().Ticks());
  SoundOn = true;
  ResumeKeptGame = true;
  PlayerName.clear();
  dragging = false;
  demoRunning = false;
  LayOutFrame();
  AddButtons();
  AddHint();
  SortSprites();
  scoreDisplay_ = MakeNumberDisplay(*this, Owner().rollingDigits, Owner().gameFolder.File(asset::Path(asset::Picture::PanelDigits)), 0, ScoreDigits, ScoreX,
                                    ScoreY, ScoreSpacing, ScoreDepth);
  LoadState();
  // What the saved options say, shown at once.
  ShowScore(false);
  ShowSkillLevel();
  UpdateHint();
  ApplySound();
}

void GameScreen::LayOutFrame() {
  rightPanel_ = AddPicture(Background::Panel, 0, 0, PanelDepth);
  if (rightPanel_) {
    rightPanel_->SetColorKeyAll(PanelKey);
    rightPanel_->x = Width() - rightPanel_->width;
  }
  leftStrip_ = AddPicture(Background::LeftStrip, 0, 0, LeftStripDepth);
  const int left = WidthOf(leftStrip_);
  bottomStrip_ = AddPicture(Background::BottomStrip, left, 0, StripDepth);
  if (bottomStrip_) bottomStrip_->y = Height() - bottomStrip_->height;
  topStrip_ = AddPicture(Background::TopStrip, left, 0, StripDepth);
  if (topStrip_) topStrip_->SetColorKeyAll(TopStripKey);
  skillIndicator_ = AddPicture(Background::SkillIndicator, SkillX, SkillY, SkillDepth);
}

void GameScreen::AddButtons() {
  const int panelX = rightPanel_ ? static_cast<int>(rightPanel_->x) : Width();
  for (const ButtonPlace& place : ButtonPlaces) {
    auto button = std::make_unique<Button>();
    button->CopyFrom(Owner().sharedImages.ButtonImage(place.picture));
    button->x = place.onPanelTop ? panelX + place.x : place.x;
    button->y = place.y;
    button->z = place.z;
    buttons_[static_cast<int>(place.which)] = Adopt(button);
  }
}

void GameScreen::AddHint() {
  const FontSpec font = PaperInk(10);
  const int y = bottomStrip_ ? static_cast<int>(bottomStrip_->y) - HintLift : Height() - HintLift;
  auto hint = std::make_unique<RichText>(Owner().lettering, &font, WidthOf(leftStrip_) + HintIndent, y,
                                         HintWidth, HintHeight, "", RichText::PlainLeft);
  hint->z = HintDepth;
  hint_ = Adopt(hint);
}

Sprite* GameScreen::AddPicture(asset::Background background, double x, double y, double z) {
  auto picture = std::make_unique<Sprite>();
  picture->CopyFrom(Owner().sharedImages.BackgroundImage(background));
  picture->x = x;
  picture->y = y;
  picture->z = z;
  return Adopt(picture);
}

// In the middle between the left strip and the panel.
Sprite* GameScreen::AddCentredPicture(asset::Background background, double y) {
  const double left = WidthOf(leftStrip_);
  const double right = rightPanel_ ? static_cast<int>(rightPanel_->x) : Width();
  const double width = WidthOf(Owner().sharedImages.BackgroundImage(background));
  Sprite* picture = AddPicture(background, left + (right - left - width) * 0.5, y, StatePictureDepth);
  SortSprites();
  return picture;
}

void GameScreen::DropPicture(Sprite*& picture) {
  if (picture) RemoveSprite(picture);
  picture = nullptr;
}

void GameScreen::ShowScore(bool rolling) {
  if (scoreDisplay_) scoreDisplay_->SetValue(Score, rolling);
}

void GameScreen::ShowSkillLevel() {
  if (skillIndicator_) skillIndicator_->SetFrame(Skill);
}

// The clipboard's paper is the background: letters smoothed against another colour
// would keep a fringe of it.
FontSpec GameScreen::PaperInk(int size) {
  FontSpec font;
  font.textColor = 0x8000B4;
  font.backColor = 0xEBEBEB;
  font.style = FontSpec::Bold | FontSpec::Italic;
  font.size = size;
  std::strncpy(font.face, "Times New Roman", sizeof font.face - 1);
  return font;
}

int GameScreen::HintWording() const {
  if (GameRuledBy == MouseMode) return 0;
  return Owner().Machine().GamepadCount() > 0 ? 2 : 1;
}

void GameScreen::ShowHintWording() {
  wordingShown_ = HintWording();
  // The note's frame 0 is the demo's.
  if (notePicture_ && Paused) notePicture_->SetFrame(1 + wordingShown_);
}

void GameScreen::UpdateHint() {
  ShowHintWording();
  ShowEscHint(EscHintWanted());
}

// Only a game in play can be paused; mouse players are told how, as the pointer is
// theirs only again once paused.
bool GameScreen::EscHintWanted() const {
  return GameRuledBy == MouseMode && !Paused && !demoRunning && !GameOverPending();
}

void GameScreen::KeepEscHintClearOf(double eraserLeft, double eraserRight) {
  if (!hint_ || eraserRight <= hint_->x || eraserLeft >= hint_->x + hint_->width) return;
  escHintRight_ = !escHintRight_;
  const int left = WidthOf(leftStrip_) + HintIndent;
  const int right = (rightPanel_ ? static_cast<int>(rightPanel_->x) : Width()) - HintIndent;
  hint_->x = escHintRight_ ? right - HintWidth : left;
  escHintShown_.reset();
  ShowEscHint(EscHintWanted());
}

void GameScreen::ShowEscHint(bool wanted) {
  if (!hint_ || escHintShown_ == wanted) return;
  escHintShown_ = wanted;
  hint_->ClearText();
  hint_->AppendText(wanted ? "Press ESC to pause game... " : " ",
                    escHintRight_ ? RichText::PlainRight : RichText::PlainLeft, 0);
  // The same frame with new text, perhaps at a new place.
  hint_->MarkChanged();
}
