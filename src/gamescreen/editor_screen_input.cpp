// The level editor's keys, mouse and buttons, test play, and leaving.
#include <algorithm>
#include <cctype>

#include "game/bonus.h"
#include "game/level_set_file.h"
#include "gamescreen/editor_screen.h"
#include "menus/confirmation.h"
#include "platform/platform.h"
#include "shell/window.h"

namespace {

// Taken as F5: four codes past F1.
constexpr int KeyF5 = platform::KeyF1 + 4;

}  // namespace

// Characters outside Paints are ignored, so picked_ always names a palette entry.
void EditorScreen::Pick(char paint) {
  if (LevelEditing::Paints.find(paint) == std::string_view::npos) return;
  picked_ = paint;
  ShowCursor();
}

// Clamped at the edges: moving left from column 0 stays at 0. Every row has RowCells columns.
void EditorScreen::MoveCursor(int rows, int columns) {
  cursorRow_ = std::clamp(cursorRow_ + rows, 0, LevelEditing::Rows - 1);
  cursorColumn_ = std::clamp(cursorColumn_ + columns, 0, LevelEditing::RowCells - 1);
  ShowCursor();
}

void EditorScreen::PaintAtCursor() {
  // Changed runs only when the editing reports a change, so the save message and the trial are
  // otherwise left alone.
  if (editing_->Paint(cursorRow_, cursorColumn_, picked_)) Changed();
}

void EditorScreen::EraseAtCursor() {
  if (editing_->Erase(cursorRow_, cursorColumn_)) Changed();
}

void EditorScreen::Undo() {
  if (editing_->Undo()) Changed();
}

void EditorScreen::Redo() {
  if (editing_->Redo()) Changed();
}

// Moving between levels shows the level without calling Changed, so a save message stays.
void EditorScreen::GoToLevel(int level) {
  editing_->StartStroke();
  editing_->GoToLevel(level);
  ShowLevel();
}

void EditorScreen::AddLevel() {
  if (editing_->AddLevel()) Changed();
}

void EditorScreen::CopyLevel() {
  if (editing_->CopyLevel()) Changed();
}

void EditorScreen::DeleteLevel() {
  if (editing_->DeleteLevel()) Changed();
}

void EditorScreen::MoveLevel(int step) {
  if (editing_->MoveLevel(step)) Changed();
}

void EditorScreen::ToggleCentred() {
  if (editing_->SetCentred(!editing_->Centred())) Changed();
}

void EditorScreen::PickBonus(int step) {
  // Adding the count keeps a step of -1 non-negative: with 3 kinds, kind 0 goes to (0 - 1 + 3) % 3
  // = 2.
  bonusKind_ = (bonusKind_ + step + BonusKindCount) % BonusKindCount;
  ShowLevelKeys();
}

void EditorScreen::ChangeBonusCount(int step) {
  // The editing decides whether the new count is allowed. Nothing is redrawn if it refuses.
  if (editing_->SetBonusCount(bonusKind_, editing_->BonusCount(bonusKind_) + step)) Changed();
}

