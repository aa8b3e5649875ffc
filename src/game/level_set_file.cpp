/*
 * Reads and writes level sets as text and puts a set in place of the game's levels. Reading runs
 * in order: a size limit, then the byte order mark is dropped, the bytes are checked as UTF-8,
 * CRLF pairs become line feeds, and the text is parsed into a tree that also records each key's
 * line. The header is then checked, the level blocks are gathered with no gaps, and each level
 * passes CheckLevel on one Field. Any failure becomes a single "FILE:LINE: reason" message.
 * Writing emits the header, then every level with its keys in a fixed order.
 */
#include "game/level_set_file.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "data/regular_file.h"
#include "game/bonus.h"
#include "game/level_check.h"

namespace {

// The prefix of every level key; UseLevelSet also uses it as the block holding all levels.
constexpr std::string_view LevelKeyStart = "level#";
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
// Of a format that is not one, as much as a message shows.
constexpr std::size_t MaxFormatShown = 16;

// A lead byte of UTF-8: how many bytes its sequence has, and the range of the second
// byte, which rules out overlong forms, surrogates and anything beyond U+10FFFF.
struct Lead {
  // first to last is the span of lead bytes a row covers; length counts the lead byte itself.
  unsigned char first, last;
  std::size_t length;
  unsigned char secondLow, secondHigh;
};
constexpr Lead Leads[] = {{0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF}, {0xE1, 0xEC, 3, 0x80, 0xBF},
                          {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF}, {0xF0, 0xF0, 4, 0x90, 0xBF},
                          {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F}};

// The length of the UTF-8 sequence at text[i], or 0 when none starts there.
std::size_t SequenceLength(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  // A byte below 0x80 stands alone.
  if (byte(i) < 0x80) return 1;
  const auto lead = std::ranges::find_if(Leads, [&](const Lead& l) { return byte(i) >= l.first && byte(i) <= l.last; });
  // A lead byte in no row, or a sequence cut off by the end of the text, gives 0; the length is
  // checked before any later byte is read.
  if (lead == std::end(Leads) || i + lead->length > text.size()) return 0;
  // Only the second byte has the row's own range; the bytes after it are checked below against the
  // full continuation range.
  if (byte(i + 1) < lead->secondLow || byte(i + 1) > lead->secondHigh) return 0;
  for (std::size_t k = 2; k < lead->length; ++k) {
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  }
  return lead->length;
}

// The offset of the first byte that is not UTF-8 text, a NUL counting as one.
std::optional<std::size_t> NotText(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    // A NUL is valid UTF-8 but is given length 0 here, so the text is refused at that offset.
    const std::size_t length = text[i] == '\0' ? 0 : SequenceLength(text, i);
    if (length == 0) return i;
    i += length;
  }
  return std::nullopt;
}

int LineOf(std::string_view text, std::size_t offset) {
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + offset, '\n'));
}

