/*
 * Tests GameOverScreen: the rule for a score qualifying, the text of a stored entry, the layout
 * with and without the name edit, how typed, pasted and saved names are cleaned, and where Enter
 * and Escape send the player. SetUp builds the screen on the fixture's window, game and score
 * table. It then fixes the date through the today hook and attaches a TopTenStandIn as the top
 * ten, so the tests can see whether the top ten opened. EndGame follows the game's own order: set
 * the score, end the game, show this screen. Each test leaves the screen by Enter or Escape before
 * showing it again.
 */
#include "menus/game_over_screen.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "menus/screens_fixture.h"

namespace {

// tm_mon counts from zero and tm_year from 1900, so EntryText writes this date's month 5 as 6 and
// keeps the year field as 102.
std::tm FifthOfJune2002() {
  std::tm date{};
  date.tm_mday = 5;
  date.tm_mon = 5;
  date.tm_year = 102;
  return date;
}

// Stands for the top ten: notes that it was shown.
class TopTenStandIn : public Screen {
public:
  using Screen::Screen;
  // Counts the showing, then lets Screen::Show make it the window's current screen, which the
  // tests check.
  void Show() override {
    ++shown;
    Screen::Show();
  }
  int shown = 0;
};

class GameOverScreenTest : public MenuScreensTest {
protected:
  void SetUp() override {
    MenuScreensTest::SetUp();
    screen = std::make_unique<GameOverScreen>(*window, *game, table, 185, 10, 323, 561);
    screen->Build();
    // Replaces the clock, so every stored entry gets the same date.
    screen->today = FifthOfJune2002;
    topTen = std::make_unique<TopTenStandIn>(*window, 185, 10, 323, 561);
    // The screen opens this screen after a named entry is stored, and only then.
    screen->SetTopTen(topTen.get());
  }

  // The game ends with this score; the game screen shows the game-over screen.
  void EndGame(int score) {
    game->Score = score;
    game->EndGame();
    screen->Show();
  }

  void Type(const std::string& text) {
    for (const char c : text) screen->OnChar(c, 0);
  }

  // Empties the edit by its Delete key and types the name.
  void EnterName(const std::string& name) {
    // The edit opens with its caret at the start, so pressing Delete once per character, with the
    // length taken first, empties it.
    const size_t length = screen->NameEdit()->text.size();
    for (size_t i = 0; i < length; ++i) screen->OnKeyDown(platform::KeyDelete, 0);
    Type(name);
    screen->OnKeyDown(platform::KeyEnter, 0);
  }

  // Entries are keyed by score, so the last one in order holds the highest score stored.
  const ScoreEntry& Best() const { return table.Entries().rbegin()->second; }

