/*
 * Builds the options screen's first page and its accept-and-cancel logic. Build copies the title,
 * the buttons and the pictures from the window's shared images. It then places the skill and
 * control radio groups, the sound check box and their headings, each registered on GamePage,
 * before the page row and the other pages are added. Show loads the game screen's current values
 * into these controls and opens the first page. Clicks and keys go first to key capture, page
 * turning and group moves, and only then to the base screen. A changed skill is settled through
 * the restart confirmation, whose answer arrives in OnChildClosed.
 */
#include "menus/options_screen.h"

#include <algorithm>
#include <vector>

#include "data/assets.h"
#include "gamescreen/game_screen.h"
#include "platform/platform.h"
#include "shell/window.h"

namespace {

using asset::Background;

constexpr int ButtonZ = -4, TitleZ = -5, ChoiceZ = -1;
// Every choice is a row of its own, box then label, the rows evenly spaced and the
// labels in one column; the sound row follows the control rows at the same spacing.
constexpr int ChoicesLeft = 60, ChoiceGap = 15;
// Headings are placed by their bottom edge: a 14-high skill heading gets y = 120 - 14 = 106.
constexpr int SkillTop = 100, SkillHeadingBottom = 120;
constexpr int ControlTop = 320, ControlHeadingBottom = 330;
constexpr int SoundLabelY = 426;
// Between the skill choices and the control heading.
constexpr int SkillRaisedY = 276;

// Builds a new T and fills it by CopyFrom from the shared picture; the caller owns the new object.
template <class T>
std::unique_ptr<T> CopyOf(const Sprite* picture) {
  auto sprite = std::make_unique<T>();
  sprite->CopyFrom(picture);
  return sprite;
}

// The order of the pictures becomes the boxes' indices, so it has to match the Skill and
// ControlMode enums; Show selects by those values.
std::vector<std::unique_ptr<Sprite>> Labels(const SharedImages& images, std::initializer_list<Background> pictures) {
  std::vector<std::unique_ptr<Sprite>> labels;
  for (Background picture : pictures) labels.push_back(CopyOf<Sprite>(images.BackgroundImage(picture)));
  return labels;
}

}  // namespace

OptionsScreen::OptionsScreen(Window& owner, GameScreen& game, int left, int top, int width, int height)
    : FramedScreen(owner, left, top, width, height), game_(game) {}

// The groups take their boxes and labels off the screen while it still exists.
OptionsScreen::~OptionsScreen() = default;

// The title and the two buttons are handed over before FramedScreen::Build, and the page row is
// added after PlaceTitleAndButtons, because AddPageRow reads the accept button's y.
void OptionsScreen::Build() {
  const SharedImages& images = Owner().sharedImages;
  UseTitle(CopyOf<Sprite>(images.BackgroundImage(Background::OptionsTitle)));
  UseAcceptButton(CopyOf<Button>(images.ButtonImage(asset::Button::Ok)));
  UseCancelButton(CopyOf<Button>(images.ButtonImage(asset::Button::Cancel)));
  FramedScreen::Build();
  PlaceTitleAndButtons();
  AddSkillChoices();
  AddSoundChoice();
  AddControlChoices();
  skillRaisedLine_ = AddInkLine(SkillRaisedY);
  AddPageRow();
  AddSettingPages();
}

void OptionsScreen::PlaceTitleAndButtons() {
  LineUpButtons({AcceptButton(), CancelButton()});
  AcceptButton()->z = ButtonZ;
  CancelButton()->z = ButtonZ;
  // The title sits 10 pixels below the top frame edge.
  Title()->y = topEdge_->height + 10;
  Title()->z = TitleZ;
}

void OptionsScreen::AddSkillChoices() {
  const SharedImages& images = Owner().sharedImages;
  auto labels = Labels(images, {Background::NoviceLabel, Background::ExpertLabel, Background::MasterLabel,
                                Background::CustomLabel});
  skillGroup_ = std::make_unique<RadioGroup>(*this, std::move(labels), *images.ButtonImage(asset::Button::RadioBox),
                                             ChoicesLeft, SkillTop, ChoiceZ, ChoiceGap);
  Sprite* heading = AddPicture(Background::SkillHeading, ChoicesLeft, 0);
  heading->y = SkillHeadingBottom - heading->height;
  OnPage(GamePage, heading);
}

void OptionsScreen::AddSoundChoice() {
  const SharedImages& images = Owner().sharedImages;
  // This puts the label in the radio groups' label column: with a 20-wide box, labelX = 60 + 20 +
  // 15 = 95, and the box then lands at 95 - 20 - 15 = 60, level with the radio boxes and centred
  // on the label's height.
  const int labelX = ChoicesLeft + images.ButtonImage(asset::Button::RadioBox)->width + ChoiceGap;
  Sprite* label = AddPicture(Background::SoundLabel, labelX, SoundLabelY);
  auto box = CopyOf<CheckBox>(images.ButtonImage(asset::Button::CheckBox));
  box->x = label->x - box->width - ChoiceGap;
  box->y = label->y + (label->height - box->height) / 2;
  box->z = ChoiceZ;
  soundBox_ = Hold(std::move(box));
  Put(soundBox_);
  OnPage(GamePage, label);
  OnPage(GamePage, soundBox_);
}

