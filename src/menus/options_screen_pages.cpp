// The options screen's pages beyond the first: the keys, the sound's volume, the
// display, the colours and the game's pace. Their settings are steppers, each taken
// over by the game screen and saved the moment it changes.
#include <algorithm>
#include <cmath>

#include "data/assets.h"
#include "data/saved_state.h"
#include "gamescreen/game_screen.h"
#include "gfx/button.h"
#include "menus/options_screen.h"
#include "platform/key_names.h"
#include "platform/platform.h"
#include "shell/display_scale.h"
#include "shell/window.h"

namespace {

constexpr int ButtonZ = -4, PageZ = -2;
// A settings page: rows of a label on the left and its stepper on the right.
constexpr int FirstRowY = 112, RowPitch = 64;
constexpr int LabelX = 36, LabelWidth = 120;
// StepperX equals LabelX + LabelWidth (36 + 120), so each stepper begins where the label column
// ends.
constexpr int StepperX = 156, StepperWidth = 136, StepperHeight = 28;
// A note under a row, across the sheet.
constexpr int NoteDrop = 30;
constexpr int KeySpeedStep = 25;
// The page row stands this far above the accept and cancel buttons.
constexpr int PageRowLift = 6;
constexpr int PageButtonInset = 8;
// The controls page: a row for each action, closer together.
constexpr int KeysY = 98, KeyPitch = 30;
constexpr int InkLineHeight = 28;  // a label's height, as the frame's ink lines have it

constexpr int VolumeStep = 10, SpeedStep = 10;

// The names are in Page enum order; the static_assert keeps the count in step with PageCount.
constexpr const char* PageNames[] = {"Game", "Controls", "Sound", "Display and keys", "Colours and motion"};
static_assert(std::size(PageNames) == OptionsScreen::PageCount);

// Both ends are included: from 0, to 100 and step 10 give 11 values, "0%" to "100%". Index i
// stands for from + i × step, which ShowSettings and UseSetting rely on.
std::vector<std::string> Percents(int from, int to, int step) {
  std::vector<std::string> values;
  for (int percent = from; percent <= to; percent += step) values.push_back(std::to_string(percent) + "%");
  return values;
}

std::string ScaleText(double scale) {
  if (scale <= 0) return "Best fit";
  const int halves = static_cast<int>(std::lround(scale * 2));
  return std::to_string(halves / 2) + (halves % 2 ? ".5" : "") + " times";
}

// The choices that go round their ends: they have no order.
bool Wraps(OptionsScreen::Setting setting) {
  return setting == OptionsScreen::Fullscreen || setting == OptionsScreen::Palette ||
         setting == OptionsScreen::Calm || setting == OptionsScreen::LargeSymbols ||
         setting == OptionsScreen::KeySpeedsUp;
}

}  // namespace

// page must lie in 0 to PageCount - 1; nothing checks it.
const char* OptionsScreen::PageName(int page) { return PageNames[page]; }

// On the display page, rows 0 and 1 hold the window size and full screen, two notes fill row 2,
// and rows 3 and 4 hold the eraser keys. The window-size stepper starts with best fit alone;
// ShowSettings replaces its values on each Show.
void OptionsScreen::AddSettingPages() {
  AddControlsPage();
  AddSetting(SoundPage, Volume, 0, "Volume", Percents(0, SavedOptions::MaxVolume, VolumeStep));
  AddPageNote(SoundPage, FirstRowY + NoteDrop, "A sound plays at each step.");
  AddPageNote(SoundPage, FirstRowY + RowPitch + NoteDrop, "M: sound off and on.");
  AddSetting(DisplayPage, WindowSize, 0, "Window size", {ScaleText(0)});
  AddSetting(DisplayPage, Fullscreen, 1, "Full screen", {"Off", "On"});
  AddPageNote(DisplayPage, FirstRowY + 2 * RowPitch, "Keys: Ctrl+Plus, Ctrl+Minus,");
  AddPageNote(DisplayPage, FirstRowY + 2 * RowPitch + NoteDrop, "Ctrl+0, F11 and Alt+Enter.");
  AddSetting(ColoursPage, Palette, 0, "Colours", {"The usual", "Red-green", "Blue-yellow", "High contrast"});
  AddSetting(ColoursPage, Speed, 1, "Game speed",
             Percents(SavedOptions::MinSpeed, SavedOptions::MaxSpeed, SpeedStep));
  AddPageNote(ColoursPage, FirstRowY + RowPitch + NoteDrop, "Slower scores are marked.");
  AddSetting(ColoursPage, Calm, 2, "Calm screens", {"Off", "On"});
  AddPageNote(ColoursPage, FirstRowY + 2 * RowPitch + NoteDrop, "Nothing blinks or flashes.");
  AddSetting(ColoursPage, LargeSymbols, 3, "Symbols", {"Usual", "Large"});
  // The keyboard's eraser, beside the display the keys also set.
  AddSetting(DisplayPage, KeySpeed, 3, "Eraser keys",
             Percents(SavedOptions::MinKeySpeed, SavedOptions::MaxKeySpeed, KeySpeedStep));
  AddSetting(DisplayPage, KeySpeedsUp, 4, "Keys move", {"Steady", "Faster"});
  AddPageNote(DisplayPage, FirstRowY + 4 * RowPitch + NoteDrop, "Faster: speeds up while held.");
}