  std::unique_ptr<GameOverScreen> screen;
  std::unique_ptr<TopTenStandIn> topTen;
};

// Each added line has the stored-entry form: date, name, category and score, separated by tabs.
void AddScores(ScoreTable& table, const std::string& category, std::initializer_list<int> scores) {
  for (const int score : scores) table.AddEntry("1-1-100\tX\t" + category + "\t" + std::to_string(score));
}

// A score qualifies when it will show in the top ten's rows: among equal scores the
// newest is listed first.
TEST(GameOverQualification, AScoreQualifiesWhenFewerThanTenOfItsCategoryAreBetter) {
  ScoreTable full;  // category 0 has eleven entries, 1100 down to 100; others around them
  AddScores(full, "0", {1100, 1000, 900, 800, 700, 600, 500, 400, 300, 200, 100});
  AddScores(full, "1", {5000, 50, 10});
  ScoreTable sparse;  // category 0 has three entries; other categories score more and less
  AddScores(sparse, "0", {900, 800, 700});
  AddScores(sparse, "2", {5000, 60});
  ScoreTable belowZero;
  AddScores(belowZero, "0", {-10});
  const ScoreTable empty;

  const struct {
    const ScoreTable& table;
    int score;
    bool qualifies;
  } cases[] = {
      {empty, 0, false},  {empty, 1, true},  {full, 200, true},  {full, 199, false}, {full, 100, false},
      {full, 5000, true}, {sparse, 1, true}, {belowZero, 0, false},
  };
  // Worked through the full table: 200 ties the tenth entry and, as the newest, is listed above
  // it, so it qualifies. 199 and 100 would stand eleventh or lower. In the tables shown, a score
  // of 0 never qualifies, even with only a -10 listed.
  for (const auto& c : cases) {
    EXPECT_EQ(GameOverScreen::Qualifies(c.table, "0", c.score), c.qualifies) << "score " << c.score;
  }
}

// The score is right-aligned in seven columns, so 1234 gets three leading spaces.
TEST(GameOverEntry, WritesTheDateFromDayMonthAndYearsSince1900AndTheScoreInSevenColumns) {
  EXPECT_EQ(GameOverScreen::EntryText(FifthOfJune2002(), "Ann", "101", 1234), "5-6-102\tAnn\t101\t   1234");
}

// The game-over screen says when play raised the skill, with or without a name line.
TEST_F(GameOverScreenTest, ASkillRaisedByPlayIsSaid) {
  // A score of 0 shows the screen without a name line and 500 shows it with one; the skill line
  // must show in both layouts.
  for (const int score : {0, 500}) {
    SCOPED_TRACE(score);
    game->raisedSkill = 2;
    EndGame(score);
    ASSERT_NE(screen->SkillRaisedLine(), nullptr);
    EXPECT_TRUE(screen->SkillRaisedLine()->visible);
    // Counts pixels that differ from the sheet colour, to prove the line holds words and not just
    // a blank image.
    const Bitmap& image = *screen->SkillRaisedLine()->frames.back();
    int ink = 0;
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x) ink += image.GetPixel(x, y) != 0xE6E6E6;
    EXPECT_GT(ink, 0) << "the words are drawn";
    // Escape closes the screen between showings, so the second showing starts afresh with no
    // raised skill.
    screen->OnKeyDown(platform::KeyEscape, 0);
    game->raisedSkill.reset();
    EndGame(score);
    EXPECT_FALSE(screen->SkillRaisedLine()->visible);
    screen->OnKeyDown(platform::KeyEscape, 0);
  }
  EXPECT_EQ(FramedScreen::SkillRaisedWords(2), "Play raised the skill to Master.");
}

// The table's only entry scores -5, yet 0 still does not qualify. Without a name edit the panel
// sits at 276 and the label 20 pixels above it with 50 more for its height: 276 - 20 - 50 = 206.
TEST_F(GameOverScreenTest, AScoreOfZeroOffersNoNameAndEnterLeavesForANewGame) {
  table.AddEntry("1-1-100\tX\t0\t-5");
  EndGame(0);
  EXPECT_EQ(window->CurrentScreen(), screen.get());
  EXPECT_EQ(screen->NameEdit(), nullptr);
  EXPECT_EQ(screen->Panel()->y, 276);
  EXPECT_EQ(screen->Label()->y, 276 - 20 - 50);
  EXPECT_TRUE(game->NewGameQueued()) << "the next start begins a new game";
  EXPECT_EQ(game->saves, 1) << "the finished game is saved as the screen opens";

  // Enter returns 0 to the game without storing anything or opening the top ten.
  screen->OnKeyDown(platform::KeyEnter, 0);
  EXPECT_EQ(window->CurrentScreen(), game.get());
  ASSERT_EQ(game->closed.size(), 1u);
  EXPECT_EQ(game->closed[0].second, 0);
  EXPECT_TRUE(game->NewGameQueued());
  EXPECT_FALSE(game->GameOverPending());
  EXPECT_EQ(table.Entries().size(), 1u);
  EXPECT_EQ(topTen->shown, 0);
}

// The panel shows the score in eight digits with leading zeros, so 1234 appears as 0, 0, 0, 0, 1,
// 2, 3, 4.
TEST_F(GameOverScreenTest, TheScoreShowsInEightLargeDigitsOnThePanel) {
  EndGame(1234);
  const NumberDisplay& display = *screen->ScoreDisplay();
  ASSERT_EQ(display.Digits().size(), 8u);
  EXPECT_EQ(display.x, screen->Panel()->x + 18);
  EXPECT_EQ(display.y, screen->Panel()->y + 5);
  const int shown[] = {0, 0, 0, 0, 1, 2, 3, 4};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(display.Digits()[i]->sequenceIndex, shown[i]) << "digit " << i;
  // The display is remade on every showing: the old digits are gone from the screen.
  screen->OnKeyDown(platform::KeyEscape, 0);
  // After the first showing the sprite count is taken; a second showing must not add to it, which
  // shows the old digits were removed.
  const size_t sprites = screen->Sprites().size();
  EndGame(1234);
  screen->OnKeyDown(platform::KeyEscape, 0);
  EXPECT_EQ(screen->Sprites().size(), sprites);
}

