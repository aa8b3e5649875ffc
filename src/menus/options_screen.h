#pragma once
#include <memory>

#include "data/assets.h"
#include "gfx/check_box.h"
#include "gfx/radio_group.h"
#include "menus/framed_screen.h"

class GameScreen;

// The player's choices: skill level, control mode and sound. The screen edits copies
// of the game screen's options; the game screen takes them over only when the screen
// closes with 0 (Enter or the accept button). A new skill level starts a new game, so
// accepting one first asks the game screen's restart confirmation: its yes closes
// this screen with 0, its no puts the skill choice back and leaves the screen open.
// (Without that confirmation a new skill level can't be accepted.) Escape or the
// cancel button close it with 1 and forget every change. From the keyboard, Tab
// reaches every box and button, the arrows move within a group, Space presses.
class OptionsScreen : public FramedScreen {
public:
  enum Skill : int { Novice = 0, Expert = 1, Master = 2, Custom = 3 };
  enum ControlMode : int { Mouse = 0, Keyboard = 1 };

  OptionsScreen(Window& owner, GameScreen& game, int left, int top, int width, int height);
  ~OptionsScreen() override;

  Control* OnLButtonUp(int x, int y) override;
  // The arrows move the choice within the group that has the focus.
  int OnKeyDown(int key, int modifiers) override;
  void OnChildClosed(Screen* screen, int result) override;
  void Show() override;
  void Build() override;
  void OnAccept() override;
  void OnCancel() override { Close(1); }

  // What the game screen takes over after a close with 0.
  int ChosenLevel() const { return chosenLevel_; }
  bool SoundChosen() const { return soundBox_->checked; }
  int ChosenControlMode() const { return controlGroup_->Selected(); }

  RadioGroup& SkillGroup() const { return *skillGroup_; }
  RadioGroup& ControlGroup() const { return *controlGroup_; }
  CheckBox* SoundBox() const { return soundBox_; }
  // The line that tells of a skill raised by play; hidden when it was not.
  const RichText* SkillRaisedLine() const { return skillRaisedLine_; }

private:
  void PlaceTitleAndButtons();
  void AddSkillChoices();
  void AddSoundChoice();
  void AddControlChoices();
  // False when the focus is not on one of the group's boxes.
  bool MoveInGroup(RadioGroup& group, int step);
  // A copy of a shared background picture at (x, y), on the display list.
  Sprite* AddPicture(asset::Background background, int x, int y);

  GameScreen& game_;
  CheckBox* soundBox_ = nullptr;
  RichText* skillRaisedLine_ = nullptr;
  std::unique_ptr<RadioGroup> skillGroup_;
  std::unique_ptr<RadioGroup> controlGroup_;
  int startingLevel_ = 0;  // the game screen's skill level when the screen opened
  int chosenLevel_ = 0;
};