// A row for each action of play: its key, which a press asks the player to change.
void OptionsScreen::AddControlsPage() {
  for (int each = 0; each < PlayActionCount; ++each) {
    const auto action = static_cast<PlayAction>(each);
    const int y = KeysY + each * KeyPitch;
    RichText* words = AddLabel(ControlsPage, LabelX, y, LabelWidth, ActionWords(action), RichText::PlainLeft);
    // Each key stepper has a single value, the key's name, filled in by ShowKeys.
    keySteppers_[static_cast<std::size_t>(each)] = AddStepper(ControlsPage, y, words, {" "}, Stepper::Ends::Stop);
  }
  const int resetY = KeysY + PlayActionCount * KeyPitch;
  resetKeys_ = AddStepper(ControlsPage, resetY, nullptr, {"All as at first"}, Stepper::Ends::Stop);
  // The note line under the reset row reports swaps, prompts and resets.
  keysNote_ = AddInkLine(resetY + KeyPitch);
}

// Clearing askingFor_ here means that any showing of the keys ends a pending request.
void OptionsScreen::ShowKeys() {
  askingFor_.reset();
  for (int each = 0; each < PlayActionCount; ++each) {
    Stepper* stepper = keySteppers_[static_cast<std::size_t>(each)];
    if (stepper) stepper->SetValues({platform::KeyName(KeyOf(game_.Keys, static_cast<PlayAction>(each)))});
  }
}

// ShowKeys runs first, so a prompt left on another action's stepper goes back to that action's key
// name.
void OptionsScreen::AskForKey(PlayAction action) {
  ShowKeys();
  askingFor_ = action;
  if (Stepper* stepper = KeyStepper(action)) stepper->SetValues({"Press a key"});
  if (keysNote_) WriteInkLine(*keysNote_, "Escape keeps the key as it was.");
  Redraw();
}

// The key the player pressed for the action asked about; Escape leaves it. A key
// another action had goes over to this one, and that action takes this one's key.
bool OptionsScreen::TakeKey(int key) {
  if (!askingFor_) return false;
  const PlayAction action = *askingFor_;
  std::string note;
  // Escape and keys without a name change nothing, yet the key is still taken and the request
  // ends. Bind returns the action that gave up the key, if any, and the note names the key that
  // action now has.
  if (key != platform::KeyEscape && !platform::KeyName(key).empty()) {
    if (const std::optional<PlayAction> swapped = Bind(game_.Keys, action, key)) {
      note = std::string(ActionWords(*swapped)) + " takes " + platform::KeyName(KeyOf(game_.Keys, *swapped)) + ".";
    }
    // The options are saved only when a binding was made.
    game_.SaveOptions();
  }
  ShowKeys();
  if (keysNote_) WriteInkLine(*keysNote_, note);
  Redraw();
  return true;
}

bool OptionsScreen::UseKeyControl(const Control* control) {
  if (!control) return false;
  // Reset puts every play key back, saves, and ends any pending request through ShowKeys.
  if (control == resetKeys_) {
    ResetPlayKeys(game_.Keys);
    game_.SaveOptions();
    ShowKeys();
    if (keysNote_) WriteInkLine(*keysNote_, "Every key is as at first.");
    Redraw();
    return true;
  }
  for (int each = 0; each < PlayActionCount; ++each) {
    if (control == keySteppers_[static_cast<std::size_t>(each)]) {
      AskForKey(static_cast<PlayAction>(each));
      return true;
    }
  }
  return false;
}

Stepper* OptionsScreen::AddSetting(int page, Setting setting, int row, const std::string& label,
                                   std::vector<std::string> values) {
  const int y = FirstRowY + row * RowPitch;
  RichText* words = AddLabel(page, LabelX, y, LabelWidth, label, RichText::PlainLeft);
  steppers_[setting] =
      AddStepper(page, y, words, std::move(values), Wraps(setting) ? Stepper::Ends::GoRound : Stepper::Ends::Stop);
  return steppers_[setting];
}