// With the name edit present the panel moves up to 220, and the edit stands at 350.
TEST_F(GameOverScreenTest, AQualifyingScoreStoresTheNamedEntryAndOpensTheTopTen) {
  game->GameKind = 1;
  game->Skill = 1;
  EndGame(1234);
  ASSERT_NE(screen->NameEdit(), nullptr);
  EXPECT_TRUE(screen->NameEdit()->focused);
  // An empty PlayerName is offered as "Anonymous".
  EXPECT_EQ(screen->NameEdit()->text, "Anonymous") << "no name entered yet";
  EXPECT_EQ(screen->Panel()->y, 220);
  EXPECT_EQ(screen->NameEdit()->y, 350);

  EnterName("Ann");
  ASSERT_EQ(table.Entries().size(), 1u);
  const auto& [score, entry] = *table.Entries().begin();
  EXPECT_EQ(score, 1234);
  EXPECT_EQ(entry.date, "5-6-102");
  EXPECT_EQ(entry.name, "Ann");
  EXPECT_EQ(entry.category, "101");
  EXPECT_EQ(game->PlayerName, "Ann");
  // The first save comes on opening and the second when the entry is added.
  EXPECT_EQ(game->saves, 2) << "saved on opening and again with the new entry";
  EXPECT_EQ(screen->NameEdit(), nullptr);
  ASSERT_EQ(game->closed.size(), 1u);
  EXPECT_EQ(game->closed[0].second, 0);
  EXPECT_EQ(topTen->shown, 1);
  EXPECT_EQ(window->CurrentScreen(), topTen.get());
  // The game-over state stays set so that the top ten, not this screen, clears it.
  EXPECT_TRUE(game->GameOverPending()) << "left for the top ten to clear";
}

// The edit shows a saved name in full, even past 15 characters, but the stored entry and
// PlayerName are cut to 15. An empty name is stored as "Anonymous". A name of only spaces is
// stored as typed but is offered as "Anonymous" next time.
TEST_F(GameOverScreenTest, NamesAreCutToFifteenCharactersAndBlankOnesBecomeAnonymous) {
  const struct {
    std::string saved;                 // PlayerName as the game-over screen finds it
    std::optional<std::string> typed;  // what the player types over it, if anything
    std::string stored, shownNextTime;
  } cases[] = {
      // Too long to type; a name kept in the data file can be this long.
      {"ABCDEFGHIJKLMNOPQRST", std::nullopt, "ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO"},
      {"Ann", "", "Anonymous", "Anonymous"},
      {"Ann", "   ", "   ", "Anonymous"},
  };
  for (const auto& c : cases) {
    game->PlayerName = c.saved;
    EndGame(100);
    ASSERT_NE(screen->NameEdit(), nullptr);
    EXPECT_EQ(screen->NameEdit()->text, c.saved);
    if (c.typed) EnterName(*c.typed);
    else screen->OnKeyDown(platform::KeyEnter, 0);
    EXPECT_EQ(Best().name, c.stored) << '"' << c.saved << '"';
    EXPECT_EQ(game->PlayerName, c.stored);

    topTen->Close(0);
    EndGame(100);
    ASSERT_NE(screen->NameEdit(), nullptr);
    EXPECT_EQ(screen->NameEdit()->text, c.shownNextTime) << '"' << c.saved << '"';
    screen->OnKeyDown(platform::KeyEscape, 0);
  }
}

