/*
 * Checks that EncodeReplay and DecodeReplay round-trip a replay, that a file of the older format
 * still decodes, that slowly changing input stays compact, and that each kind of bad file is
 * refused with its own message. Sample supplies edge values and ExpectSame compares them field by
 * field. Resealed rewrites the trailing checksum, so a test can reach the decoder's checks that
 * lie past the checksum.
 */
#include "data/replay_file.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "data/crc32.h"

namespace {

// Values at the edges of their types: INT_MIN and INT_MAX arguments, a count of 400'000, negative
// final values, an all-ones hash, and a player name with a quote and a newline. A field that the
// encoding narrows or escapes badly then shows up.
Replay Sample() {
  Replay replay;
  replay.seed = 0xdeadbeef;
  replay.skill = 2;
  replay.startLevel = 36;
  replay.rulesVersion = 7;
  replay.gameVersion = "1.0.0";
  replay.levelSetHash = 0x0123456789abcdefull;
  replay.player = "Anna \"A\"\n";
  replay.date = "2026-12-17";
  replay.speed = 70;
  replay.entries = {{1, 1, 0, 1, ""},      {2, 2, 0, 1, ""},         {6, 340, 520, 15, ""},
                    {6, 333, 520, 15, ""}, {7, 30, 0, 1, ""},        {6, INT_MIN, INT_MAX, 400'000, ""},
                    {6, -5, 0, 1, ""},     {14, 12, -3, 1, "x = 1"}, {0, -1, 0, 2, ""}};
  replay.stateHashes = {1, 0xffffffffffffffffull, 42};
  replay.finalScore = -250;
  replay.finalLevel = 37;
  replay.finalLives = -1;
  return replay;
}

void ExpectSame(const Replay& a, const Replay& b) {
  EXPECT_EQ(a.seed, b.seed);
  EXPECT_EQ(a.skill, b.skill);
  EXPECT_EQ(a.startLevel, b.startLevel);
  EXPECT_EQ(a.rulesVersion, b.rulesVersion);
  EXPECT_EQ(a.gameVersion, b.gameVersion);
  EXPECT_EQ(a.levelSetHash, b.levelSetHash);
  EXPECT_EQ(a.player, b.player);
  EXPECT_EQ(a.date, b.date);
  EXPECT_EQ(a.speed, b.speed);
  ASSERT_EQ(a.entries.size(), b.entries.size());
  for (std::size_t i = 0; i < a.entries.size(); ++i) {
    // SameCall and count are checked apart, so a decoded entry must match both the call and its
    // repeat count.
    EXPECT_TRUE(a.entries[i].SameCall(b.entries[i])) << i;
    EXPECT_EQ(a.entries[i].count, b.entries[i].count) << i;
  }
  EXPECT_EQ(a.stateHashes, b.stateHashes);
  EXPECT_EQ(a.finalScore, b.finalScore);
  EXPECT_EQ(a.finalLevel, b.finalLevel);
  EXPECT_EQ(a.finalLives, b.finalLives);
}

// A changed file whose checksum is made right again: what only the reader's own
// checks can refuse.
std::string Resealed(std::string bytes) {
  // Drops the four-byte checksum slot; a caller that already removed it appends four placeholder
  // bytes first, as the "sum." below does.
  bytes.resize(bytes.size() - 4);
  const std::uint32_t crc = Crc32(bytes.data(), bytes.size());
  // The CRC is appended low byte first.
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((crc >> (8 * i)) & 0xff);
  return bytes;
}

TEST(ReplayFileTest, WhatIsWrittenReadsBackWhole) {
  const ReplayReading reading = DecodeReplay(EncodeReplay(Sample()));
  ASSERT_TRUE(reading.ok) << reading.error;
  ExpectSame(reading.replay, Sample());
}

// The first format had no game speed; its games were played at full speed.
TEST(ReplayFileTest, AFileOfTheFormatBeforeTheSpeedReadsAsFullSpeed) {
  std::string bytes = EncodeReplay(Sample());
  bytes.resize(bytes.size() - 4);
  // The speed is the single byte right after the ten characters of the date text; the assertion
  // confirms that layout before the byte is cut.
  const std::size_t speedAt = bytes.find("2026-12-17") + 10;
  ASSERT_EQ(bytes[speedAt], 70);
  bytes.erase(speedAt, 1);
  // Byte 4 holds the format number; setting it to 1 marks the file as the format without a speed
  // byte.
  bytes[4] = 1;
  const ReplayReading reading = DecodeReplay(Resealed(bytes + "sum."));
  ASSERT_TRUE(reading.ok) << reading.error;
  Replay expected = Sample();
  expected.speed = 100;
  ExpectSame(reading.replay, expected);
}

// The pointer moves by a few pixels between half ticks, or not at all: an hour of
// play stays well under a megabyte.
TEST(ReplayFileTest, InputThatChangesLittleTakesFewBytes) {
  Replay hour;
  // 120'000 ticks of three entries each make 360'000 entries, so staying under 1'000'000 bytes
  // means under about 2.8 bytes per entry; x steps by one every seven ticks within 300 to 339.
  for (int tick = 0; tick < 120'000; ++tick) {
    const int x = 300 + (tick / 7) % 40;
    hour.entries.push_back({6, x, 500, 15, ""});
    hour.entries.push_back({6, x + 2, 500, 15, ""});
    hour.entries.push_back({7, 30, 0, 1, ""});
  }
  hour.stateHashes.assign(3600, 0x5555aaaa5555aaaaull);
  const std::string bytes = EncodeReplay(hour);
  EXPECT_LT(bytes.size(), 1'000'000u);
  EXPECT_TRUE(DecodeReplay(bytes).ok);
}

// Cutting nine bytes without resealing fails on the checksum first, while the same cut resealed
// reaches the length check. The last case spreads MaxReplayCalls/4 over five entries: each entry
// is within the limit, but together they come to about five quarters of it.
TEST(ReplayFileTest, DamagedTooLargeOrImpossibleFilesAreRefusedSayingWhy) {
  const std::string good = EncodeReplay(Sample());
  const auto with = [](auto change) {
    Replay replay = Sample();
    change(replay);
    return EncodeReplay(replay);
  };
  const struct {
    const char* what;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"empty", "", "not a replay file"},
      {"other file", "Game = {\n}\n", "not a replay file"},
      {"a byte changed", [&] { std::string b = good; b[good.size() / 2] ^= 0x10; return b; }(),
       "the checksum does not match"},
      {"cut short", good.substr(0, good.size() - 9), "the checksum does not match"},
      {"cut short, resealed", Resealed(good.substr(0, good.size() - 9)), "cut short"},
      {"newer format", Resealed([&] { std::string b = good; b[4] = 3; return b; }()),
       "replay format 3 is not one this game reads"},
      {"too large", good + std::string(MaxReplayFileSize, '\0'), "larger than a replay can be"},
      {"bytes after the end", Resealed(good.substr(0, good.size() - 4) + "x" + "sum."), "bytes follow the end"},
      {"impossible skill", with([](Replay& r) { r.skill = 99; }), "the skill is out of range"},
      {"speed too low", with([](Replay& r) { r.speed = 40; }), "the game speed is out of range"},
      {"speed too high", with([](Replay& r) { r.speed = 110; }), "the game speed is out of range"},
      {"endless run", with([](Replay& r) { r.entries[2].count = MaxReplayCalls + 1; }), "impossible length"},
      {"too many calls", with([](Replay& r) { r.entries.assign(5, {6, 0, 0, MaxReplayCalls / 4, ""}); }),
       "too long"},
  };
  for (const auto& c : cases) {
    const ReplayReading reading = DecodeReplay(c.bytes);
    EXPECT_FALSE(reading.ok) << c.what;
    // Only part of each message is matched, by find, so the error may carry more detail around it.
    EXPECT_NE(reading.error.find(c.error), std::string::npos) << c.what << ": " << reading.error;
  }
}

}  // namespace
