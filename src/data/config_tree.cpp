#include "data/config_tree.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

#include "data/number_text.h"

namespace {

// A carriage return is deliberately not whitespace: trees are written with bare line
// feeds, and existing files rely on that reading.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\0'; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads one tree text into the entries. The buffer always ends with a line feed, so
// a bare value or a comment always finds its end inside it.
class TreeReader {
public:
  TreeReader(std::string_view text, ConfigTree::EntryMap& entries, ConfigTree::Lines* lines)
      : buffer_(std::string(text) + '\n'), entries_(entries), lines_(lines) {}

  int Run();

private:
  bool AtEnd() const { return pos_ >= buffer_.size(); }
  bool AtComment() const { return buffer_.compare(pos_, 2, "//") == 0; }
  void SkipComment() { pos_ = std::min(buffer_.find('\n', pos_), buffer_.size()); }
  void SkipSpaceAndComments();
  std::string ReadKey();
  std::string FullKey(const std::string& key) const;
  void CloseBlock();
  bool ReadScalar(std::string& value);
  bool ReadArray(std::string& value);
  std::size_t QuotedEnd() const;
  int LineAt(std::size_t pos);
  int Fail(const char* reason);

  std::string buffer_;
  ConfigTree::EntryMap& entries_;
  ConfigTree::Lines* lines_;  // null: nobody asks where
  std::size_t pos_ = 0;
  // Lines are counted as the reader moves on, which it only does forwards.
  std::size_t countedTo_ = 0;
  int countedLines_ = 1;
  std::string prefix_;
  int depth_ = 0;
};

constexpr int ParseOk = 0;
constexpr int ParseError = 1;

int TreeReader::Run() {
  while (!AtEnd()) {
    SkipSpaceAndComments();
    const std::size_t keyStart = pos_;
    const std::string key = ReadKey();
    if (key.empty()) return ParseOk;  // nothing but a stray "=" or the end remains
    if (prefix_.size() + key.size() > ConfigTree::MaxKeyLength) return Fail("the key is too long");
    if (key == "}") {
      if (prefix_.empty()) return Fail("a closing brace with no block open");
      CloseBlock();
      continue;
    }
    SkipSpaceAndComments();
    if (AtEnd() || buffer_[pos_] != '=') return Fail("\"=\" expected after the key");
    ++pos_;
    SkipSpaceAndComments();
    std::string value;
    if (!AtEnd() && buffer_[pos_] == '{') {
      ++pos_;
      SkipSpaceAndComments();
      if (AtEnd() || buffer_[pos_] != '[') {
        if (++depth_ > ConfigTree::MaxDepth) return Fail("blocks nested too deep");
        prefix_ += key + '.';
        continue;
      }
      if (!ReadArray(value)) return Fail("the value runs to the end of the text");
    } else if (!ReadScalar(value)) {
      return Fail("the value runs to the end of the text");
    }
    std::string fullKey = FullKey(key);
    if (lines_) lines_->keys.insert_or_assign(fullKey, LineAt(keyStart));
    const auto [entry, added] = entries_.insert_or_assign(std::move(fullKey), std::move(value));
    if (added && entries_.size() > ConfigTree::MaxEntries) {
      entries_.erase(entry);
      return Fail("too many entries");
    }
  }
  return ParseOk;
}

int TreeReader::LineAt(std::size_t pos) {
  pos = std::min(pos, buffer_.size());
  countedLines_ += static_cast<int>(std::count(buffer_.begin() + countedTo_, buffer_.begin() + pos, '\n'));
  countedTo_ = pos;
  return countedLines_;
}

// The error stands where the reader stopped: at the key or value it could not read.
int TreeReader::Fail(const char* reason) {
  if (lines_) {
    lines_->errorLine = LineAt(pos_);
    lines_->error = reason;
  }
  return ParseError;
}

void TreeReader::SkipSpaceAndComments() {
  while (!AtEnd()) {
    if (IsSpace(buffer_[pos_]))
      ++pos_;
    else if (AtComment())
      SkipComment();
    else
      break;
  }
}

// Built at its exact size: appended to a copy of the prefix, the key would get
// twice the prefix's room, held for as long as the tree.
std::string TreeReader::FullKey(const std::string& key) const {
  std::string full;
  full.reserve(prefix_.size() + key.size());
  full.append(prefix_).append(key);
  return full;
}

// A closing brace is a key of its own even when more text follows it directly.
std::string TreeReader::ReadKey() {
  if (!AtEnd() && buffer_[pos_] == '}') return buffer_.substr(pos_++, 1);
  const std::size_t start = pos_;
  while (!AtEnd() && !IsSpace(buffer_[pos_]) && buffer_[pos_] != '=') ++pos_;
  return buffer_.substr(start, pos_ - start);
}

// The prefix ends with "." and loses its last component.
void TreeReader::CloseBlock() {
  --depth_;
  const std::size_t dot = prefix_.find_last_of('.', prefix_.size() - 2);
  prefix_.resize(dot == std::string::npos ? 0 : dot + 1);
}

// The index just past the closing quote, or npos when the text ends first. A
// backslash hides the character after it, so "\\" followed by a quote does close.
std::size_t TreeReader::QuotedEnd() const {
  for (std::size_t i = pos_ + 1; i < buffer_.size(); ++i) {
    if (buffer_[i] == '\\')
      ++i;
    else if (buffer_[i] == '"')
      return i + 1;
  }
  return std::string::npos;
}

bool TreeReader::ReadScalar(std::string& value) {
  if (AtEnd()) return false;
  std::size_t end = pos_;
  if (buffer_[pos_] == '"') {
    end = QuotedEnd();
  } else if (buffer_[pos_] == '[') {
    end = buffer_.find(']', pos_ + 1);
    if (end != std::string::npos) ++end;
  } else {
    while (end < buffer_.size() && !IsSpace(buffer_[end]) && buffer_[end] != '}') ++end;
  }
  if (end == std::string::npos) return false;
  value = buffer_.substr(pos_, end - pos_);
  pos_ = end;
  return true;
}

// Keeps the bracketed groups verbatim and drops everything between them.
bool TreeReader::ReadArray(std::string& value) {
  value = "{";
  while (!AtEnd()) {
    if (buffer_[pos_] == '[') {
      const std::size_t close = buffer_.find(']', pos_ + 1);
      if (close == std::string::npos) return false;
      value.append(buffer_, pos_, close + 1 - pos_);
      pos_ = close + 1;
    } else if (AtComment()) {
      SkipComment();
    } else if (buffer_[pos_++] == '}') {
      value += '}';
      return true;
    }
  }
  return false;
}

void SplitKey(std::string_view key, std::vector<std::string_view>& parts) {
  parts.clear();
  for (std::size_t start = 0;;) {
    const std::size_t dot = key.find('.', start);
    parts.push_back(key.substr(start, dot - start));
    if (dot == std::string_view::npos) return;
    start = dot + 1;
  }
}

// Closes the innermost blocks of the open path until only keep of them remain.
void CloseBlocks(std::string& out, std::vector<std::string_view>& open, std::size_t keep) {
  while (open.size() > keep) {
    open.pop_back();
    out.append(open.size(), '\t');
    out += "}\n";
  }
}

}  // namespace

