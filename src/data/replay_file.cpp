/*
 * Turns a Replay into bytes and back. Writer appends little-endian fixed fields, base-128 varints,
 * zigzag signed values and length-prefixed texts, and Reader reads the same forms. Reader keeps
 * the first fault and yields zero for every read after it, so decoding runs straight through and
 * is checked once at the end. The file holds the magic, the version, the header fields, the
 * entries as per-kind differences, the state hashes, the final results and a CRC of everything
 * before it.
 */
#include "data/replay_file.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <limits>

#include "data/crc32.h"
#include "data/regular_file.h"

namespace {

constexpr std::string_view Magic = "BLRP";
// Format 1 had no game speed: its games were all played at full speed.
constexpr std::uint16_t FormatVersion = 2;
constexpr std::uint16_t FormatWithoutSpeed = 1;
// Magic, format version and checksum.
constexpr std::size_t Framing = 4 + 2 + 4;

// Bits of an entry's tag beside its kind: which parts follow it.
constexpr std::uint8_t KindMask = 0x0f, HasCount = 0x10, HasA = 0x20, HasB = 0x40, HasBytes = 0x80;

class Writer {
public:
  void Fixed(std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) out_ += static_cast<char>((value >> (8 * i)) & 0xff);
  }
  void Unsigned(std::uint64_t value) {
    // Seven bits go in each byte, lowest first, with the top bit marking that more follow: 300 is
    // written as 0xAC 0x02.
    while (value >= 0x80) {
      out_ += static_cast<char>((value & 0x7f) | 0x80);
      value >>= 7;
    }
    out_ += static_cast<char>(value);
  }
  // Zigzag: small numbers of either sign take few bytes.
  void Signed(std::int64_t value) {
    // Maps 0, -1, 1, -2, 2 to 0, 1, 2, 3, 4: the value is doubled, with all bits flipped for a
    // negative one.
    Unsigned((static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63));
  }
  void Text(std::string_view text) {
    Unsigned(text.size());
    out_ += text;
  }
  void Byte(std::uint8_t value) { out_ += static_cast<char>(value); }
  std::string& Bytes() { return out_; }

private:
  std::string out_;
};

// Reads until the first fault, which it keeps; every later read gives zero.
class Reader {
public:
  explicit Reader(std::string_view bytes) : in_(bytes) {}

  bool Failed() const { return !error_.empty(); }
  const std::string& Error() const { return error_; }
  void Fail(std::string error) {
    if (error_.empty()) error_ = std::move(error);
  }
  std::size_t Left() const { return in_.size() - at_; }

  std::uint64_t Fixed(int size) {
    if (!Have(size)) return 0;
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i) value |= std::uint64_t{static_cast<std::uint8_t>(in_[at_++])} << (8 * i);
    return value;
  }
  std::uint8_t Byte() { return static_cast<std::uint8_t>(Fixed(1)); }
  std::uint64_t Unsigned() {
    std::uint64_t value = 0;
    // At most ten bytes are accepted, which covers 64 bits; a tenth byte that still has its
    // continuation bit set is a fault.
    for (int shift = 0; shift < 64; shift += 7) {
      if (!Have(1)) return 0;
      const auto byte = static_cast<std::uint8_t>(in_[at_++]);
      value |= std::uint64_t{byte & 0x7fu} << shift;
      if (!(byte & 0x80)) return value;
    }
    Fail("a number runs on too long");
    return 0;
  }
  std::int64_t Signed() {
    const std::uint64_t value = Unsigned();
    // Undoes the zigzag: the low bit gives the sign, so 3 becomes -2.
    return static_cast<std::int64_t>(value >> 1) ^ -static_cast<std::int64_t>(value & 1);
  }
  // A count or level: from 0 up to limit.
  int Number(std::uint64_t limit, const char* what) {
    const std::uint64_t value = Unsigned();
    if (value > limit) Fail(std::string(what) + " is out of range");
    return Failed() ? 0 : static_cast<int>(value);
  }
  int SignedInt(const char* what) {
    const std::int64_t value = Signed();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
      Fail(std::string(what) + " is out of range");
    }
    return Failed() ? 0 : static_cast<int>(value);
  }
  std::string Text(std::size_t limit, const char* what) {
    const std::uint64_t size = Unsigned();
    if (size > limit) Fail(std::string(what) + " is too long");
    // The length is checked against the limit and against the bytes left before any text is
    // allocated.
    if (Failed() || !Have(size)) return {};
    std::string text(in_.substr(at_, size));
    at_ += size;
    return text;
  }

private:
  // Every bounded read passes through here, and a fault already kept stops it before the size is
  // looked at.
  bool Have(std::uint64_t size) {
    if (Failed()) return false;
    if (size > Left()) Fail("the file is cut short");
    return !Failed();
  }

  std::string_view in_;
  std::size_t at_ = 0;
  std::string error_;
};