// Line ends of either kind become line feeds, which the tree reads.
std::string WithLineFeeds(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only a CR directly before an LF is dropped; a CR on its own is copied unchanged.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

// The level number of a key "level#N.name", when N is one a set may hold.
std::optional<int> LevelNumber(std::string_view key) {
  if (!key.starts_with(LevelKeyStart)) return std::nullopt;
  const std::string_view rest = key.substr(LevelKeyStart.size());
  const std::size_t dot = rest.find('.');
  // The number needs one to three digits and no leading zero, so "level#0.map", "level#01.map" and
  // "level#1000.map" are refused. The three-digit limit also keeps the int below from overflowing.
  if (dot == std::string_view::npos || dot == 0 || dot > 3 || rest[0] == '0') return std::nullopt;
  int level = 0;
  for (const char c : rest.substr(0, dot)) {
    if (c < '0' || c > '9') return std::nullopt;
    level = level * 10 + (c - '0');
  }
  // For example, "level#12.map" gives 12, while "level#101.map" is refused because it exceeds
  // MostSetLevels.
  if (level > MostSetLevels) return std::nullopt;
  return level;
}

// One reader serves one text: Read fills tree_ and lines_ from Parse, and ReadHeader, ReadLevels
// and LineOf depend on both.
class SetReader {
public:
  SetReader(const std::string& fileName, const GameParams& params, const BodyMeasures& measures)
      : fileName_(fileName), params_(params), measures_(measures) {}

  LevelSetReading Read(std::string_view text);

private:
  LevelSetReading Refuse(int line, const std::string& reason) const {
    std::string error = fileName_;
    if (line > 0) error.append(":").append(std::to_string(line));
    error.append(": ").append(reason);
    return {std::nullopt, error};
  }
  // The line of a key, or of the first key of a block.
  int LineOf(const std::string& key) const {
    // An exact key wins. Otherwise key is taken as a prefix and the smallest line among matching
    // keys is returned, e.g. "level#2." gives that level's first line. The result is 0 when
    // nothing matches, and Refuse then drops the line.
    if (const auto it = lines_.keys.find(key); it != lines_.keys.end()) return it->second;
    int first = 0;
    for (const auto& [name, line] : lines_.keys) {
      if (name.starts_with(key) && (first == 0 || line < first)) first = line;
    }
    return first;
  }
  std::optional<LevelSetReading> ReadHeader(LevelSetFile& set);
  std::optional<LevelSetReading> ReadLevels(LevelSetFile& set);

  std::string fileName_;
  const GameParams& params_;
  const BodyMeasures& measures_;
  ConfigTree tree_;
  ConfigTree::Lines lines_;
};

LevelSetReading SetReader::Read(std::string_view text) {
  if (text.size() > MaxLevelSetBytes) return Refuse(0, "the file is larger than a level set can be");
  if (text.starts_with(ByteOrderMark)) text.remove_prefix(ByteOrderMark.size());
  // The leading :: picks the free LineOf, which the member LineOf would otherwise hide. The offset
  // is into the text without its mark, which holds no line feed, so line numbers are unchanged.
  if (const auto bad = NotText(text)) return Refuse(::LineOf(text, *bad), "the file is not UTF-8 text");
  // A nonzero result from Parse is a failure; lines_ then holds its line and message.
  if (tree_.Parse(WithLineFeeds(text), lines_) != 0) return Refuse(lines_.errorLine, lines_.error);
  LevelSetFile set;
  // The header is read first, so an unknown key or a wrong format is reported before any fault in
  // a level.
  if (auto refused = ReadHeader(set)) return std::move(*refused);
  if (auto refused = ReadLevels(set)) return std::move(*refused);
  return {std::move(set), ""};
}

std::optional<LevelSetReading> SetReader::ReadHeader(LevelSetFile& set) {
  for (const auto& [key, line] : lines_.keys) {
    // Each key must be format, title, author, or a level key that LevelNumber accepts.
    if (key != "format" && key != "title" && key != "author" && !LevelNumber(key)) {
      return Refuse(line, "\"" + key + "\" is neither a key of the header nor of a level numbered 1 to " +
                              std::to_string(MostSetLevels));
    }
  }
  const std::optional<std::string> format = tree_.StoredText("format");
  if (!format) return Refuse(1, "the header has no format (format = " + std::to_string(LevelSetFormat) + ")");
  if (*format != std::to_string(LevelSetFormat)) {
    const std::string reads = " is not one this game reads (it reads " + std::to_string(LevelSetFormat) + ")";
    // The raw stored text is compared with the format number, and at most MaxFormatShown
    // characters of it are quoted back.
    return Refuse(LineOf("format"), "format " + format->substr(0, MaxFormatShown) + reads);
  }
  for (const auto& [key, field] : {std::pair{"title", &set.title}, std::pair{"author", &set.author}}) {
    const std::optional<std::string> stored = tree_.StoredText(key);
    if (!stored) continue;
    // Title and author may be absent. When present, the raw text must start and end with a quote,
    // so title = Hearts and a lone " are both refused; GetString then gives the text without its
    // quotes.
    if (stored->size() < 2 || stored->front() != '"' || stored->back() != '"') {
      return Refuse(LineOf(key), std::string("the ") + key + " is not in quotes");
    }
    *field = tree_.GetString(key);
  }
  return std::nullopt;
}

std::optional<LevelSetReading> SetReader::ReadLevels(LevelSetFile& set) {
  std::map<int, int> firstLines;  // by level
  for (const auto& [key, line] : lines_.keys) {
    if (const auto level = LevelNumber(key)) {
      // For each level, this keeps the smallest line among its keys.
      auto [it, added] = firstLines.try_emplace(*level, line);
      if (!added) it->second = std::min(it->second, line);
    }
  }
  // The count is the highest level number present, so the loop below finds any gap below it.
  set.count = firstLines.empty() ? 0 : firstLines.rbegin()->first;
  for (int level = 1; level <= set.count; ++level) {
    if (!firstLines.contains(level)) {
      // Because count is the highest level present, a later level always exists here, and its
      // first line is reported. With levels 1, 2 and 4, level 3 is reported at level 4's first
      // line.
      const int nextLine = firstLines.upper_bound(level)->second;
      return Refuse(nextLine, "level " + std::to_string(level) + " is missing: levels go 1, 2, 3 ... without a gap");
    }
    set.levels.CopyBlock(tree_, LevelPrefix(level), LevelPrefix(level));
  }
  // Zero levels also lands here, with count 0.
  if (set.count < FewestSetLevels) {
    return Refuse(0, "a level set holds at least " + std::to_string(FewestSetLevels) +
                         " levels, one for each skill; this one holds " + std::to_string(set.count));
  }
  // A single Field is laid out over all the levels, which are then checked in order. The first
  // fault is reported at the line of the key it names.
  Field field(set.levels, params_, measures_);
  for (int level = 1; level <= set.count; ++level) {
    if (const auto fault = CheckLevel(set.levels, field, level)) {
      return Refuse(LineOf(fault->key), "level " + std::to_string(level) + ": " + fault->reason);
    }
  }
  return std::nullopt;
}

// The keys of a level in the order the game reads them.
std::vector<std::string> LevelKeyOrder() {
  // The map comes first, then centering, then the bonus keys in BonusKeys order. WriteLevelSet
  // writes only keys in this list.
  std::vector<std::string> names = {"map", "centering"};
  for (const auto key : BonusKeys) names.emplace_back(key);
  return names;
}

// Keeps a text within the quotes it is written in.
std::string Quoted(const std::string& text) {
  // The tree's own string writing does the quoting, so ReadLevelSet reads the text back through
  // the same escaping.
  ConfigTree tree;
  tree.SetString("text", text);
  return *tree.StoredText("text");
}

}  // namespace