int ConfigTree::Parse(std::string_view text) {
  entries_.clear();
  return TreeReader(text.substr(0, text.find('\0')), entries_, nullptr).Run();
}

int ConfigTree::Parse(std::string_view text, Lines& lines) {
  entries_.clear();
  lines = {};
  return TreeReader(text.substr(0, text.find('\0')), entries_, &lines).Run();
}

std::string ConfigTree::Write() {
  missing = 0;
  std::string out;
  std::vector<std::string_view> open;  // block path of the previous entry
  std::vector<std::string_view> parts;
  for (const auto& [key, value] : entries_) {
    SplitKey(key, parts);
    const std::size_t depth = parts.size() - 1;
    std::size_t shared = 0;
    while (shared < open.size() && shared < depth && open[shared] == parts[shared]) ++shared;
    CloseBlocks(out, open, shared);
    for (std::size_t d = shared; d < depth; ++d) {
      out.append(d, '\t');
      out.append(parts[d]);
      out += " = {\n";
      open.push_back(parts[d]);
    }
    out.append(depth, '\t');
    out.append(parts.back());
    out += '=';
    out += value;
    out += '\n';
  }
  CloseBlocks(out, open, 0);
  return out;
}

void ConfigTree::Clear() { entries_.clear(); }

const std::string* ConfigTree::Find(std::string_view key) {
  const auto it = entries_.find(key);
  missing = it == entries_.end() ? 1 : 0;
  return missing ? nullptr : &it->second;
}

