#pragma once
#include <memory>

#include "gfx/clip_check_box.h"
#include "gfx/radio_group.h"
#include "menus/framed_wnd.h"

class AGameWnd;

// The player's choices: skill level, control mode and sound. The screen edits copies
// of the game screen's options; the game screen takes them over only when the screen
// closes with 0 (Enter or the accept button). A new skill level starts a new game, so
// accepting one first asks the game screen's restart confirmation: its yes closes
// this screen with 0, its no puts the skill choice back and leaves the screen open.
// (Without that confirmation a new skill level can't be accepted.) Escape or the
// cancel button close it with 1 and forget every change.
class AOptionsWnd : public AFramedWnd {
public:
  enum Skill : int { Novice = 0, Expert = 1, Master = 2, Custom = 3 };
  enum ControlMode : int { Mouse = 0, Keyboard = 1 };

  AOptionsWnd(OWindow& owner, AGameWnd& game, int left, int top, int width, int height);
  ~AOptionsWnd() override;

  OClipControl* OnLButtonUp(int x, int y) override;
  void OnChildClosed(OEngine* screen, int result) override;
  void Show(OEngine** slot) override;
  void Build() override;
  void OnAccept() override;
  void OnCancel() override { Close(1); }

  // What the game screen takes over after a close with 0.
  int ChosenLevel() const { return chosenLevel_; }
  bool SoundChosen() const { return soundBox_->checked; }
  int ChosenControlMode() const { return controlGroup_->Selected(); }

  ARadioGroup& SkillGroup() const { return *skillGroup_; }
  ARadioGroup& ControlGroup() const { return *controlGroup_; }
  OClipCheckBox* SoundBox() const { return soundBox_; }

private:
  void PlaceTitleAndButtons();
  void AddSkillChoices();
  void AddSoundChoice();
  void AddControlChoices();
  // A copy of a shared background picture at (x, y), on the display list.
  OClip* AddPicture(int background, int x, int y);

  AGameWnd& game_;
  OClipCheckBox* soundBox_ = nullptr;
  std::unique_ptr<ARadioGroup> skillGroup_;
  std::unique_ptr<ARadioGroup> controlGroup_;
  int startingLevel_ = 0;  // the game screen's skill level when the screen opened
  int chosenLevel_ = 0;
};
