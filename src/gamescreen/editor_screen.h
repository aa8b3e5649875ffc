#pragma once
// The level editor: a level set of the player's own on the clipboard, cell by cell of
// the hexagonal grid, painted with the game's own blots; the panel holds the palette
// and the editor's controls, each with its key. One key plays the level being edited
// on this same screen, and the end of that play comes back to the editor at the same
// level and cursor. The screen writes the set it edits and nothing else: never the
// player's file.

#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "game/level_editing.h"
#include "game/level_trial.h"
#include "gamescreen/screen_apart.h"

class Button;
class ExitConfirmation;

class EditorScreen final : public ScreenApart {
public:
  explicit EditorScreen(Window& owner);
  ~EditorScreen() override;

  void Build() override;

  // Opens the set at path over the current screen; where no file is, a new set that
  // is saved there. False, with why, when the file does not read as a set.
  bool Edit(const std::string& path, std::string& why);

  void OnTick(int elapsed) override;
  int OnKeyDown(int key, int modifiers) override;
  int OnKeyUp(int key, int modifiers) override;
  Control* OnMouseMove(int x, int y) override;
  Control* OnLButtonDown(int x, int y) override;
  Control* OnLButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  void OnButtonClick(Control* control) override;
  void OnChildClosed(Screen* child, int result) override;
  void OnChar(char character, int modifiers) override;

  // ---- What the keys, the buttons and the mouse do (editor_screen_input.cpp) ----
  // What the next paint puts in a cell: a character of LevelEditing::Paints.
  void Pick(char paint);
  void MoveCursor(int rows, int columns);
  void PaintAtCursor();
  void EraseAtCursor();
  void Undo();
  void Redo();
  void GoToLevel(int level);
  void AddLevel();
  void CopyLevel();
  void DeleteLevel();
  void MoveLevel(int step);
  void ToggleCentred();
  // The bonus kind that + and - count: one step along the kinds.
  void PickBonus(int step);
  void ChangeBonusCount(int step);
  // Writes the set in one piece; a set a level of which fails its checks stays unsaved.
  bool Save();
  // Plays the level being edited at once: by the keys when a key asked for it.
  void TestPlay(bool byKeys);
  void EndTestPlay();
  // Leaving with unsaved changes asks first.
  void Leave();
  // What typed characters go into until Enter: the set's title or its author.
  enum class Naming { None, Title, Author };
  void StartNaming(Naming what);
  Naming NamingNow() const { return naming_; }

  // The question before leaving with unsaved changes: save (0), leave without (3),
  // or stay (1). The main window enters it.
  ExitConfirmation* saveQuestion = nullptr;

  const LevelEditing& Editing() const { return *editing_; }
  int CursorRow() const { return cursorRow_; }
  int CursorColumn() const { return cursorColumn_; }
  char Picked() const { return picked_; }
  bool TestPlaying() const { return testing_; }
  const std::string& CheckLine() const { return checkLine_; }
  const std::string& SetPath() const { return path_; }
  // The line under the checks, for how the level fares when played by the game's own
  // steering; empty leaves the line blank.
  void ShowPlayability(const std::string& text);

  // Where a cell of the grid stands on the screen, and the cell under a point.
  static int CellLeft(int row, int column);
  static int CellTop(int row);
  static bool CellAt(int x, int y, int& row, int& column);

protected:
  void OnFieldEvent(const FieldEvent& event) override;
  bool EscHintWanted() const override { return false; }

private:
  // The level being edited alone in a set, with the parameters that play it.
  ConfigTree LevelAlone(GameParams& params) const;
  // Whether the level can be finished is found on a thread of its own, begun once the
  // maker has left the level alone for a moment; a change stops the trial under way.
  void ScheduleTrial();
  void FollowTrial(int elapsed);
  void StopTrial();
  enum class EditControl {
    Undo, Redo, Previous, Next, Add, Copy, Delete, TestPlay, Save, Leave, Centre, Bonus, Fewer, More, Count
  };

  void AddControls();
  void AddPalette();
  Sprite* AddCard(int x, int y, int width, int height, double z);
  void WriteCard(Sprite& card, int width, int height, int edge, const std::vector<std::string>& lines, int size);
  // A still picture of one paint, as the field shows it.
  std::unique_ptr<Sprite> PaintPicture(char paint) const;
  // The level's cells as sprites, and everything around them.
  void ShowLevel();
  void ShowCells();
  void ShowCursor();
  void ShowPanel();
  void ShowChecks();
  void ShowLevelKeys();
  void ShowEditing(bool shown);
  // After every change: the cells, the checks and the panel.
  void Changed();
  // The paint under a point of the palette, if any.
  bool PaletteAt(int x, int y, char& paint) const;
  // Paints or erases the cell under the point, as a drag goes.
  void StrokeAt(int x, int y);
  void ShowTestCard();
  // The keys while a title or author is typed.
  void NamingKey(int key);
  void SetName(const std::string& name);

  std::unique_ptr<LevelEditing> editing_;
  std::string path_;
  int cursorRow_ = 0, cursorColumn_ = 0;
  char picked_ = '1';
  int bonusKind_ = 0;
  Naming naming_ = Naming::None;
  enum class Stroke { None, Paint, Erase } stroke_ = Stroke::None;
  bool testing_ = false;
  bool testOver_ = false;  // the try ended in the steps of this tick
  int ruledByBefore_ = MouseMode;
  std::string checkLine_, saveLine_, playability_;
  std::future<LevelTrial> trial_;
  std::shared_ptr<std::atomic<bool>> trialStop_;
  std::string trialLevel_;  // the level's text, as last tried or to be tried
  int trialDueMs_ = -1;     // until the trial begins; -1 when none is due

  Sprite* grid_ = nullptr;
  Sprite* cursor_ = nullptr;
  Sprite* paletteMark_ = nullptr;
  Sprite* cover_ = nullptr;
  Sprite* levelCard_ = nullptr;
  Sprite* keysCard_ = nullptr;
  Sprite* checkCard_ = nullptr;
  Sprite* levelKeysCard_ = nullptr;
  Sprite* playabilityCard_ = nullptr;
  Sprite* testCard_ = nullptr;
  std::vector<Sprite*> palette_;
  std::vector<Sprite*> cells_;
  Button* controls_[static_cast<int>(EditControl::Count)] = {};
};