void OptionsScreen::AddControlChoices() {
  const SharedImages& images = Owner().sharedImages;
  auto labels = Labels(images, {Background::MouseLabel, Background::KeyboardLabel});
  controlGroup_ = std::make_unique<RadioGroup>(*this, std::move(labels), *images.ButtonImage(asset::Button::RadioBox),
                                               ChoicesLeft, ControlTop, ChoiceZ, ChoiceGap);
  Sprite* heading = AddPicture(Background::ControlHeading, ChoicesLeft, 0);
  heading->y = ControlHeadingBottom - heading->height;
  OnPage(GamePage, heading);
}

Sprite* OptionsScreen::AddPicture(asset::Background background, int x, int y) {
  Sprite* picture = Hold(CopyOf<Sprite>(Owner().sharedImages.BackgroundImage(background)));
  picture->x = x;
  picture->y = y;
  picture->z = ChoiceZ;
  Put(picture);
  return picture;
}

// Both levels start from the game's skill, so OnAccept sees no change until another box is picked.
void OptionsScreen::Show() {
  startingLevel_ = chosenLevel_ = game_.Skill;
  skillGroup_->Select(game_.Skill);
  controlGroup_->Select(game_.GameRuledBy);
  soundBox_->SetChecked(game_.SoundOn);
  ShowSettings();
  ShowPage(GamePage);
  FramedScreen::Show();
}

// The base screen finds the control that was hit. SelectBox is true only for one of the skill
// boxes; the control choice is read later through ChosenControlMode. The key steppers are tried
// before the setting steppers, and entries of steppers_ may be null, hence the check on control.
Control* OptionsScreen::OnLButtonUp(int x, int y) {
  Control* control = FramedScreen::OnLButtonUp(x, y);
  if (skillGroup_->SelectBox(control)) chosenLevel_ = skillGroup_->Selected();
  controlGroup_->SelectBox(control);
  if (UseKeyControl(control)) return control;
  for (int setting = 0; setting < SettingCount; ++setting) {
    if (control && control == steppers_[setting]) UseSetting(static_cast<Setting>(setting));
  }
  return control;
}

void OptionsScreen::OnButtonClick(Control* control) {
  FramedScreen::OnButtonClick(control);
  // The base screen has already handled every other button; only the two page buttons turn the
  // page here.
  if (!control || (control != pageBack_ && control != pageForward_)) return;
  ShowPage(page_ + (control == pageBack_ ? -1 : 1));
  Redraw();
}

int OptionsScreen::OnKeyDown(int key, int modifiers) {
  // While a key is being asked for, every key goes to TakeKey first, so Page Down then becomes a
  // play key instead of turning the page.
  if (TakeKey(key) || TurnPageByKey(key)) return 0;
  int step = 0;
  if (key == platform::KeyDown || key == platform::KeyRight) step = 1;
  if (key == platform::KeyUp || key == platform::KeyLeft) step = -1;
  // The arrows move within a radio group only when the focus is on one of its boxes; otherwise
  // Left and Right fall through to step a stepper.
  if (step != 0 && (MoveInGroup(*skillGroup_, step) || MoveInGroup(*controlGroup_, step))) return 0;
  // Sideways, the keys' or the gamepad's, steps the focused stepper.
  if (key == platform::KeyPadLeft) step = -1;
  if (key == platform::KeyPadRight) step = 1;
  const bool sideways = key == platform::KeyLeft || key == platform::KeyRight || key == platform::KeyPadLeft ||
                        key == platform::KeyPadRight;
  if (Stepper* stepper = FocusedStepper(); stepper && sideways) {
    stepper->Step(step);
    for (int setting = 0; setting < SettingCount; ++setting) {
      if (stepper == steppers_[setting]) UseSetting(static_cast<Setting>(setting));
    }
    return 0;
  }
  return FramedScreen::OnKeyDown(key, modifiers);
}

// Round the group's end, as Tab goes round the screen.
bool OptionsScreen::MoveInGroup(RadioGroup& group, int step) {
  // The index wraps: with four boxes and the focus on the first, a step of -1 gives (0 - 1 + 4) %
  // 4 = 3, the last box. Adding n keeps the left operand from going negative for steps of ±1.
  const std::vector<CheckBox*>& boxes = group.Boxes();
  const auto at = std::find(boxes.begin(), boxes.end(), Focus());
  if (at == boxes.end()) return false;
  const auto n = static_cast<int>(boxes.size());
  const int next = (static_cast<int>(at - boxes.begin()) + step + n) % n;
  group.Select(next);
  if (&group == skillGroup_.get()) chosenLevel_ = next;
  FocusOn(boxes[static_cast<size_t>(next)]);
  return true;
}

// An unchanged skill closes at once. A changed one leaves the screen open until the confirmation's
// answer reaches OnChildClosed.
void OptionsScreen::OnAccept() {
  if (chosenLevel_ == startingLevel_) {
    Close(0);
    return;
  }
  if (Screen* restart = game_.menus.restart) restart->Show();
}

// Children other than the restart confirmation are ignored; a result of 0 is its yes.
void OptionsScreen::OnChildClosed(Screen* screen, int result) {
  if (!screen || screen != game_.menus.restart) return;
  // A new skill is a new game: the one in progress was played at the old skill.
  if (result == 0) {
    game_.QueueNewGame();
    Close(0);
    return;
  }
  // On a no, both levels and the selected box go back to the skill the screen opened with.
  chosenLevel_ = startingLevel_;
  skillGroup_->Select(startingLevel_);
  // The screen was drawn again before this answer came; show the restored choice now.
  Redraw();
}