void WriteEntries(Writer& out, const std::vector<ReplayEntry>& entries) {
  // Each number is told as its change from the last entry of the same kind.
  std::array<std::int32_t, ReplayEntry::KindCount> lastA{}, lastB{};
  out.Unsigned(entries.size());
  for (const ReplayEntry& entry : entries) {
    const int kind = entry.kind & KindMask;
    // Differences are taken in 64 bits, so that two far-apart int32 values cannot overflow.
    const std::int64_t da = std::int64_t{entry.a} - lastA[kind], db = std::int64_t{entry.b} - lastB[kind];
    // Flags say which parts follow: a count only above 1, a difference only when it is nonzero,
    // and bytes only when there are some. Example: for kind 3 with a = 5, b = 5 followed by a = 5,
    // b = 7, the second entry is written as tag 0x43 and then the zigzag of 2, which is 4.
    out.Byte(static_cast<std::uint8_t>(kind | (entry.count > 1 ? HasCount : 0) | (da ? HasA : 0) | (db ? HasB : 0) |
                                       (entry.bytes.empty() ? 0 : HasBytes)));
    if (entry.count > 1) out.Unsigned(entry.count);
    if (da) out.Signed(da);
    if (db) out.Signed(db);
    if (!entry.bytes.empty()) out.Text(entry.bytes);
    lastA[kind] = entry.a;
    lastB[kind] = entry.b;
  }
}

std::int32_t Changed(Reader& in, std::int32_t last) {
  // The difference is added in 64 bits and must land back inside int32.
  const std::int64_t value = last + in.Signed();
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
    in.Fail("a recorded number is out of range");
    return 0;
  }
  return static_cast<std::int32_t>(value);
}

void ReadEntries(Reader& in, std::vector<ReplayEntry>& entries) {
  std::array<std::int32_t, ReplayEntry::KindCount> lastA{}, lastB{};
  // Every entry takes at least its tag byte.
  const std::uint64_t count = in.Unsigned();
  // A count larger than the bytes left is refused before the loop, so a forged count cannot make
  // the loop run long.
  if (count > in.Left()) in.Fail("the file is cut short");
  std::uint64_t calls = 0;
  for (std::uint64_t i = 0; i < count && !in.Failed(); ++i) {
    ReplayEntry entry;
    const std::uint8_t tag = in.Byte();
    entry.kind = tag & KindMask;
    if (tag & HasCount) {
      const std::uint64_t repeats = in.Unsigned();
      // The writer flags a count only for runs of 2 or more, so 0 and 1 are malformed; the upper
      // bound also keeps the cast to 32 bits exact.
      if (repeats < 2 || repeats > MaxReplayCalls) in.Fail("a run of calls has an impossible length");
      entry.count = static_cast<std::uint32_t>(repeats);
    }
    // The kind comes from four tag bits, so it always indexes the 16-entry arrays.
    entry.a = (tag & HasA) ? Changed(in, lastA[entry.kind]) : lastA[entry.kind];
    entry.b = (tag & HasB) ? Changed(in, lastB[entry.kind]) : lastB[entry.kind];
    if (tag & HasBytes) {
      entry.bytes = in.Text(MaxReplayCallBytes, "a call's data");
      // Empty bytes under HasBytes are refused, because the writer never flags empty bytes.
      if (entry.bytes.empty()) in.Fail("a call's data is empty");
    }
    calls += entry.count;
    // The total over all runs is bounded too, so many long runs cannot add up past the limit.
    if (calls > MaxReplayCalls) in.Fail("the game is too long");
    lastA[entry.kind] = entry.a;
    lastB[entry.kind] = entry.b;
    entries.push_back(std::move(entry));
  }
}

}  // namespace

std::string EncodeReplay(const Replay& replay) {
  Writer out;
  out.Bytes() += Magic;
  out.Fixed(FormatVersion, 2);
  out.Fixed(replay.seed, 4);
  out.Unsigned(static_cast<std::uint32_t>(replay.skill));
  out.Unsigned(static_cast<std::uint32_t>(replay.startLevel));
  out.Unsigned(static_cast<std::uint32_t>(replay.rulesVersion));
  // Texts are cut to the length the decoder accepts, so an overlong name cannot make the file
  // unreadable.
  out.Text(replay.gameVersion.substr(0, MaxReplayText));
  out.Fixed(replay.levelSetHash, 8);
  out.Text(replay.player.substr(0, MaxReplayText));
  out.Text(replay.date.substr(0, MaxReplayText));
  out.Unsigned(static_cast<std::uint32_t>(replay.speed));
  WriteEntries(out, replay.entries);
  out.Unsigned(replay.stateHashes.size());
  for (const std::uint64_t hash : replay.stateHashes) out.Fixed(hash, 8);
  out.Signed(replay.finalScore);
  out.Signed(replay.finalLevel);
  out.Signed(replay.finalLives);
  // The CRC covers every byte written before it, magic and version included.
  out.Fixed(Crc32(out.Bytes().data(), out.Bytes().size()), 4);
  return std::move(out.Bytes());
}

