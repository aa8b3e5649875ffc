#pragma once
// A level set as its maker edits it: each level a grid of cells as the map writes
// them, the level's other keys kept as they were, and every change undoable. The
// editor screen shows it and turns clicks and keys into its calls; the set goes back
// to text through LevelSetFile.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/level_check.h"
#include "game/level_set_file.h"

class LevelEditing {
public:
  // A row holds this many cells; odd rows stand half a cell to the right.
  static constexpr int RowCells = 17;
  // Rows the editor offers: down to the eraser's line; the checks say which are too low.
  static constexpr int Rows = 16;
  static constexpr char Empty = '-';
  // The cells a maker paints, as the map writes them: white, the six colours, black,
  // crimson, then the hostile small blot, the eyed blot and the moving eyed blot.
  static constexpr std::string_view Paints = "012345678xyz";
  // Far more steps than a maker takes back; each holds the whole set.
  static constexpr std::size_t UndoSteps = 1000;
  // The most of a bonus kind a level may hold, as the checks count them.
  static constexpr int MostBonuses = 9999;

  explicit LevelEditing(const LevelSetFile& set);
  // A set of its fewest levels, all empty.
  static LevelSetFile NewSet();

  LevelSetFile ToSet() const;

  int LevelCount() const { return static_cast<int>(levels_.size()); }
  int Level() const { return current_ + 1; }  // from 1
  void GoToLevel(int level);

  char CellAt(int row, int column) const;
  // False when the cell already held it, or is off the grid.
  bool Paint(int row, int column, char cell);
  bool Erase(int row, int column) { return Paint(row, column, Empty); }
  // A drag paints many cells in one step: the changes after StartStroke up to the
  // next one are undone together.
  void StartStroke() { strokeOpen_ = false; }

  // After the current level: a new empty one, or a copy of it; either becomes current.
  bool AddLevel();
  bool CopyLevel();
  // The current level goes; a set keeps at least one.
  bool DeleteLevel();

  // The current level goes one place earlier (-1) or later (1).
  bool MoveLevel(int step);

  // The level's keys besides its map: centring, and how many of each bonus kind
  // (an index of BonusKeys) hide in its blots. Setting a value the level has is no change.
  bool Centred() const { return KeyOf("centering") == 1; }
  bool SetCentred(bool centred) { return SetKey("centering", centred ? 1 : 0); }
  int BonusCount(int kind) const;
  bool SetBonusCount(int kind, int count);

  bool Undo();
  bool Redo();
  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }

  // Changed since it was read or last saved.
  bool Unsaved() const { return levels_ != saved_ || names_ != savedNames_; }
  void MarkSaved() {
    saved_ = levels_;
    savedNames_ = names_;
  }

  // The set's title and author; typing one is a stroke: undone together.
  const std::string& Title() const { return names_.title; }
  const std::string& Author() const { return names_.author; }
  bool SetTitle(const std::string& title) { return SetName(names_.title, title); }
  bool SetAuthor(const std::string& author) { return SetName(names_.author, author); }

  // The map of a level (from 1) as the game reads it.
  std::string MapOf(int level) const;
  // The current level alone as level 1 of a tree, as a field lays it out; centred
  // only when asked, so that the editor's grid stays where its cells are.
  ConfigTree CurrentAsFirst(bool centred) const;
  // What keeps the set from being played, in the maker's words: the first level that
  // fails a check every level passes, or too few levels. Nothing when it plays.
  std::optional<std::string> Fault(const GameParams& params, const BodyMeasures& measures) const;
  // The same for the current level alone.
  std::optional<std::string> CurrentFault(const GameParams& params, const BodyMeasures& measures) const;

private:
  struct EditedLevel {
    std::vector<std::string> rows;  // each RowCells cells
    std::string note;               // the map's '>' and what follows it
    std::vector<std::pair<std::string, int>> keys;  // centering and the bonus counts
    bool operator==(const EditedLevel&) const = default;
  };
  struct Names {
    std::string title, author;
    bool operator==(const Names&) const = default;
  };
  struct Step {
    std::vector<EditedLevel> levels;
    Names names;
    int current = 0;
  };

  bool SetName(std::string& name, const std::string& text);
  int KeyOf(const std::string& name) const;
  bool SetKey(const std::string& name, int value);
  static EditedLevel FromMap(const std::string& map);
  static std::string MapText(const EditedLevel& level);
  void WriteLevel(const EditedLevel& level, ConfigTree& into, int as) const;
  std::optional<std::string> FaultOf(int index, const GameParams& params, const BodyMeasures& measures) const;
  // Keeps the set as it is for Undo; a stroke keeps it once.
  void BeforeChange(bool stroke);

  std::vector<EditedLevel> levels_;
  std::vector<EditedLevel> saved_;
  int current_ = 0;
  Names names_, savedNames_;
  std::vector<Step> undo_, redo_;
  bool strokeOpen_ = false;
};
