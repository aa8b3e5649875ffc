/*
 * Checks ScoreTable's ordering, its tab-separated text form, and the speed marks on categories.
 * Entries() is seen in ascending score, with equal scores in the order they were added. Listing
 * turns that into the order shown to players, and most tests compare a table with its reload
 * through ToText and FromText.
 */
#include "data/score_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The listing order callers see: best first, newest first among equal scores.
std::vector<std::string> Listing(const ScoreTable& table) {
  std::vector<std::string> lines;
  // Reverse iteration puts the highest score first and, among equal scores, the last one added
  // first.
  for (auto it = table.Entries().rbegin(); it != table.Entries().rend(); ++it)
    lines.push_back(std::to_string(it->first) + " " + it->second.name + " " + it->second.category);
  return lines;
}

std::string Line(const std::string& name, const std::string& category, int score) {
  // Four fields without a newline, as AddEntry takes them.
  return "1-1-100\t" + name + "\t" + category + "\t" + std::to_string(score);
}

TEST(Scores, EmptyTableAndEmptyText) {
  ScoreTable table;
  EXPECT_EQ(table.ToText(), "");
  table.FromText("");
  EXPECT_TRUE(table.Entries().empty());
}

TEST(Scores, AddEntrySplitsFieldsAndReadsPaddedScore) {
  ScoreTable table;
  // Leading spaces before the score are read past, and ToText writes the number without them.
  table.AddEntry("12-5-102\tAnn\t1\t   4200");
  ASSERT_EQ(table.Entries().size(), 1u);
  const auto& [score, record] = *table.Entries().begin();
  EXPECT_EQ(score, 4200);
  EXPECT_EQ(record.date, "12-5-102");
  EXPECT_EQ(record.name, "Ann");
  EXPECT_EQ(record.category, "1");
  EXPECT_EQ(table.ToText(), "12-5-102\tAnn\t1\t4200\n");
}

TEST(Scores, OrdersBySignedScoreNewestFirstAndReversesTiesOnReload) {
  ScoreTable table;
  table.AddEntry(Line("Ann", "1", 500));
  table.AddEntry(Line("Bob", "1", -20));
  table.AddEntry(Line("Cid", "1", 500));
  table.AddEntry(Line("Dee", "1", 7000));
  table.AddEntry(Line("Eve", "1", 0));
  // Cid was added after Ann at 500, so Cid lists first.
  EXPECT_EQ(Listing(table), (std::vector<std::string>{"7000 Dee 1", "500 Cid 1", "500 Ann 1",
                                                      "0 Eve 1", "-20 Bob 1"}));
  // ToText writes best first, so Cid's line comes before Ann's; reloading adds Cid then Ann, and
  // now Ann, the later one, lists first.
  ScoreTable reloaded;
  reloaded.FromText(table.ToText());
  EXPECT_EQ(Listing(reloaded), (std::vector<std::string>{"7000 Dee 1", "500 Ann 1", "500 Cid 1",
                                                         "0 Eve 1", "-20 Bob 1"}));
}

TEST(Scores, ToTextWritesTenBestPerNameAndCategory) {
  ScoreTable table;
  // Twelve Ann entries in category 1, from 100 to 1200. ToText keeps the ten best, 1200 down to
  // 300, and drops 100 and 200, while Ann's category 2 and Bob each count on their own.
  for (int score = 1; score <= 12; ++score) table.AddEntry(Line("Ann", "1", score * 100));
  table.AddEntry(Line("Ann", "2", 50));
  table.AddEntry(Line("Bob", "1", 60));
  ScoreTable reloaded;
  reloaded.FromText(table.ToText());
  std::vector<std::string> expected;
  for (int score = 12; score >= 3; --score) expected.push_back(std::to_string(score * 100) + " Ann 1");
  expected.push_back("60 Bob 1");
  expected.push_back("50 Ann 2");
  EXPECT_EQ(Listing(reloaded), expected);
  EXPECT_EQ(table.Entries().size(), 14u);  // the two beyond the limit stay in memory
  EXPECT_EQ(table.ToText(), reloaded.ToText());  // and writing twice counts afresh
}

