/*
 * Keeps top scores in a multimap keyed by score, read from and written as tab-separated lines:
 * AddEntry and FromText parse records and pass the score text to Insert, and ToText walks from the
 * best score down. CategoryAtSpeed builds speed-filed categories and ReadFiledCategory splits
 * them, which lets RemoveCategoryAtEverySpeed match every speed of one category.
 */
#include "data/score_table.h"

#include <algorithm>

#include "data/number_text.h"

namespace {

constexpr int MaxEntriesPerNameAndCategory = 10;
constexpr char SpeedMark = '@';

// The text up to the next TAB (or the end); pos moves past that TAB.
std::string_view NextField(std::string_view text, std::size_t& pos) {
  // A pos past the end yields an empty field; without a TAB the rest is returned and pos stops at
  // the end.
  const std::size_t start = std::min(pos, text.size());
  const std::size_t tab = text.find('\t', start);
  pos = tab == std::string_view::npos ? text.size() : tab + 1;
  return text.substr(start, tab - start);
}

}  // namespace

std::string CategoryAtSpeed(std::string_view category, int speed) {
  std::string filed(category);
  // Full speed adds no mark, so "1" at 100 stays "1" and at 70 becomes "1@70".
  if (speed < FullSpeed) filed += SpeedMark + std::to_string(speed);
  return filed;
}

FiledCategory ReadFiledCategory(std::string_view stored) {
  const std::size_t mark = stored.rfind(SpeedMark);
  if (mark == std::string_view::npos) return {stored};
  const std::string_view digits = stored.substr(mark + 1);
  // Only two digits count: "1@70" gives {"1", 70}, while "1@7" or "1@40" fall below SlowestSpeed
  // and come back whole at full speed. The result views the stored text.
  const bool number = digits.size() == 2 && std::all_of(digits.begin(), digits.end(), [](char c) {
    return c >= '0' && c <= '9';
  });
  const int speed = number ? (digits[0] - '0') * 10 + (digits[1] - '0') : 0;
  if (speed < SlowestSpeed) return {stored};
  return {stored.substr(0, mark), speed};
}

void ScoreTable::Insert(std::string_view scoreText, ScoreEntry record) {
  entries_.emplace(ReadLeadingInt(scoreText), std::move(record));
}

void ScoreTable::AddEntry(std::string_view entryText) {
  std::size_t pos = 0;
  ScoreEntry record;
  record.date = NextField(entryText, pos);
  record.name = NextField(entryText, pos).substr(0, MaxNameLength);
  record.category = NextField(entryText, pos);
  const std::size_t lastTab = entryText.rfind('\t');
  // The score is whatever follows the last TAB, however many fields the line has.
  Insert(entryText.substr(lastTab == std::string_view::npos ? 0 : lastTab + 1), std::move(record));
}

void ScoreTable::RemoveCategory(std::string_view category) {
  // Matches the stored text exactly, so "1" leaves "1@70" in place.
  std::erase_if(entries_, [category](const auto& entry) { return entry.second.category == category; });
}

void ScoreTable::RemoveCategoryAtEverySpeed(std::string_view category) {
  std::erase_if(entries_, [category](const auto& entry) {
    return ReadFiledCategory(entry.second.category).category == category;
  });
}

void ScoreTable::Clear() { entries_.clear(); }

std::string ScoreTable::ToText() const {
  // Name and category are joined without a separator, as the limit always counted them.
  std::map<std::string, int, std::less<>> written;
  std::string text;
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    const ScoreEntry& record = it->second;
    // Best scores come first, so the ten kept per key are its best, the newest among equals.
    if (++written[record.name + record.category] > MaxEntriesPerNameAndCategory) continue;
    text += record.date + '\t' + record.name + '\t' + record.category + '\t' +
            std::to_string(it->first) + '\n';
  }
  return text;
}

void ScoreTable::FromText(std::string_view text) {
  ScoreEntry record;
  std::string field;
  int tabs = 0;
  const auto endLine = [&] {
    if (tabs == 3) Insert(field, std::move(record));
    record = {};
    field.clear();
    tabs = 0;
  };
  for (const char c : text) {
    if (c == '\r') continue;
    if (c == '\n') {
      endLine();
    } else if (c != '\t') {
      field += c;
    } else {
      if (tabs == 0) record.date = field;
      if (tabs == 1) record.name = field.substr(0, MaxNameLength);
      if (tabs == 2) record.category = field;
      ++tabs;
      field.clear();
    }
  }
  endLine();  // a last line without its line feed still counts
}