ReplayReading DecodeReplay(std::string_view bytes) {
  ReplayReading reading;
  if (bytes.size() > MaxReplayFileSize) {
    reading.error = "the file is larger than a replay can be";
    return reading;
  }
  if (bytes.size() < Framing || bytes.substr(0, Magic.size()) != Magic) {
    reading.error = "not a replay file";
    return reading;
  }
  Reader in(bytes);
  in.Fixed(4);
  const auto version = static_cast<std::uint16_t>(in.Fixed(2));
  // The version is checked before the CRC, so a file of another format is reported as such rather
  // than as damaged.
  if (version != FormatVersion && version != FormatWithoutSpeed) {
    reading.error = "replay format " + std::to_string(version) + " is not one this game reads";
    return reading;
  }
  // The last four bytes hold the stored CRC, and reading starts over on the body alone, so no
  // field can run into them.
  const std::string_view body = bytes.substr(0, bytes.size() - 4);
  Reader tail(bytes.substr(body.size()));
  if (Crc32(body.data(), body.size()) != tail.Fixed(4)) {
    reading.error = "the checksum does not match";
    return reading;
  }
  in = Reader(body);
  in.Fixed(4 + 2);
  Replay& replay = reading.replay;
  replay.seed = static_cast<std::uint32_t>(in.Fixed(4));
  replay.skill = in.Number(15, "the skill");
  replay.startLevel = in.Number(1'000'000, "the starting level");
  replay.rulesVersion = in.Number(std::numeric_limits<int>::max(), "the rules version");
  replay.gameVersion = in.Text(MaxReplayText, "the game's version");
  replay.levelSetHash = in.Fixed(8);
  replay.player = in.Text(MaxReplayText, "the player's name");
  replay.date = in.Text(MaxReplayText, "the date");
  // Format 1 carries no speed field, so the default is kept.
  if (version != FormatWithoutSpeed) {
    replay.speed = in.Number(FullSpeed, "the game speed");
    if (replay.speed < SlowestSpeed && !in.Failed()) in.Fail("the game speed is out of range");
  }
  ReadEntries(in, replay.entries);
  const std::uint64_t hashes = in.Unsigned();
  // Each hash takes 8 bytes, so a count that cannot fit in what is left fails before the loop
  // starts.
  if (hashes > in.Left() / 8) in.Fail("the file is cut short");
  for (std::uint64_t i = 0; i < hashes && !in.Failed(); ++i) replay.stateHashes.push_back(in.Fixed(8));
  replay.finalScore = in.SignedInt("the final score");
  replay.finalLevel = in.SignedInt("the final level");
  replay.finalLives = in.SignedInt("the final lives");
  // Left counts only the body, so any byte between the last field and the CRC is refused.
  if (!in.Failed() && in.Left() > 0) in.Fail("bytes follow the end of the game");
  reading.ok = !in.Failed();
  reading.error = in.Error();
  return reading;
}

ReplayReading ReadReplayFile(const std::string& path) {
  const FileContents contents = ReadRegularFile(path, MaxReplayFileSize);
  ReplayReading reading;
  // A damaged file still counts as found: something is there, but it is no replay.
  reading.found = contents.outcome.state != FileState::Absent && contents.outcome.state != FileState::Unreadable;
  switch (contents.outcome.state) {
    case FileState::Read: return DecodeReplay(contents.bytes);
    case FileState::Absent: reading.error = "no such file"; break;
    case FileState::Unreadable: reading.error = std::strerror(contents.outcome.error); break;
    case FileState::Damaged: reading.error = "not a regular file, or larger than a replay can be"; break;
  }
  return reading;
}

WriteOutcome WriteReplayFile(const std::string& path, const Replay& replay) {
  return ReplaceFileAtomically(path, EncodeReplay(replay));
}

std::string EntryReplayName(const ScoreEntry& entry, int score) {
  // 64-bit FNV-1a over the entry's fields, each ended by a tab.
  std::uint64_t hash = 0xcbf29ce484222325u;
  // Each field ends in a tab, so splitting the same characters differently, as "ab" and "c"
  // against "a" and "bc", gives different hashes.
  for (const std::string& field : {entry.category, entry.date, entry.name, std::to_string(score)}) {
    for (const char c : field + '\t') hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
  }
  // The name takes 4 + 16 + 7 = 27 characters plus the terminator, so 32 is enough.
  char name[32];
  std::snprintf(name, sizeof name, "top-%016llx.replay", static_cast<unsigned long long>(hash));
  return name;
}