// Beside its label, in the ink's face upright.
Stepper* OptionsScreen::AddStepper(int page, int y, const RichText* label, std::vector<std::string> values,
                                   Stepper::Ends ends) {
  // The font comes from the label, else the page name, else a default FontSpec.
  const RichText* ink = label ? label : pageName_;
  FontSpec font = ink ? ink->font : FontSpec{};
  font.style = 0;
  auto stepper = std::make_unique<Stepper>(Owner().lettering, std::move(values), font, StepperWidth, StepperHeight, ends);
  stepper->x = StepperX;
  // A stepper as tall as the label's line (28 and 28) keeps y; one without a label rises by half
  // its height, to y - 14.
  stepper->y = y - (StepperHeight - (label ? InkLineHeight : 0)) / 2;
  stepper->z = PageZ;
  Stepper* kept = Adopt(stepper);
  // Adopt may return null; only a stepper that was kept joins a page.
  if (kept) OnPage(page, kept);
  return kept;
}

void OptionsScreen::AddPageNote(int page, int y, const std::string& words) {
  RichText* line = AddInkLine(y);
  if (!line) return;
  WriteInkLine(*line, words);
  OnPage(page, line);
}

RichText* OptionsScreen::AddLabel(int page, int x, int y, int width, const std::string& words, int mode) {
  RichText* label = AddInkLine(y);
  if (!label) return nullptr;
  label->x = x;
  label->width = width;
  // Plain labels grow by their line count: "Eraser\nkeys" has one line feed, so its height is
  // doubled.
  if (mode == RichText::PlainLeft) {
    int lines = 1 + static_cast<int>(std::count(words.begin(), words.end(), '\n'));
    label->height *= lines;
  }
  label->ClearText();
  label->AppendText(words, mode, 0);
  OnPage(page, label);
  return label;
}

// Between the choices and the accept and cancel buttons: the page's name with the
// buttons that turn the pages on either side.
void OptionsScreen::AddPageRow() {
  auto back = Owner().sharedImages.ButtonCopy(asset::Button::PageBack);
  auto forward = Owner().sharedImages.ButtonCopy(asset::Button::PageForward);
  // The row sits above the accept button: with the button at y 400 and page buttons 24 high, top =
  // 400 - 6 - 24 = 370.
  const int top = static_cast<int>(AcceptButton()->y) - PageRowLift - back->height;
  back->x = leftEdge_->width + PageButtonInset;
  forward->x = static_cast<int>(rightEdge_->x) - PageButtonInset - forward->width;
  for (Button* button : {back.get(), forward.get()}) {
    button->y = top;
    button->z = ButtonZ;
  }
  pageBack_ = Adopt(back);
  pageForward_ = Adopt(forward);
  pageName_ = AddInkLine(top + 4);
}

void OptionsScreen::ShowPage(int page) {
  // The page wraps both ways: -1 gives (-1 % 5 + 5) % 5 = 4, and 5 gives 0.
  page_ = (page % PageCount + PageCount) % PageCount;
  for (int each = 0; each < PageCount; ++each) {
    for (Sprite* sprite : pageSprites_[static_cast<std::size_t>(each)]) ShowSprite(sprite, each == page_);
  }
  // The radio groups' boxes and labels are not in pageSprites_, so they are shown or hidden here
  // by hand.
  for (const auto* group : {skillGroup_.get(), controlGroup_.get()}) {
    for (Sprite* box : group->Boxes()) ShowSprite(box, page_ == GamePage);
    for (Sprite* label : group->Labels()) ShowSprite(label, page_ == GamePage);
  }
  if (skillRaisedLine_) {
    // The skill line is not on any page list, so off the first page it is emptied rather than
    // hidden.
    WriteInkLine(*skillRaisedLine_, page_ == GamePage ? SkillRaisedWords(game_.raisedSkill) : "");
  }
  if (pageName_) {
    WriteInkLine(*pageName_, PageName(page_));
  }
  // Turning a page ends any pending key request and clears the note.
  ShowKeys();
  if (keysNote_) WriteInkLine(*keysNote_, "");
  // The focus goes with its page.
  if (Focus() && !Focus()->visible) FocusOn(nullptr);
}