// Each key stroke is a step of its own; Shift with an arrow paints the cell it
// reaches, so that a row is laid with the keys as with a drag.
int EditorScreen::OnKeyDown(int key, int modifiers) {
  // During test play, only Esc or pad B ends the try. Other keys go to the field screen.
  if (testing_) {
    if (key == platform::KeyEscape || key == platform::KeyPadB) {
      EndTestPlay();
      return 0;
    }
    // Paging would leave the level being tried.
    if (key == platform::KeyPageUp || key == platform::KeyPageDown) return 0;
    return FieldScreen::OnKeyDown(key, modifiers);
  }
  // All keys go to the typing, and the characters themselves arrive through OnChar.
  if (naming_ != Naming::None) {
    NamingKey(key);
    return 0;
  }
  // Enter presses a focused control rather than painting.
  if (Focus() && (key == platform::KeyEnter || key == platform::KeyPadA)) {
    PressFocused();
    return 0;
  }
  // Called before every key's action, so each key's change begins a step of its own.
  editing_->StartStroke();
  const bool ctrl = (modifiers & platform::ModCtrl) != 0;
  if (ctrl) {
    switch (key) {
      // Ctrl+Shift+Z redoes, like Ctrl+Y.
      case 'Z': (modifiers & platform::ModShift) ? Redo() : Undo(); return 0;
      case 'Y': Redo(); return 0;
      case 'S': Save(); return 0;
      case 'T': StartNaming(Naming::Title); return 0;
      case 'A': StartNaming(Naming::Author); return 0;
      default: return Screen::OnKeyDown(key, modifiers);
    }
  }
  const auto move = [&](int rows, int columns) {
    MoveCursor(rows, columns);
    if (modifiers & platform::ModShift) {
      // A new step for each painted cell.
      editing_->StartStroke();
      PaintAtCursor();
    }
  };
  switch (key) {
    case platform::KeyLeft: case platform::KeyPadLeft: move(0, -1); return 0;
    case platform::KeyRight: case platform::KeyPadRight: move(0, 1); return 0;
    case platform::KeyUp: case platform::KeyPadUp: move(-1, 0); return 0;
    case platform::KeyDown: case platform::KeyPadDown: move(1, 0); return 0;
    case platform::KeySpace: case platform::KeyEnter: case platform::KeyInsert: PaintAtCursor(); return 0;
    case platform::KeyDelete: case platform::KeyBackspace: EraseAtCursor(); return 0;
    case platform::KeyPageUp: case platform::KeyPadLeftShoulder:
      (modifiers & platform::ModShift) ? MoveLevel(-1) : GoToLevel(editing_->Level() - 1);
      return 0;
    case platform::KeyPageDown: case platform::KeyPadRightShoulder:
      (modifiers & platform::ModShift) ? MoveLevel(1) : GoToLevel(editing_->Level() + 1);
      return 0;
    case 'M': ToggleCentred(); return 0;
    case 'B': PickBonus((modifiers & platform::ModShift) ? -1 : 1); return 0;
    case platform::KeyPlus: case platform::KeyAdd: ChangeBonusCount(1); return 0;
    case platform::KeyMinus: case platform::KeySubtract: ChangeBonusCount(-1); return 0;
    // A gamepad: A paints, B erases, X picks the next paint, Y tries the level,
    // Start saves and Back leaves.
    case platform::KeyPadA: PaintAtCursor(); return 0;
    case platform::KeyPadB: EraseAtCursor(); return 0;
    case platform::KeyPadX:
      // Cycles through Paints, wrapping from the last paint back to the first.
      Pick(LevelEditing::Paints[(LevelEditing::Paints.find(picked_) + 1) % LevelEditing::Paints.size()]);
      return 0;
    case platform::KeyPadY: TestPlay(true); return 0;
    case platform::KeyPadStart: Save(); return 0;
    case platform::KeyPadBack: Leave(); return 0;
    case 'A': AddLevel(); return 0;
    case 'C': CopyLevel(); return 0;
    case 'D': DeleteLevel(); return 0;
    case 'T': case KeyF5: TestPlay(true); return 0;
    case platform::KeyEscape: Leave(); return 0;
    // Paints holds the movers as lower-case letters.
    case 'X': case 'Y': case 'Z': Pick(static_cast<char>(std::tolower(key))); return 0;
    default:
      // The number row and the keypad both pick digits: keypad 3 gives '3'.
      if (key >= '0' && key <= '8') Pick(static_cast<char>(key));
      else if (key >= platform::KeyNumpad0 && key <= platform::KeyNumpad0 + 8)
        Pick(static_cast<char>('0' + key - platform::KeyNumpad0));
      else return Screen::OnKeyDown(key, modifiers);
      return 0;
  }
}

// Key releases matter only to the field during test play.
int EditorScreen::OnKeyUp(int key, int modifiers) { return testing_ ? FieldScreen::OnKeyUp(key, modifiers) : 0; }

// Moves the cursor onto the cell under the pointer, then paints or erases it. Nothing happens
// without a stroke or off the grid.
void EditorScreen::StrokeAt(int x, int y) {
  int row = 0, column = 0;
  if (stroke_ == Stroke::None || !CellAt(x, y, row, column)) return;
  cursorRow_ = row;
  cursorColumn_ = column;
  ShowCursor();
  if (stroke_ == Stroke::Paint) PaintAtCursor();
  else EraseAtCursor();
}

Control* EditorScreen::OnMouseMove(int x, int y) {
  if (testing_) return FieldScreen::OnMouseMove(x, y);
  // Shows the pointer and carries on any drag.
  Owner().Machine().ShowCursor(true);
  StrokeAt(x, y);
  return GameScreen::OnMouseMove(x, y);
}