LevelSetReading ReadLevelSet(std::string_view text, const std::string& fileName, const GameParams& params,
                             const BodyMeasures& measures) {
  return SetReader(fileName, params, measures).Read(text);
}

LevelSetReading ReadLevelSetFile(const std::filesystem::path& path, const GameParams& params,
                                 const BodyMeasures& measures) {
  const FileContents file = ReadRegularFile(path.string(), MaxLevelSetBytes);
  switch (file.outcome.state) {
    case FileState::Read: break;
    case FileState::Absent: return {std::nullopt, path.string() + ": no such file"};
    // The error number saved by ReadRegularFile becomes its system message.
    case FileState::Unreadable: return {std::nullopt, path.string() + ": " + std::strerror(file.outcome.error)};
    case FileState::Damaged:
      return {std::nullopt, path.string() + ": not a regular file, or larger than a level set can be"};
  }
  return ReadLevelSet(file.bytes, path.string(), params, measures);
}

std::string WriteLevelSet(const LevelSetFile& set) {
  std::string out = "// A level set of Blotrix\n";
  out += "format = " + std::to_string(LevelSetFormat) + "\n";
  out += "title = " + Quoted(set.title) + "\n";
  out += "author = " + Quoted(set.author) + "\n";
  const std::vector<std::string> names = LevelKeyOrder();
  for (int level = 1; level <= set.count; ++level) {
    const std::string prefix = LevelPrefix(level);
    out += "\nlevel#" + std::to_string(level) + " = {\n";
    for (const std::string& name : names) {
      // Values are written as stored text, unchanged, and keys a level lacks are left out.
      if (const auto text = set.levels.StoredText(prefix + name)) out += "\t" + name + " = " + *text + "\n";
    }
    out += "}\n";
  }
  return out;
}

LevelSetFile LevelsOf(const ConfigTree& config, std::string title, std::string author) {
  LevelSetFile set{std::move(title), std::move(author), {}, 0};
  // Counting stops at the first missing block, so levels after a gap are not taken.
  while (set.count < MostSetLevels && config.HasBlock(LevelPrefix(set.count + 1))) {
    ++set.count;
    set.levels.CopyBlock(config, LevelPrefix(set.count), LevelPrefix(set.count));
  }
  return set;
}

void UseLevelSet(const LevelSetFile& set, ConfigTree& config, GameParams& params) {
  // All of the game's levels are removed before the set's are copied, so none of the old ones
  // remain.
  config.RemoveBlock(LevelKeyStart);
  config.CopyBlock(set.levels, LevelKeyStart, LevelKeyStart);
  const int count = set.count;
  // The max with 1 keeps the division below from dividing by zero.
  const int gameLast = std::max(params.masterlevelend, 1);
  // Scales a game range end to the set's size, rounded to nearest. With game ends 30, 70 and 100
  // and a set of 10 levels: (300+50)/100 = 3 and (700+50)/100 = 7.
  const auto scaled = [&](int end) { return (end * count + gameLast / 2) / gameLast; };
  // The clamps leave each skill at least one level. With the example above, novice is 1–3, expert
  // 4–7 and master 8–10.
  const int noviceEnd = std::clamp(scaled(params.novicelevelend), 1, count - 2);
  const int expertEnd = std::clamp(scaled(params.expertlevelend), noviceEnd + 1, count - 1);
  params.novicelevelbegin = 1;
  params.novicelevelend = noviceEnd;
  params.expertlevelbegin = noviceEnd + 1;
  params.expertlevelend = expertEnd;
  params.masterlevelbegin = expertEnd + 1;
  params.masterlevelend = count;
  // The tree says the same, for whoever reads the ranges from it.
  for (const auto& [key, value] : {std::pair{"novicelevelbegin", params.novicelevelbegin},
                                   {"novicelevelend", params.novicelevelend},
                                   {"expertlevelbegin", params.expertlevelbegin},
                                   {"expertlevelend", params.expertlevelend},
                                   {"masterlevelbegin", params.masterlevelbegin},
                                   {"masterlevelend", params.masterlevelend}}) {
    config.SetInt(key, value);
  }
}
