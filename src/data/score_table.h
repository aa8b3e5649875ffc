#pragma once
// The best scores of every category of game in one table. A category is the decimal
// text of game kind * 100 + skill level. The table travels as text: one line per
// entry, date TAB name TAB category TAB score, best first.

#include <map>
#include <string>
#include <string_view>

// A game played slower than full speed is filed under its category with "@" and the
// speed in percent added ("1@70"). An older game, which lists only the plain
// categories, keeps such an entry in the file and never shows it among full-speed
// scores; an entry without the mark was played at full speed.
inline constexpr int FullSpeed = 100, SlowestSpeed = 50;
std::string CategoryAtSpeed(std::string_view category, int speed);
struct FiledCategory {
  std::string_view category;
  int speed = FullSpeed;
};
// A mark that is no speed from 50 to 99 is part of a category this game does not know.
FiledCategory ReadFiledCategory(std::string_view stored);

struct ScoreEntry {
  std::string date;      // as its creator wrote it
  std::string name;      // the player's name
  std::string category;  // compared as text
};

class ScoreTable {
public:
  // A name is cut to this when read: the length of the game-over screen's name
  // field, so that a name from a foreign file fits its column of the top ten.
  static constexpr std::size_t MaxNameLength = 15;

  // Ordered by score only; a new entry goes after those of equal score, so walking
  // from rbegin() lists the best first and, among equals, the newest first.
  using EntryMap = std::multimap<int, ScoreEntry>;

  // Adds the entry of one line: date, name, category and score separated by TABs.
  void AddEntry(std::string_view entryText);
  void RemoveCategory(std::string_view category);
  // The category's entries at every speed.
  void RemoveCategoryAtEverySpeed(std::string_view category);
  void Clear();
  // The table text, holding at most ten entries of one name within one category;
  // the others stay in memory.
  std::string ToText() const;
  // Adds the entries of a table text; lines that do not have exactly four fields
  // are skipped, carriage returns ignored.
  void FromText(std::string_view text);

  const EntryMap& Entries() const { return entries_; }

private:
  void Insert(std::string_view scoreText, ScoreEntry record);

  EntryMap entries_;
};