Control* EditorScreen::OnLButtonDown(int x, int y) {
  if (testing_) return FieldScreen::OnLButtonDown(x, y);
  char paint = 0;
  // A palette click only picks; it starts no stroke.
  if (PaletteAt(x, y, paint)) {
    Pick(paint);
    return nullptr;
  }
  int row = 0, column = 0;
  if (CellAt(x, y, row, column)) {
    editing_->StartStroke();
    stroke_ = Stroke::Paint;
    StrokeAt(x, y);
    return nullptr;
  }
  return GameScreen::OnLButtonDown(x, y);
}

Control* EditorScreen::OnLButtonUp(int x, int y) {
  if (testing_) return FieldScreen::OnLButtonUp(x, y);
  // Ending the stroke starts a new step, so a whole drag undoes as one.
  stroke_ = Stroke::None;
  editing_->StartStroke();
  return GameScreen::OnLButtonUp(x, y);
}

// An erase stroke begins even off the grid. It acts once the pointer reaches a cell.
int EditorScreen::OnRButtonDown(int x, int y) {
  if (testing_) return 0;
  editing_->StartStroke();
  stroke_ = Stroke::Erase;
  StrokeAt(x, y);
  return 0;
}

int EditorScreen::OnRButtonUp(int, int) {
  // Only an erase stroke is ended here, so a left-button paint drag goes on.
  if (stroke_ == Stroke::Erase) stroke_ = Stroke::None;
  editing_->StartStroke();
  return 0;
}

void EditorScreen::OnButtonClick(Control* control) {
  // The panel's exit button ends a try before it would leave the editor.
  if (control == ButtonOf(PanelButton::Exit)) {
    if (testing_) EndTestPlay();
    else Leave();
    return;
  }
  if (control == ButtonOf(PanelButton::Minimise)) {
    GameScreen::OnButtonClick(control);
    return;
  }
  // A control not in controls_ gives the end of the array, whose index is Count, so nothing is
  // done.
  const auto pressed = std::find(std::begin(controls_), std::end(controls_), control);
  editing_->StartStroke();
  switch (static_cast<EditControl>(pressed - std::begin(controls_))) {
    case EditControl::Undo: Undo(); break;
    case EditControl::Redo: Redo(); break;
    case EditControl::Previous: GoToLevel(editing_->Level() - 1); break;
    case EditControl::Next: GoToLevel(editing_->Level() + 1); break;
    case EditControl::Add: AddLevel(); break;
    case EditControl::Copy: CopyLevel(); break;
    case EditControl::Delete: DeleteLevel(); break;
    case EditControl::TestPlay: TestPlay(false); break;
    case EditControl::Save: Save(); break;
    case EditControl::Leave: Leave(); break;
    case EditControl::Centre: ToggleCentred(); break;
    case EditControl::Bonus: PickBonus(1); break;
    case EditControl::Fewer: ChangeBonusCount(-1); break;
    case EditControl::More: ChangeBonusCount(1); break;
    case EditControl::Count: break;
  }
}

// ---- The set's title and author ----

void EditorScreen::StartNaming(Naming what) {
  editing_->StartStroke();
  naming_ = what;
  ShowPanel();
}

void EditorScreen::SetName(const std::string& name) {
  // The name goes to the title or the author, whichever is being typed.
  const bool changed = naming_ == Naming::Title ? editing_->SetTitle(name) : editing_->SetAuthor(name);
  if (changed) Changed();
}

// Enter, Escape or Tab ends the typing; Backspace takes back a whole character.
void EditorScreen::NamingKey(int key) {
  if (key == platform::KeyBackspace) {
    std::string name = naming_ == Naming::Title ? editing_->Title() : editing_->Author();
    while (!name.empty() && (static_cast<unsigned char>(name.back()) & 0xC0) == 0x80) name.pop_back();
    if (!name.empty()) name.pop_back();
    SetName(name);
  } else if (key == platform::KeyEnter || key == platform::KeyEscape || key == platform::KeyTab) {
    // Ending the typing also starts a new step.
    naming_ = Naming::None;
    editing_->StartStroke();
    ShowPanel();
  }
}