// Of the twenty letters typed, the edit keeps the first fifteen.
TEST_F(GameOverScreenTest, TypingStopsAtFifteenCharacters) {
  EndGame(100);
  EnterName("ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(Best().name, "ABCDEFGHIJKLMNO");
}

// The first character typed, a Backspace or a paste replaces the whole shown name. Moving the
// caret first with End or Right keeps it, so '2' is appended and 'y' lands after the first letter.
// Backspace empties the edit, and the character 8 that follows changes nothing, so the empty name
// becomes "Anonymous".
TEST_F(GameOverScreenTest, TheFirstTextTypedOrPastedReplacesTheNameShownOnOpening) {
  machine->SetClipboard("Pat");
  const struct {
    std::vector<std::pair<int, char>> input;  // key downs, or characters where the key is 0
    std::string stored;
  } cases[] = {
      {{{0, 'Z'}, {0, 'e'}, {0, 'd'}}, "Zed"},
      {{{platform::KeyBackspace, 0}, {0, platform::KeyBackspace}}, "Anonymous"},
      {{{'V', 0}}, "Pat"},
      {{{platform::KeyEnd, 0}, {0, '2'}}, "Ann2"},
      {{{platform::KeyRight, 0}, {0, 'y'}}, "Aynn"},
  };
  for (const auto& c : cases) {
    game->PlayerName = "Ann";
    EndGame(100);
    for (const auto& [key, character] : c.input) {
      // Ctrl+V pastes the clipboard text set above; a key of 0 sends the character through OnChar
      // instead of OnKeyDown.
      if (key == 'V') screen->OnKeyDown(key, platform::ModCtrl);
      else if (key) screen->OnKeyDown(key, 0);
      else screen->OnChar(character, 0);
    }
    screen->OnKeyDown(platform::KeyEnter, 0);
    EXPECT_EQ(Best().name, c.stored);
    topTen->Close(0);
  }
}

// A tab in the name would split the entry's tab-separated fields, so the screen writes it as a
// space. The category and score therefore still read back as "0" and 700.
TEST_F(GameOverScreenTest, TabsAndLineBreaksInASavedNameBecomeSpacesSoTheEntryKeepsItsFields) {
  game->PlayerName = "Ann\tLee\nX";
  EndGame(700);
  screen->OnKeyDown(platform::KeyEnter, 0);
  ASSERT_EQ(table.Entries().size(), 1u);
  EXPECT_EQ(Best().name, "Ann Lee X");
  EXPECT_EQ(Best().category, "0");
  EXPECT_EQ(table.Entries().begin()->first, 700);
}

// Escape throws away the typed name and returns 1, and the game screen queues a new game.
TEST_F(GameOverScreenTest, EscapeStoresNothingAndANewGameStarts) {
  EndGame(500);
  ASSERT_NE(screen->NameEdit(), nullptr);
  Type("Bob");
  screen->OnKeyDown(platform::KeyEscape, 0);
  EXPECT_TRUE(table.Entries().empty());
  EXPECT_EQ(screen->NameEdit(), nullptr);
  EXPECT_EQ(window->CurrentScreen(), game.get());
  ASSERT_EQ(game->closed.size(), 1u);
  EXPECT_EQ(game->closed[0].second, 1);
  EXPECT_TRUE(game->NewGameQueued());
  EXPECT_FALSE(game->GameOverPending());
  EXPECT_EQ(topTen->shown, 0);
}

// The OK button stores the entry with the default name and opens the top ten, as Enter does.
TEST_F(GameOverScreenTest, TheOkButtonAcceptsLikeEnter) {
  EndGame(500);
  Click(*screen, *screen->AcceptButton());
  ASSERT_EQ(table.Entries().size(), 1u);
  EXPECT_EQ(Best().name, "Anonymous");
  EXPECT_EQ(window->CurrentScreen(), topTen.get());
}

// The boundary again, with the eleven entries already in the screen's own table: 199 shows no name
// edit and 200 does.
TEST_F(GameOverScreenTest, AScoreEqualToTheTenthEntryQualifiesAndOneBelowDoesNot) {
  AddScores(table, "0", {1100, 1000, 900, 800, 700, 600, 500, 400, 300, 200, 100});
  EndGame(199);
  EXPECT_EQ(screen->NameEdit(), nullptr);
  screen->OnKeyDown(platform::KeyEscape, 0);
  EndGame(200);
  EXPECT_NE(screen->NameEdit(), nullptr);
}

}  // namespace
