/*
 * Checks how the configuration tree parses text, writes itself back and reads typed values from
 * it. Parse results are compared through Write's output, which shows the stored value texts, so
 * the cases show what each kind of value is stored as and which entries survive a syntax error.
 * The remaining tests pin Write's layout and number forms, the typed readers with their
 * missing-key counter, a round trip of arbitrary bytes, the size limits Parse enforces, and how
 * HasBlock matches key components.
 */
#include "data/config_tree.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>

namespace {

// Write() shows the whole map (keys and stored value texts), so parsing is checked
// by what it writes back.
struct ParseCase {
  const char* name;
  std::string text;
  // What Parse must return: 0 when the whole text was taken, 1 on a syntax error.
  int result;
  std::string written;
};

// Test lists show the case by its name rather than as a dump of its bytes.
void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.name; }

class ConfigParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ConfigParse, StoresWhatTheTextSays) {
  const ParseCase& c = GetParam();
  ConfigTree tree;
  // This entry must be gone afterwards, even for texts with a syntax error, so Parse starts from
  // an empty tree.
  tree.SetInt("stale", 1);
  EXPECT_EQ(tree.Parse(c.text), c.result);
  EXPECT_EQ(tree.Write(), c.written);
}

// A bare value ends at a space or line feed, so a carriage return or "//" inside it is kept, while
// "//" after whitespace starts a comment. Quoted and bracketed values run to their closing mark
// across lines. A block whose content starts with '[' is an array that keeps only its groups, and
// an unfinished array stores nothing. The end of the text closes open blocks. A stray '=' or a NUL
// ends reading with 0; other faults return 1 and keep the entries read before them.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigParse,
    ::testing::Values(
        ParseCase{"Empty", "", 0, ""},
        ParseCase{"OnlySpaceAndComments", " \t\n// nothing = here\n  //x\n", 0, ""},
        ParseCase{"SpacesAroundEquals", "a = 5\nb=6", 0, "a=5\nb=6\n"},
        ParseCase{"TwoOnOneLine", "a =5 b=6", 0, "a=5\nb=6\n"},
        ParseCase{"Block", "x = {\n  y = 1\n}\n", 0, "x = {\n\ty=1\n}\n"},
        ParseCase{"DottedKeyIsTheSameEntry", "x.y = 1", 0, "x = {\n\ty=1\n}\n"},
        ParseCase{"LaterDuplicateWins", "a=1 x={a=2} a=3 x.a=4", 0, "a=3\nx = {\n\ta=4\n}\n"},
        ParseCase{"AdjacentClosingBracesAreTwoKeys", "a={b={c=1}}d=2", 0,
                  "a = {\n\tb = {\n\t\tc=1\n\t}\n}\nd=2\n"},
        ParseCase{"EmptyBareValue", "a={b=}", 0, "a = {\n\tb=\n}\n"},
        ParseCase{"UnclosedBlockAccepted", "a = {\n b = 1", 0, "a = {\n\tb=1\n}\n"},
        ParseCase{"CommentAfterBraceAndEquals", "a = // c\n { // c\n b = // c\n 1 }", 0,
                  "a = {\n\tb=1\n}\n"},
        ParseCase{"SlashesInsideBareValue", "k=5//c\nl=6 //c", 0, "k=5//c\nl=6\n"},
        ParseCase{"CarriageReturnBelongsToValue", "a = 5\r\nb = 6\r\n", 0, "a=5\r\nb=6\r\n"},
        ParseCase{"CarriageReturnBelongsToKey", "k\r\n= 1", 0, "k\r=1\n"},
        ParseCase{"QuotedKeepsEscapesAndLineFeeds", "s = \"say \\\"hi\\\"\n// no comment\"", 0,
                  "s=\"say \\\"hi\\\"\n// no comment\"\n"},
        ParseCase{"QuotedEndsAfterBackslashPair", "s=\"dir\\\\\" t=1", 0, "s=\"dir\\\\\"\nt=1\n"},
        ParseCase{"BracketedKeepsEverything", "b = [1 2 } // x]", 0, "b=[1 2 } // x]\n"},
        ParseCase{"ArrayKeepsOnlyGroups", "arr = { [1 2] , [3] }", 0, "arr={[1 2][3]}\n"},
        ParseCase{"ArrayWithCommentsAndLines", "arr = {\n [1] // [9]\n junk [2]\n}\nn=1", 0,
                  "arr={[1][2]}\nn=1\n"},
        ParseCase{"StrayEqualsEndsReading", "a=1 =b c=2", 0, "a=1\n"},
        ParseCase{"NulEndsText", std::string("a=1\0b=2", 7), 0, "a=1\n"},
        ParseCase{"MissingEquals", "a=1 b 2", 1, "a=1\n"},
        ParseCase{"ClosingBraceAtTopLevel", "a=1\n}\nb=2", 1, "a=1\n"},
        ParseCase{"UnterminatedQuote", "a=1 s=\"abc\\\"", 1, "a=1\n"},
        ParseCase{"UnterminatedBracket", "a=1 s=[abc", 1, "a=1\n"},
        ParseCase{"UnterminatedArrayGroup", "s={[1] [2", 1, ""},
        ParseCase{"UnclosedArray", "s={[1] [2]", 1, ""},
        ParseCase{"ValueMissingAtEnd", "a=1 b =", 1, "a=1\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Keys come out sorted, here Game before lives and Options before Scores. A block is written as
// "name = {" with one more tab per level, and a leaf as key=value with no spaces.
TEST(Config, WritesNestedBlocksWithTabs) {
  ConfigTree tree;
  tree.SetInt("lives", 3);
  tree.SetString("Game.Scores.Table", "x");
  tree.SetInt("Game.Options.Sound", 1);
  EXPECT_EQ(tree.Write(),
            "Game = {\n\tOptions = {\n\t\tSound=1\n\t}\n\tScores = {\n\t\tTable=\"x\"\n\t}\n}\n"
            "lives=3\n");
}

// Doubles are stored with six decimals and no exponent, so -0.0000004 keeps only its sign and 1e20
// is written out in full.
TEST(Config, StoresNumbersInTheirFixedForms) {
  ConfigTree tree;
  tree.SetInt("a", -5);
  tree.SetDouble("b", 12.5);
  tree.SetDouble("c", -0.0000004);
  tree.SetDouble("d", 1e20);
  tree.SetInt("a", 7);  // replaces
  EXPECT_EQ(tree.Write(), "a=7\nb=12.500000\nc=-0.000000\nd=100000000000000000000.000000\n");
  tree.Clear();
  EXPECT_EQ(tree.Write(), "");
}

// Only "0x" starts hex: "0X1F" reads as the 0 before the X, "0xffFF" gives 65535, and 0xFFFFFFFF
// wraps to -1 in an int. A prefix with no hex digit returns the default without counting as
// missing. Otherwise leading decimal digits after at most one sign are read, so "12abc" gives 12
// and "3.7" gives 3, while "+-3", a quoted value or a word give 0.
TEST(Config, GetIntReadsHexOnlyAfterLowerCaseX) {
  ConfigTree tree;
  tree.Parse("hex=0x1F upper=0X1F mixed=0xffFF wrap=0xFFFFFFFF bare=0x nohex=0xg "
             "trail=12abc real=3.7 neg=-42 plus=+8 signs=+-3 quoted=\"5\" word=abc");
  const std::pair<const char*, int> cases[] = {
      {"hex", 31},   {"upper", 0},  {"mixed", 0xFFFF}, {"wrap", -1},   {"bare", 99},
      {"nohex", 99}, {"trail", 12}, {"real", 3},        {"neg", -42},   {"plus", 8},
      {"signs", 0},  {"quoted", 0}, {"word", 0}};
  for (const auto& [key, expected] : cases) {
    EXPECT_EQ(tree.GetInt(key, 99), expected) << key;
    // The missing counter counts only lookups of absent keys, not values that fail to read.
    EXPECT_EQ(tree.missing, 0) << key;
  }
  EXPECT_EQ(tree.GetInt("absent", 99), 99);
  EXPECT_EQ(tree.missing, 1);
}

// Only decimal notation is read: "0x10" stops at the x and gives 0, "inf" gives 0, and a trailing
// point or exponent letter with no digits, as in "7." or "2e", is left off.
TEST(Config, GetDoubleReadsDecimalNumbersAsFarAsTheyGo) {
  ConfigTree tree;
  tree.Parse("a=12.5 b=-1e3 c=.5 d=1.5x e=abc f=0x10 g=inf h=7. i=2e j=+3 k=+-3 l=-+3");
  const std::pair<const char*, double> cases[] = {
      {"a", 12.5}, {"b", -1000}, {"c", 0.5}, {"d", 1.5}, {"e", 0},
      {"f", 0},    {"g", 0},     {"h", 7},   {"i", 2},   {"j", 3},
      {"k", 0},    {"l", 0}};
  for (const auto& [key, expected] : cases) EXPECT_DOUBLE_EQ(tree.GetDouble(key, 99), expected) << key;
  EXPECT_DOUBLE_EQ(tree.GetDouble("absent", 2.5), 2.5);
  EXPECT_EQ(tree.missing, 1);
}

TEST(Config, GetStringStripsEndsAndUnescapes) {
  ConfigTree tree;
  tree.Parse("q=\"a\\nb\\tc\\\\d\\\"e\" unknown=\"\\q\\\\\" bare=abc one=x arr={[1 2][3]} "
             "nul=\"ab\\0cd\" tail=\"end\\\\\"");
  const std::pair<const char*, std::string> cases[] = {
      {"q", "a\nb\tc\\d\"e"}, {"unknown", "\\q\\"}, {"bare", "b"},   {"one", ""},
      {"arr", "[1 2][3]"},    {"nul", "ab"},        {"tail", "end\\"}};
  for (const auto& [key, expected] : cases) EXPECT_EQ(tree.GetString(key), expected) << key;
  EXPECT_EQ(tree.GetString("absent", "fallback"), "fallback");
  EXPECT_EQ(tree.missing, 1);
  EXPECT_EQ(tree.GetString("absent"), "");
}

TEST(Config, AnyBytesSurviveSetWriteParseGet) {
  std::string everyByte;
  for (int c = 1; c < 256; ++c) everyByte += static_cast<char>(c);
  std::vector<std::string> values = {everyByte, "", "\\", "ends\\", "\"", "a\"}=//b", "\r\n\t"};
  // A fixed seed gives the same values on every run. Byte 0 is left out because a NUL ends the
  // text read back, as the next test shows.
  std::mt19937 random(4);
  for (int i = 0; i < 50; ++i) {
    std::string value(random() % 40, ' ');
    for (char& c : value) c = static_cast<char>(1 + random() % 255);
    values.push_back(value);
  }
  ConfigTree tree;
  // Nesting the keys checks that escaping also holds inside written blocks.
  for (std::size_t i = 0; i < values.size(); ++i)
    tree.SetString("block.inner.value" + std::to_string(i), values[i]);
  ConfigTree reread;
  ASSERT_EQ(reread.Parse(tree.Write()), 0);
  for (std::size_t i = 0; i < values.size(); ++i)
    EXPECT_EQ(reread.GetString("block.inner.value" + std::to_string(i)), values[i]) << i;
}

TEST(Config, NulInSetStringEndsTheTextReadBack) {
  ConfigTree tree;
  tree.SetString("k", std::string("ab\0cd", 5));
  // Write escapes the NUL, yet GetString stops at it.
  EXPECT_EQ(tree.Write(), "k=\"ab\\0cd\"\n");
  EXPECT_EQ(tree.GetString("k"), "ab");
}

TEST(Config, WrittenTreeParsesToTheSameMap) {
  ConfigTree tree;
  tree.Parse(
      "gametype = 1\nhitter = { mass = 30 coeff = 0.9 }\n"
      "level#1 = {\n map = \"1111$\n 222\"\n arr = { [1 2] [3] }\n plus2 = 1\n}\n"
      "level#10 = { map = \"3\" }\nlevel#2 = { bonus = { widen = 2 } centering = 1 }\n");
  const std::string written = tree.Write();
  ConfigTree reread;
  ASSERT_EQ(reread.Parse(written), 0);
  // Writing the reread tree gives back the same text, so Write's output parses to exactly the map
  // it came from.
  EXPECT_EQ(reread.Write(), written);
  EXPECT_EQ(reread.GetInt("level#2.bonus.widen", 0), 2);
  EXPECT_EQ(reread.GetString("level#1.map"), "1111$\n 222");
}

// Each entry holds its full key, so deep nesting, long keys or a flood of short
// entries would make a small file take memory as depth times entries. The game's
// own files stay far within.
TEST(Config, NestingKeysAndEntriesBeyondTheLimitsAreSyntaxErrors) {
  const auto nested = [](int depth, const std::string& inner) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "b = {\n";
    text += inner;
    for (int i = 0; i < depth; ++i) text += "}\n";
    return text;
  };
  // The two enclosing blocks named b put "b.b." before the key, so this key makes the full key
  // exactly MaxKeyLength bytes long.
  const std::string longest(ConfigTree::MaxKeyLength - 4, 'k');  // "b.b." before it
  // count - 1 numbered entries plus the last one, so count entries in all.
  const auto entries = [](std::size_t count, const std::string& last) {
    std::string text;
    for (std::size_t i = 1; i < count; ++i) text.append("k").append(std::to_string(i)).append("=1\n");
    return text + last;
  };
  // Setting a key again adds no entry, so MaxEntries limits distinct keys.
  const struct {
    const char* what;
    std::string text;
    int result;
  } cases[] = {
      {"deepest allowed", nested(ConfigTree::MaxDepth, "a = 1\n"), 0},
      {"one level deeper", nested(ConfigTree::MaxDepth + 1, "a = 1\n"), 1},
      {"longest full key", nested(2, longest + " = 1\n"), 0},
      {"one byte longer", nested(2, longest + "k = 1\n"), 1},
      {"a key of two megabytes", std::string(2 << 20, 'k') + " = 1\n", 1},
      {"most entries", entries(ConfigTree::MaxEntries, "last=1\n"), 0},
      {"most entries, one of them set again", entries(ConfigTree::MaxEntries, "last=1\nk1=2\n"), 0},
      {"one entry more", entries(ConfigTree::MaxEntries + 1, "last=1\n"), 1},
  };
  for (const auto& c : cases) {
    ConfigTree tree;
    EXPECT_EQ(tree.Parse(c.text), c.result) << c.what;
  }
  // The hostile file: two megabytes of blocks opened and never closed, with an
  // entry in each. It is refused after the first few.
  std::string deep;
  while (deep.size() < (2u << 20)) deep += "blockname = { key = 1\n";
  ConfigTree tree;
  EXPECT_EQ(tree.Parse(deep), 1);
  const std::string kept = tree.Write();
  std::size_t keys = 0;
  // Each block opened before the refusal keeps its one key, so entries were kept, but never more
  // than one per allowed level.
  for (std::size_t at = 0; (at = kept.find("key=", at)) != std::string::npos; ++at) ++keys;
  EXPECT_GT(keys, 0u);
  EXPECT_LE(keys, static_cast<std::size_t>(ConfigTree::MaxDepth));
}

// A prefix matches only up to a dot, so level#3 does not match level#30. A trailing dot is
// accepted, and neither the empty name nor a leaf key counts as a block.
TEST(Config, HasBlockNeedsAWholeComponent) {
  ConfigTree tree;
  tree.Parse("level#30.map = \"1\"");
  EXPECT_FALSE(tree.HasBlock("level#3"));
  EXPECT_TRUE(tree.HasBlock("level#30"));
  EXPECT_TRUE(tree.HasBlock("level#30."));
  tree.SetString("level#3.map", "2");
  EXPECT_TRUE(tree.HasBlock("level#3"));
  EXPECT_FALSE(tree.HasBlock(""));
  EXPECT_FALSE(tree.HasBlock("level#3.map"));
}

}  // namespace