void EditorScreen::OnChar(char character, int) {
  constexpr std::size_t MostNameBytes = 80;
  const auto byte = static_cast<unsigned char>(character);
  // Control characters and DEL are ignored. Bytes from 0x80 up pass, since they are pieces of
  // UTF-8.
  if (naming_ == Naming::None || testing_ || byte < ' ' || byte == 0x7F) return;
  const std::string& name = naming_ == Naming::Title ? editing_->Title() : editing_->Author();
  // The limit counts bytes, not characters.
  if (name.size() < MostNameBytes) SetName(name + character);
}

// ---- Test play ----

// The level stands three times over, one for each skill's range, so that the game
// starts on it whatever the skill; the end of the first is the end of the try.
ConfigTree EditorScreen::LevelAlone(GameParams& params) const {
  // A copy of the game's configuration, with the level copied into every slot. Copy 1 copies onto
  // itself. The params are reset from params_ before UseLevelSet fills them in.
  ConfigTree config = config_;
  LevelSetFile set;
  set.count = FewestSetLevels;
  const ConfigTree level = editing_->CurrentAsFirst(true);
  for (int copy = 1; copy <= set.count; ++copy) set.levels.CopyBlock(level, LevelPrefix(1), LevelPrefix(copy));
  params = params_;
  UseLevelSet(set, config, params);
  return config;
}

// A second request during a try is ignored. The mode before the try is kept so that EndTestPlay
// can restore it.
void EditorScreen::TestPlay(bool byKeys) {
  if (testing_) return;
  GameParams params;
  ConfigTree config = LevelAlone(params);
  testing_ = true;
  ShowEditing(false);
  ShowTestCard();
  TakeBannersDown();
  DropAllBodies();
  // The old recorder goes before field_ is replaced, because a recorder is made from a field.
  recorder_.reset();
  field_ = std::make_unique<Field>(std::move(config), params, measures_);
  // Each try is seeded from the clock, unlike the fixed trial seeds.
  field_->Seed(Owner().Machine().Ticks());
  recorder_ = std::make_unique<GameRecorder>(*field_, 0, GameVersion());
  ruledByBefore_ = GameRuledBy;
  GameRuledBy = byKeys ? KeyboardMode : MouseMode;
  recorder_->UseKeyboardEraser(GameRuledBy == KeyboardMode);
  recorder_->SetSkill(Skill);
  Paused = false;
  NewGame();
  SortSprites();
  Redraw();
}

void EditorScreen::EndTestPlay() {
  // Restores the control mode and the pointer, which the game may have held. ShowLevel restarts
  // the trial only if the level's text has changed.
  if (!testing_) return;
  testing_ = false;
  testOver_ = false;
  TakeBannersDown();
  DropAllBodies();
  GameRuledBy = ruledByBefore_;
  GameOverDone();
  Owner().Machine().ReleaseCursor();
  Owner().Machine().ShowCursor(true);
  ShowEditing(true);
  ShowLevel();
  Redraw();
}

void EditorScreen::OnTick(int elapsed) {
  if (testing_) {
    // OnFieldEvent may set testOver_ during this tick. Ending the try waits until the tick is
    // done.
    FieldScreen::OnTick(elapsed);
    // Not while the field's events are being followed: its bodies are still being shown.
    if (testOver_) EndTestPlay();
    return;
  }
  FollowTrial(elapsed);
  Screen::OnTick(elapsed);
}

// The end of the level, won or lost, is the end of the try; nothing is kept.
void EditorScreen::OnFieldEvent(const FieldEvent& event) {
  switch (event.kind) {
    // Winning and losing both end the try. All other events are handled as in a game.
    case FieldEventKind::NextLevel:
    case FieldEventKind::GameOver: testOver_ = true; break;
    default: FieldScreen::OnFieldEvent(event); break;
  }
}

// ---- Leaving ----

void EditorScreen::Leave() {
  // The question is asked only with unsaved changes and a question to show.
  if (editing_ && editing_->Unsaved() && saveQuestion) {
    saveQuestion->Show();
    return;
  }
  LeaveApart();
}

void EditorScreen::OnChildClosed(Screen* child, int result) {
  if (child && child == saveQuestion) {
    FocusOn(nullptr);
    // Choosing save leaves only if the save succeeds. Otherwise the editor stays, with the reason
    // shown on the check line. Choosing stay does nothing.
    if (result == 0 && Save()) LeaveApart();
    else if (result == ExitConfirmation::LeaveWithoutKeeping) LeaveApart();
    Redraw();
    return;
  }
  FieldScreen::OnChildClosed(child, result);
}

