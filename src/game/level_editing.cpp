/*
 * Holds a level set as editable grids. Each level is a list of rows of cell characters, its keys
 * other than the map, and the map's note, converted from and back to the map text the game reads.
 * Every edit first calls BeforeChange, which pushes the levels, names and current level onto the
 * undo stack; a run of stroke edits shares one snapshot. Faults are found by writing one level as
 * level 1 into a fresh tree and running CheckLevel on a temporary field.
 */
#include "game/level_editing.h"

#include <algorithm>

#include "game/bonus.h"

namespace {

constexpr std::string_view CellCharacters = "012345678-$xyz";

}  // namespace

LevelEditing::LevelEditing(const LevelSetFile& set) : names_{set.title, set.author}, savedNames_(names_) {
  ConfigTree levels = set.levels;  // its lookups note what was missing
  for (int level = 1; level <= set.count; ++level) {
    const std::string prefix = LevelPrefix(level);
    EditedLevel edited = FromMap(levels.GetString(prefix + "map"));
    for (const std::string& key : levels.KeysIn(prefix)) {
      const std::string name = key.substr(prefix.size());
      // Every key but the map is read as an integer, defaulting to 0, in the order KeysIn gives
      // them.
      if (name != "map") edited.keys.emplace_back(name, levels.GetInt(key, 0));
    }
    levels_.push_back(std::move(edited));
  }
  // An empty set still gets one empty level, so current_ 0 always names a level.
  if (levels_.empty()) levels_.push_back(FromMap(""));
  saved_ = levels_;
}

LevelSetFile LevelEditing::NewSet() {
  LevelSetFile set;
  // A new set has FewestSetLevels levels with empty maps.
  set.count = FewestSetLevels;
  for (int level = 1; level <= set.count; ++level) set.levels.SetString(LevelPrefix(level) + "map", "");
  return set;
}

// A row ends when it is full or at a '$', which is an empty cell itself, as the
// field lays the map out.
LevelEditing::EditedLevel LevelEditing::FromMap(const std::string& map) {
  EditedLevel level;
  const std::size_t noteAt = map.find('>');
  if (noteAt != std::string::npos) level.note = map.substr(noteAt);
  level.rows.assign(Rows, std::string(RowCells, Empty));
  std::size_t row = 0;
  int column = 0;
  for (const char c : std::string_view(map).substr(0, noteAt)) {
    // Spaces, tabs, newlines and indentation are skipped, so the layout of the text does not
    // matter. For example, "1 2 $\n 3" gives row 0 "12" followed by empties, and row 1 "3".
    if (CellCharacters.find(c) == std::string_view::npos) continue;
    // Maps longer than Rows rows grow the grid.
    if (row == level.rows.size()) level.rows.emplace_back(RowCells, Empty);
    level.rows[row][column] = c == '$' ? Empty : c;
    if (c == '$' || ++column == RowCells) {
      ++row;
      column = 0;
    }
  }
  return level;
}

// Row by row, odd rows indented as they stand; a row ends at its last cell that is
// not empty, with a '$' when it ends before it is full.
std::string LevelEditing::MapText(const EditedLevel& level) {
  std::size_t last = level.rows.size();
  while (last > 0 && level.rows[last - 1].find_first_not_of(Empty) == std::string::npos) --last;
  std::string map;
  for (std::size_t row = 0; row < last; ++row) {
    const std::string& cells = level.rows[row];
    // An empty row inside the map has used 0 and is written as "\n$".
    const std::size_t used = cells.find_last_not_of(Empty) + 1;  // 0 for an empty row
    map += row % 2 ? "\n " : "\n";
    for (std::size_t k = 0; k < used; ++k) map.append(1, cells[k]).append(" ");
    // A full row ends without '$', and its trailing space is removed instead.
    if (used < static_cast<std::size_t>(RowCells)) map += "$";
    else map.pop_back();
  }
  if (!map.empty()) map += "\n";
  return map + level.note;
}

void LevelEditing::WriteLevel(const EditedLevel& level, ConfigTree& into, int as) const {
  const std::string prefix = LevelPrefix(as);
  into.SetString(prefix + "map", MapText(level));
  for (const auto& [name, value] : level.keys) into.SetInt(prefix + name, value);
}

LevelSetFile LevelEditing::ToSet() const {
  // The levels are renumbered 1 to count in their current order.
  LevelSetFile set{names_.title, names_.author, {}, LevelCount()};
  for (int k = 0; k < LevelCount(); ++k) WriteLevel(levels_[k], set.levels, k + 1);
  return set;
}

std::string LevelEditing::MapOf(int level) const { return MapText(levels_.at(level - 1)); }

ConfigTree LevelEditing::CurrentAsFirst(bool centred) const {
  ConfigTree tree;
  WriteLevel(levels_[current_], tree, 1);
  // Set after WriteLevel, so it overrides a centering key the level holds.
  if (!centred) tree.SetInt(LevelPrefix(1) + "centering", 0);
  return tree;
}

// Takes a 1-based level and stores it 0-based, clamped to the set.
void LevelEditing::GoToLevel(int level) { current_ = std::clamp(level, 1, LevelCount()) - 1; }

char LevelEditing::CellAt(int row, int column) const {
  const auto& rows = levels_[current_].rows;
  // Cells outside the grid read as Empty.
  if (row < 0 || column < 0 || column >= RowCells || row >= static_cast<int>(rows.size())) return Empty;
  return rows[row][column];
}