TEST(Scores, FromTextToleratesLineEndsAndSkipsMalformedLines) {
  const std::string lf = "d\tAnn\t1\t300\nd\tBob\t1\t200\n";
  const std::string crlf = "d\tAnn\t1\t300\r\nd\tBob\t1\t200\r\n";
  const std::string noFinalLf = "d\tAnn\t1\t300\nd\tBob\t1\t200";
  // A blank line, a line of three fields and one of five are skipped; only lines of exactly four
  // fields are kept.
  const std::string withJunk =
      "\nd\tAnn\t1\t300\nonly\ttwo\ttabs\nd\tBob\t1\t200\nfive\tfields\tare\ttoo\tmany\n";
  for (const std::string& text : {lf, crlf, noFinalLf, withJunk}) {
    ScoreTable table;
    table.FromText(text);
    EXPECT_EQ(table.ToText(), lf) << text;
  }
  ScoreTable table;
  table.FromText("d\tAnn\t1\tlots\n");
  EXPECT_EQ(table.ToText(), "d\tAnn\t1\t0\n");  // a score that is no number counts 0
}

// A name from a foreign file fits the top ten's column however long it was.
TEST(Scores, NamesAreCutToTheNameFieldsLength) {
  // Both FromText and AddEntry cut the name, here to 15 characters.
  const std::string huge(300'000, 'N');
  ScoreTable table;
  table.FromText("d\t" + huge + "\t1\t300\n");
  table.AddEntry("d\t" + huge + "\t1\t200");
  for (const auto& [score, entry] : table.Entries()) EXPECT_EQ(entry.name, std::string(15, 'N')) << score;
}

TEST(Scores, RemoveCategoryMatchesExactly) {
  ScoreTable table;
  // "101" and "10" start with "1" but stay, so matching is not by prefix; both "1" entries go.
  for (const char* category : {"1", "101", "10", "1", "2"}) table.AddEntry(Line("Ann", category, 1));
  table.RemoveCategory("1");
  std::vector<std::string> categories;
  for (const auto& [score, record] : table.Entries()) categories.push_back(record.category);
  EXPECT_EQ(categories, (std::vector<std::string>{"101", "10", "2"}));
  table.Clear();
  EXPECT_TRUE(table.Entries().empty());
}

// A slower game's mark rides on its category, so that the table's lines keep their four fields.
TEST(Scores, ASlowerGameIsFiledUnderItsCategoryWithItsSpeed) {
  EXPECT_EQ(CategoryAtSpeed("101", 70), "101@70");
  EXPECT_EQ(CategoryAtSpeed("101", 100), "101");
  const struct {
    const char* stored;
    const char* category;
    int speed;
  } cases[] = {{"1", "1", 100},   {"1@70", "1", 70},    {"1@50", "1", 50},    {"1@49", "1@49", 100},
               {"1@100", "1@100", 100}, {"1@7x", "1@7x", 100}, {"1@", "1@", 100}, {"@90", "", 90}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    const FiledCategory filed = ReadFiledCategory(c.stored);
    EXPECT_EQ(filed.category, c.category);
    EXPECT_EQ(filed.speed, c.speed);
  }
  ScoreTable table;
  for (const char* category : {"1", "1@70", "101@70", "10@50", "1@60"}) table.AddEntry(Line("Ann", category, 1));
  // Removes "1" with any mark, but not "101@70" or "10@50", whose base categories only begin with
  // "1".
  table.RemoveCategoryAtEverySpeed("1");
  std::vector<std::string> categories;
  for (const auto& [score, record] : table.Entries()) categories.push_back(record.category);
  EXPECT_EQ(categories, (std::vector<std::string>{"101@70", "10@50"}));
}

}  // namespace