int ConfigTree::GetInt(std::string_view key, int defaultValue) {
  const std::string* text = Find(key);
  if (!text) return defaultValue;
  if (!text->starts_with("0x")) return ReadLeadingInt(*text);
  std::uint32_t value = 0;  // more than eight digits keep the low 32 bits
  std::size_t pos = 2;
  for (int digit; pos < text->size() && (digit = HexDigit((*text)[pos])) >= 0; ++pos)
    value = value << 4 | static_cast<std::uint32_t>(digit);
  return pos == 2 ? defaultValue : static_cast<int>(value);
}

double ConfigTree::GetDouble(std::string_view key, double defaultValue) {
  const std::string* text = Find(key);
  return text ? ReadLeadingDouble(*text) : defaultValue;
}

std::optional<double> ConfigTree::GetNumber(std::string_view key, double defaultValue) {
  const std::string* text = Find(key);
  return text ? LeadingDouble(*text) : defaultValue;
}

std::string ConfigTree::GetString(std::string_view key, std::string_view defaultValue) {
  const std::string* text = Find(key);
  if (!text) return std::string(defaultValue);
  if (text->size() < 2) return {};
  const std::string_view inner = std::string_view(*text).substr(1, text->size() - 2);
  std::string result;
  result.reserve(inner.size());
  for (std::size_t i = 0; i < inner.size(); ++i) {
    char c = inner[i];
    if (c == '\\' && i + 1 < inner.size()) {
      switch (inner[i + 1]) {
        case 'n': c = '\n'; ++i; break;
        case '0': c = '\0'; ++i; break;
        case 't': c = '\t'; ++i; break;
        case '"': c = '"'; ++i; break;
        case '\\': ++i; break;
        default: break;  // an unknown escape keeps its backslash
      }
    }
    if (c == '\0') break;  // callers see the text only up to an escaped NUL
    result += c;
  }
  return result;
}

std::optional<std::string> ConfigTree::StoredText(std::string_view key) const {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> ConfigTree::KeysIn(std::string_view prefix) const {
  std::vector<std::string> keys;
  for (auto it = entries_.lower_bound(prefix); it != entries_.end() && it->first.starts_with(prefix); ++it) {
    keys.push_back(it->first);
  }
  return keys;
}

bool ConfigTree::HasBlock(std::string_view prefix) const {
  if (prefix.empty()) return false;
  std::string block(prefix);
  if (block.back() != '.') block += '.';
  const auto it = entries_.lower_bound(block);
  return it != entries_.end() && it->first.starts_with(block);
}

std::vector<std::string> ConfigTree::NamesInBlock(std::string_view prefix) const {
  std::vector<std::string> names;
  for (auto it = entries_.lower_bound(prefix); it != entries_.end() && it->first.starts_with(prefix); ++it) {
    names.push_back(it->first.substr(prefix.size()));
  }
  return names;
}

void ConfigTree::RemoveBlock(std::string_view prefix) {
  auto it = entries_.lower_bound(prefix);
  while (it != entries_.end() && it->first.starts_with(prefix)) it = entries_.erase(it);
}

void ConfigTree::CopyBlock(const ConfigTree& other, std::string_view prefix, std::string_view newPrefix) {
  for (auto it = other.entries_.lower_bound(prefix); it != other.entries_.end() && it->first.starts_with(prefix); ++it) {
    entries_.insert_or_assign(std::string(newPrefix) + it->first.substr(prefix.size()), it->second);
  }
}

void ConfigTree::SetInt(std::string_view key, int value) {
  entries_.insert_or_assign(std::string(key), std::to_string(value));
}

void ConfigTree::SetDouble(std::string_view key, double value) {
  // Fixed with six decimals, without the C locale's say in the decimal point.
  char text[400];  // enough for the largest double in fixed notation
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
  entries_.insert_or_assign(std::string(key), std::string(text, result.ptr));
}

void ConfigTree::SetString(std::string_view key, std::string_view value) {
  std::string stored = "\"";
  stored.reserve(value.size() + 2);
  for (const char c : value) {
    switch (c) {
      case '"': stored += "\\\""; break;
      case '\t': stored += "\\t"; break;
      case '\n': stored += "\\n"; break;
      case '\0': stored += "\\0"; break;
      case '\\': stored += "\\\\"; break;
      default: stored += c;
    }
  }
  stored += '"';
  entries_.insert_or_assign(std::string(key), std::move(stored));
}