bool LevelEditing::Paint(int row, int column, char cell) {
  // Out of range and unchanged cells are refused before BeforeChange, so they make no undo step.
  if (row < 0 || row >= Rows || column < 0 || column >= RowCells || CellAt(row, column) == cell) return false;
  if (cell != Empty && Paints.find(cell) == std::string_view::npos) return false;
  BeforeChange(true);
  levels_[current_].rows[row][column] = cell;
  return true;
}

bool LevelEditing::AddLevel() {
  if (LevelCount() >= MostSetLevels) return false;
  BeforeChange(false);
  // The new level goes after the current one and becomes current.
  levels_.insert(levels_.begin() + current_ + 1, FromMap(""));
  ++current_;
  return true;
}

bool LevelEditing::CopyLevel() {
  if (LevelCount() >= MostSetLevels) return false;
  BeforeChange(false);
  levels_.insert(levels_.begin() + current_ + 1, levels_[current_]);
  ++current_;
  return true;
}

bool LevelEditing::DeleteLevel() {
  if (LevelCount() <= 1) return false;
  BeforeChange(false);
  levels_.erase(levels_.begin() + current_);
  // Deleting the last level moves the current one back by one.
  current_ = std::min(current_, LevelCount() - 1);
  return true;
}

bool LevelEditing::MoveLevel(int step) {
  const int to = current_ + step;
  // A step of 0 is refused, so it leaves no undo step.
  if (to < 0 || to >= LevelCount() || step == 0) return false;
  BeforeChange(false);
  std::swap(levels_[current_], levels_[to]);
  current_ = to;
  return true;
}

bool LevelEditing::SetName(std::string& name, const std::string& text) {
  if (name == text) return false;
  // Counts as a stroke: edits with nothing else between them share one undo step.
  BeforeChange(true);
  name = text;
  return true;
}

int LevelEditing::KeyOf(const std::string& name) const {
  const auto& keys = levels_[current_].keys;
  const auto found = std::ranges::find(keys, name, &std::pair<std::string, int>::first);
  return found == keys.end() ? 0 : found->second;
}

// Kept in the order the game reads them, and absent while 0, as the game's own levels
// leave them out.
bool LevelEditing::SetKey(const std::string& name, int value) {
  // Setting the same value makes no undo step; a value of 0 removes the key.
  if (KeyOf(name) == value) return false;
  BeforeChange(false);
  auto& keys = levels_[current_].keys;
  std::erase_if(keys, [&](const auto& key) { return key.first == name; });
  if (value != 0) keys.emplace_back(name, value);
  const auto rank = [](const std::string& key) {
    // Centering goes first and bonuses follow in BonusKeys order. Any other key ranks as
    // BonusKeys' size, so it sorts after them.
    if (key == "centering") return -1;
    return static_cast<int>(std::ranges::find(BonusKeys, key) - BonusKeys.begin());
  };
  std::ranges::sort(keys, {}, [&](const auto& key) { return rank(key.first); });
  return true;
}

int LevelEditing::BonusCount(int kind) const { return KeyOf(std::string(BonusKeys.at(kind))); }

bool LevelEditing::SetBonusCount(int kind, int count) {
  // The count is clamped to 0 through MostBonuses before SetKey compares it.
  return SetKey(std::string(BonusKeys.at(kind)), std::clamp(count, 0, MostBonuses));
}

void LevelEditing::BeforeChange(bool stroke) {
  // Any change clears redo. An open stroke needs no new snapshot, and a change that is not a
  // stroke closes the stroke.
  redo_.clear();
  if (stroke && strokeOpen_) return;
  strokeOpen_ = stroke;
  undo_.push_back({levels_, names_, current_});
  // Beyond UndoSteps snapshots, the oldest one is dropped.
  if (undo_.size() > UndoSteps) undo_.erase(undo_.begin());
}

// Undo and redo go back to the level the step changed.
bool LevelEditing::Undo() {
  if (undo_.empty()) return false;
  // The state now goes to redo before the snapshot is restored, and the stroke is closed so the
  // next paint makes its own step.
  redo_.push_back({levels_, names_, current_});
  levels_ = std::move(undo_.back().levels);
  names_ = std::move(undo_.back().names);
  current_ = undo_.back().current;
  undo_.pop_back();
  strokeOpen_ = false;
  return true;
}

bool LevelEditing::Redo() {
  if (redo_.empty()) return false;
  undo_.push_back({levels_, names_, current_});
  levels_ = std::move(redo_.back().levels);
  names_ = std::move(redo_.back().names);
  current_ = std::min(redo_.back().current, LevelCount() - 1);
  redo_.pop_back();
  strokeOpen_ = false;
  return true;
}

std::optional<std::string> LevelEditing::FaultOf(int index, const GameParams& params,
                                                 const BodyMeasures& measures) const {
  ConfigTree tree;
  // Each level is checked alone as level 1 of a fresh tree, and the message numbers it from index
  // + 1.
  WriteLevel(levels_[index], tree, 1);
  Field field(tree, params, measures);
  if (const auto fault = CheckLevel(tree, field, 1)) return "level " + std::to_string(index + 1) + ": " + fault->reason;
  return std::nullopt;
}

std::optional<std::string> LevelEditing::CurrentFault(const GameParams& params, const BodyMeasures& measures) const {
  return FaultOf(current_, params, measures);
}

std::optional<std::string> LevelEditing::Fault(const GameParams& params, const BodyMeasures& measures) const {
  for (int k = 0; k < LevelCount(); ++k) {
    if (auto fault = FaultOf(k, params, measures)) return fault;
  }
  // Checked after the levels, so a level's fault is reported first.
  if (LevelCount() < FewestSetLevels) {
    return "a set holds at least " + std::to_string(FewestSetLevels) + " levels, one for each skill";
  }
  return std::nullopt;
}
