#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/assets.h"
#include "gamescreen/play_keys.h"
#include "gfx/check_box.h"
#include "gfx/radio_group.h"
#include "gfx/stepper.h"
#include "menus/framed_screen.h"

class GameScreen;
class Button;

// The player's choices, in pages. The first page holds skill level, control mode and
// sound: the screen edits copies of them, and the game screen takes them over only
// when the screen closes with 0 (Enter or the accept button). A new skill level starts
// a new game, so accepting one first asks the game screen's restart confirmation: its
// yes closes this screen with 0, its no puts the skill choice back and leaves the
// screen open. (Without that confirmation a new skill level can't be accepted.)
// Escape or the cancel button close it with 1 and forget those changes. The other
// pages' settings (the keys of play, volume, display, colours, game speed, calm
// screens) take effect and are saved the moment they change. From the keyboard, Tab reaches every box,
// stepper and button, the arrows move within a group or step the focused stepper,
// Space presses, Page Up and Page Down turn the pages; a gamepad's shoulders turn
// them, its d-pad steps a stepper sideways.
class OptionsScreen : public FramedScreen {
public:
  enum Skill : int { Novice = 0, Expert = 1, Master = 2, Custom = 3 };
  enum ControlMode : int { Mouse = 0, Keyboard = 1 };
  enum Page : int { GamePage, ControlsPage, SoundPage, DisplayPage, ColoursPage, PageCount };
  // The settings the steppers choose, each saved as it changes.
  enum Setting : int { Volume, WindowSize, Fullscreen, Palette, Speed, Calm, LargeSymbols, KeySpeed, KeySpeedsUp, SettingCount };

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
  void OnButtonClick(Control* control) override;

  // What the game screen takes over after a close with 0.
  int ChosenLevel() const { return chosenLevel_; }
  bool SoundChosen() const { return soundBox_->checked; }
  int ChosenControlMode() const { return controlGroup_->Selected(); }

  RadioGroup& SkillGroup() const { return *skillGroup_; }
  RadioGroup& ControlGroup() const { return *controlGroup_; }
  CheckBox* SoundBox() const { return soundBox_; }
  // The line that tells of a skill raised by play; hidden when it was not.
  const RichText* SkillRaisedLine() const { return skillRaisedLine_; }

  // ---- Pages (options_screen_pages.cpp) ----
  int PageShown() const { return page_; }
  // Shows the page, the others hidden; round the ends.
  void ShowPage(int page);
  Stepper* SettingStepper(Setting setting) const { return steppers_[setting]; }
  // The controls page: each action's key, pressed to take the next key or button.
  Stepper* KeyStepper(PlayAction action) const { return keySteppers_[static_cast<std::size_t>(action)]; }
  Stepper* ResetKeysStepper() const { return resetKeys_; }
  const RichText* KeysNote() const { return keysNote_; }
  Button* PageBackButton() const { return pageBack_; }
  Button* PageForwardButton() const { return pageForward_; }
  // The page's name, as the page row shows it.
  static const char* PageName(int page);

private:
  // ---- Pages (options_screen_pages.cpp) ----
  void AddPageRow();
  void AddSettingPages();
  void AddControlsPage();
  // A label and its stepper in a row of a settings page.
  Stepper* AddSetting(int page, Setting setting, int row, const std::string& label, std::vector<std::string> values);
  Stepper* AddStepper(int page, int y, const RichText* label, std::vector<std::string> values, Stepper::Ends ends);
  // A line of ink words on a page, across the sheet, centred.
  void AddPageNote(int page, int y, const std::string& words);
  RichText* AddLabel(int page, int x, int y, int width, const std::string& words, int mode);
  void OnPage(int page, Sprite* sprite) { pageSprites_[static_cast<std::size_t>(page)].push_back(sprite); }
  // The settings as the game screen has them now.
  void ShowSettings();
  // The stepper's choice taken over by the game screen and saved; the volume plays a sample.
  void UseSetting(Setting setting);
  // The steps of the window's size: the screen's choice, then 1, 1.5 ... as far as fits.
  std::vector<double> WindowScales() const;
  // The focused stepper, or null.
  Stepper* FocusedStepper() const;
  bool TurnPageByKey(int key);
  // The controls page: the keys in force, a key being asked for, and the answer.
  void ShowKeys();
  void AskForKey(PlayAction action);
  bool TakeKey(int key);
  bool UseKeyControl(const Control* control);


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

  int page_ = GamePage;
  std::array<std::vector<Sprite*>, PageCount> pageSprites_;
  std::array<Stepper*, SettingCount> steppers_{};
  RichText* pageName_ = nullptr;
  Button* pageBack_ = nullptr;
  Button* pageForward_ = nullptr;
  std::vector<double> scales_;  // the window sizes the size stepper offers, 0 first
  std::array<Stepper*, PlayActionCount> keySteppers_{};
  Stepper* resetKeys_ = nullptr;
  RichText* keysNote_ = nullptr;
  std::optional<PlayAction> askingFor_;  // the next key or button goes to it
};
