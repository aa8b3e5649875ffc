#pragma once
// The configuration tree: named values written as indented text with braces, held as
// one sorted map from dotted full keys ("Game.Options.Sound", "level#12.map") to the
// value texts exactly as they stand in the text. Lookups never fail: an absent key
// gives the caller's default.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ConfigTree {
public:
  // std::string orders bytes as unsigned, which is the order Write relies on.
  using EntryMap = std::map<std::string, std::string, std::less<>>;

  // Set by every typed lookup: 1 when its key was absent, 0 when it was present.
  int missing = 0;

  // Files come from outside: blocks nested deeper, a full key longer, or more
  // entries than the game ever writes are a syntax error. Every entry holds its full
  // key, so a few bytes of text could otherwise cost hundreds of bytes each: these
  // keep a hostile 8 MiB file to tens of megabytes. The game's own keys are under 40
  // bytes, its files a few hundred entries.
  static constexpr int MaxDepth = 16;
  static constexpr std::size_t MaxKeyLength = 128;
  static constexpr std::size_t MaxEntries = 65536;

  // Where a parse met each full key (the line its key stands on, counted from 1) and,
  // after a syntax error, the line and the reason: for messages to whoever wrote the
  // text.
  struct Lines {
    std::map<std::string, int, std::less<>> keys;
    int errorLine = 0;
    std::string error;
  };

  // Replaces the whole tree with the one in text, which ends at its first NUL byte.
  // Returns 0 when the text was read to its end, 1 on a syntax error (the limits
  // above included); entries read before the error stay.
  int Parse(std::string_view text);
  int Parse(std::string_view text, Lines& lines);
  // The whole tree as text that Parse reads back into the same map.
  std::string Write();
  void Clear();

  // Decimal, or hexadecimal after a leading "0x"; read as far as it goes.
  int GetInt(std::string_view key, int defaultValue);
  double GetDouble(std::string_view key, double defaultValue);
  // As GetDouble, but nothing when the text does not start with a number the game
  // could have written (no digits, or beyond the range of double).
  std::optional<double> GetNumber(std::string_view key, double defaultValue);
  // A quoted value without its quotes and escapes, or an array without its braces.
  std::string GetString(std::string_view key, std::string_view defaultValue = {});
  std::size_t EntryCount() const { return entries_.size(); }
  // The value text exactly as it stands in the tree, quotes and escapes included.
  std::optional<std::string> StoredText(std::string_view key) const;
  // The full keys inside the block named by prefix (ending with "."), in order.
  std::vector<std::string> KeysIn(std::string_view prefix) const;
  // Whether some key lies inside the block named by prefix ("level#3" or "level#3.").
  bool HasBlock(std::string_view prefix) const;
  // The names inside the block named by prefix (ending with "."), without the prefix, in order.
  std::vector<std::string> NamesInBlock(std::string_view prefix) const;

  void SetInt(std::string_view key, int value);
  void SetDouble(std::string_view key, double value);
  // Any bytes may be stored; a NUL ends the text that GetString gives back.
  void SetString(std::string_view key, std::string_view value);
  // Removes every key inside the block named by prefix, which ends with ".".
  void RemoveBlock(std::string_view prefix);
  // Copies every key inside other's block named by prefix (ending with "."), its
  // prefix replaced by newPrefix, with the value texts as they stand.
  void CopyBlock(const ConfigTree& other, std::string_view prefix, std::string_view newPrefix);

private:
  const std::string* Find(std::string_view key);

  EntryMap entries_;
};