void OptionsScreen::ShowSettings() {
  // The sizes are worked out again on each Show from the window's current largest scale.
  scales_ = WindowScales();
  std::vector<std::string> sizes;
  for (double scale : scales_) sizes.push_back(ScaleText(scale));
  // This picks the scale closest to the game's: from {0, 1, 1.5, 2} and a scale of 1.6 it picks
  // 1.5, index 2, and a tie keeps the earlier one. scales_ holds at least 0 and 1, so nearest is
  // never end.
  const auto nearest = std::min_element(scales_.begin(), scales_.end(), [this](double a, double b) {
    return std::fabs(a - game_.Scale) < std::fabs(b - game_.Scale);
  });
  const auto set = [this](Setting setting, int index) {
    if (steppers_[setting]) steppers_[setting]->Select(index);
  };
  // The new values are set before any Select, so the index refers to the new list.
  if (steppers_[WindowSize]) steppers_[WindowSize]->SetValues(sizes);
  set(Volume, game_.Volume / VolumeStep);
  set(WindowSize, static_cast<int>(nearest - scales_.begin()));
  set(Fullscreen, Owner().Fullscreen() ? 1 : 0);
  set(Palette, game_.Palette);
  set(Speed, (game_.Speed - SavedOptions::MinSpeed) / SpeedStep);
  set(Calm, game_.Calm ? 1 : 0);
  set(LargeSymbols, game_.LargeSymbols ? 1 : 0);
  set(KeySpeed, (game_.KeySpeed - SavedOptions::MinKeySpeed) / KeySpeedStep);
  set(KeySpeedsUp, game_.KeySpeedsUp ? 1 : 0);
}

std::vector<double> OptionsScreen::WindowScales() const {
  // The list starts with 0 for best fit, then 1 and each value SteppedScale gives after it,
  // stopping once a step no longer rises.
  std::vector<double> scales{0};
  // A window not yet made has no largest scale: it offers the smallest alone.
  double largest = std::min(Owner().LargestScale(), SavedOptions::MaxScale);
  // Written with a negation so that a NaN largest also becomes 1.
  if (!(largest >= 1)) largest = 1;
  for (double scale = 1;; scale = SteppedScale(scale, 1, largest)) {
    scales.push_back(scale);
    if (SteppedScale(scale, 1, largest) <= scale) break;
  }
  return scales;
}

void OptionsScreen::UseSetting(Setting setting) {
  const Stepper* stepper = steppers_[setting];
  // Settings without a stepper are ignored.
  if (!stepper) return;
  const int chosen = stepper->Selected();
  switch (setting) {
    case Volume:
      game_.Volume = chosen * VolumeStep;
      game_.ApplySound();
      Owner().interfaceSound.Play(asset::Number(asset::InterfaceSound::Click), true);
      break;
    case WindowSize:
    case Fullscreen: {
      // Size and full screen are applied together from both steppers. The game's Fullscreen is
      // then read back from the window, not taken from the stepper.
      const double scale = scales_.empty() ? 0 : scales_[static_cast<std::size_t>(SettingStepper(WindowSize)->Selected())];
      Owner().ChooseDisplay(scale, SettingStepper(Fullscreen)->Selected() == 1);
      game_.Scale = scale;
      game_.Fullscreen = Owner().Fullscreen();
      break;
    }
    case Palette:
      game_.Palette = chosen;
      game_.ApplyLook();
      break;
    case LargeSymbols:
      game_.LargeSymbols = chosen == 1;
      game_.ApplyLook();
      break;
    case KeySpeed:
      game_.KeySpeed = SavedOptions::MinKeySpeed + chosen * KeySpeedStep;
      game_.ApplyControl();
      break;
    case KeySpeedsUp:
      game_.KeySpeedsUp = chosen == 1;
      game_.ApplyControl();
      break;
    case Speed: game_.SetSpeed(SavedOptions::MinSpeed + chosen * SpeedStep); break;
    case Calm: game_.Calm = chosen == 1; break;
    default: break;
  }
  // Every setting is saved and the screen redrawn, whichever case ran.
  game_.SaveOptions();
  Redraw();
}

Stepper* OptionsScreen::FocusedStepper() const {
  // Only the settings' steppers count here, so sideways keys never step the key steppers or the
  // reset stepper.
  for (Stepper* stepper : steppers_) {
    if (stepper && stepper == Focus()) return stepper;
  }
  return nullptr;
}

bool OptionsScreen::TurnPageByKey(int key) {
  int step = 0;
  // Page Up and Page Down, and the gamepad's shoulders, turn the pages, wrapping through ShowPage.
  if (key == platform::KeyPageUp || key == platform::KeyPadLeftShoulder) step = -1;
  if (key == platform::KeyPageDown || key == platform::KeyPadRightShoulder) step = 1;
  if (step == 0) return false;
  ShowPage(page_ + step);
  Redraw();
  return true;
}
