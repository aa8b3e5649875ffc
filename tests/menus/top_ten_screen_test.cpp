#include "menus/top_ten_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "menus/confirmation.h"
#include "menus/game_over_screen.h"
#include "menus/screens_fixture.h"

namespace {

class TopTenScreenTest : public MenuScreensTest {
protected:
  // The screen and confirmation are each built before being linked, and the clear button reaches
  // the confirmation only through SetClearConfirmation. The sizes match background 42 (318 by 206)
  // and the places the start-up test finds.
  void SetUp() override {
    MenuScreensTest::SetUp();
    InstallTitles(window->sharedImages);
    screen = std::make_unique<TopTenScreen>(*window, *game, table, 185, 10, 323, 561);
    screen->Build();
    confirmation = std::make_unique<ClearTopTenConfirmation>(*window, 190, 187, 318, 206);
    confirmation->Build();
    screen->SetClearConfirmation(confirmation.get());
  }

  // The title in one frame per skill level, each in its own colour.
  static void InstallTitles(SharedImages& images) {
    // Replaces the plain background at place 20 with a four-frame sprite of the same 130 by 36
    // size. The frame index then equals the skill level, which is what the title checks read.
    auto titles = std::make_unique<Sprite>();
    Sprite* sequence = titles->NewSequence();
    for (int level = 0; level < 4; ++level) {
      auto frame = std::make_unique<Bitmap>();
      frame->Allocate(130, 36, LookColour(level));
      sequence->AddFrame(std::move(frame));
    }
    titles->SetFrame(0, 0);
    images.backgrounds[20] = std::move(titles);
  }

  // The rightmost column holding ink, or -1.
  static int InkRight(const RichText& block) {
    // Only the block's last frame is scanned. Any pixel that isn't 0xE6E6E6 counts as ink, so a
    // blank block gives -1.
    const Bitmap& image = *block.frames.back();
    int right = -1;
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x)
        if (image.GetPixel(x, y) != 0xE6E6E6) right = std::max(right, x);
    return right;
  }

  struct NameAndScore {
    std::string name;
    int score = 0;
  };

  void ExpectRows(const std::vector<NameAndScore>& rows) {
    for (int row = 0; row < TopTenScreen::Rows; ++row) {
      // Rows past those given are expected to read NOBODY with score 0.
      const NameAndScore expected = row < static_cast<int>(rows.size()) ? rows[row] : NameAndScore{"NOBODY", 0};
      EXPECT_EQ(screen->Listed(row).name, expected.name) << "row " << row;
      EXPECT_EQ(screen->Listed(row).score, expected.score) << "row " << row;
    }
  }

  int EntriesOf(const std::string& category) const {
    int count = 0;
    // Counts every entry of exactly that category string, zero rows included, so "0" and "0@70"
    // are counted apart.
    for (const auto& [score, entry] : table.Entries()) count += entry.category == category;
    return count;
  }

  // Where the close button goes when there is nothing to clear: alone in the middle.
  double LoneCloseX() const { return (323 - screen->AcceptButton()->width) / 2; }

  std::unique_ptr<TopTenScreen> screen;
  std::unique_ptr<ClearTopTenConfirmation> confirmation;
};

TEST_F(TopTenScreenTest, ACategoryWithOnlyZeroRowsListsNobodyWithoutAClearButton) {
  game->EndGame();
  screen->Show();
  ExpectRows({});
  EXPECT_EQ(EntriesOf("0"), 11) << "eleven zero rows keep the category filled";
  EXPECT_FALSE(screen->ClearButton()->visible);
  EXPECT_EQ(screen->AcceptButton()->x, LoneCloseX());
  EXPECT_FALSE(game->GameOverPending());
}

TEST_F(TopTenScreenTest, ListsTheCategoryBestFirstAndEqualScoresNewestFirst) {
  table.AddEntry("5-6-102\tAnn\t0\t    300");
  table.AddEntry("5-6-102\tCid\t0\t   5000");
  table.AddEntry("5-6-102\tBob\t0\t    300");
  table.AddEntry("5-6-102\tDee\t1\t   9000");
  screen->Show();
  // Dee is skill 1 and left out. Bob, added after Ann with the same 300, comes first.
  ExpectRows({{"Cid", 5000}, {"Bob", 300}, {"Ann", 300}});
  EXPECT_TRUE(screen->ClearButton()->visible);
  // Close (90 wide) and Clear (84) centred together, 24 apart, on the button line.
  EXPECT_EQ(screen->AcceptButton()->x, 62);
  EXPECT_EQ(screen->ClearButton()->x, 62 + 90 + 24);
  // Clear is 32 tall against Close's 30, so it sits 2 higher and their bottoms line up.
  EXPECT_EQ(screen->ClearButton()->y, screen->AcceptButton()->y + 30 - 32);
}

// The same player with the same score before: the newer entry, listed first, is marked.
TEST_F(TopTenScreenTest, ANameAcceptedOnTheGameOverScreenIsListedMarkedAndANewGameMayStart) {
  table.AddEntry("5-6-102\tCid\t0\t   5000");
  table.AddEntry("5-6-102\tAnn\t0\t   4200");
  GameOverScreen gameOver(*window, *game, table, 185, 10, 323, 561);
  gameOver.Build();
  gameOver.SetTopTen(screen.get());
  game->Score = 4200;
  game->EndGame();
  gameOver.Show();
  for (const char c : std::string("Ann")) gameOver.OnChar(c, 0);
  gameOver.OnKeyDown(platform::KeyEnter, 0);
  EXPECT_EQ(window->CurrentScreen(), screen.get());
  // Both Ann 4200 rows show; the newly accepted one is expected at row 1, above the older, and is
  // the one marked.
  ExpectRows({{"Cid", 5000}, {"Ann", 4200}, {"Ann", 4200}});
  EXPECT_EQ(screen->MarkedRow(), 1);
  EXPECT_FALSE(game->GameOverPending());
  EXPECT_TRUE(game->NewGameQueued());

  screen->OnKeyDown(platform::KeyEscape, 0);
  // Showing the screen again directly drops the mark.
  screen->Show();
  EXPECT_EQ(screen->MarkedRow(), -1) << "opened from the panel, nothing is new";
}

// A game played slower is filed with its speed and listed among the others with the
// speed beside the name; clearing the table clears it too.
TEST_F(TopTenScreenTest, ASlowerGameIsListedMarkedWithItsSpeed) {
  table.AddEntry("5-6-102\tCid\t0\t   5000");
  table.AddEntry("5-6-102\tEve\t0@60\t   6000");
  table.AddEntry("5-6-102\tFay\t1@60\t   7000");
  GameOverScreen gameOver(*window, *game, table, 185, 10, 323, 561);
  gameOver.Build();
  gameOver.SetTopTen(screen.get());
  // Speed and SpeedPlayed both at 70 file the new entry under "0@70", and it is listed with skill
  // 0's other speeds.
  game->Speed = game->SpeedPlayed = 70;
  game->Score = 4200;
  game->EndGame();
  gameOver.Show();
  for (const char c : std::string("Ann")) gameOver.OnChar(c, 0);
  gameOver.OnKeyDown(platform::KeyEnter, 0);
  EXPECT_EQ(EntriesOf("0@70"), 1);
  ExpectRows({{"Eve", 6000}, {"Cid", 5000}, {"Ann", 4200}});
  // ShownName adds the speed and a percent sign only to entries that carry one.
  EXPECT_EQ(TopTenScreen::ShownName(screen->Listed(0)), "Eve 60%");
  EXPECT_EQ(TopTenScreen::ShownName(screen->Listed(1)), "Cid");
  EXPECT_EQ(TopTenScreen::ShownName(screen->Listed(2)), "Ann 70%");
  EXPECT_EQ(screen->MarkedRow(), 2);

  Click(*screen, *screen->ClearButton());
  confirmation->OnKeyDown(platform::KeyEnter, 0);
  ExpectRows({});
  EXPECT_EQ(EntriesOf("0@70") + EntriesOf("0@60"), 0);
  // Clearing skill 0 removes its speeded categories as well, but not skill 1's "1@60".
  EXPECT_EQ(EntriesOf("1@60"), 1) << "another category stays";
}

TEST_F(TopTenScreenTest, TheTitleNamesTheSkillLevelsTable) {
  for (int level = 0; level < 4; ++level) {
    game->Skill = level;
    screen->Show();
    EXPECT_EQ(screen->Title()->frameIndex, level);
    // Escape closes the screen between shows, so each Show starts afresh from the new Skill.
    screen->OnKeyDown(platform::KeyEscape, 0);
  }
}

// The table opens on the game's skill; keys, buttons and a gamepad's shoulders turn
// to the others, round and round, and Clear clears the table shown.
TEST_F(TopTenScreenTest, ThePlayerPagesThroughEverySkillsTable) {
  const char* names[] = {"Ann", "Bob", "Cid", "Dee"};
  for (int skill = 0; skill < 4; ++skill) {
    table.AddEntry("5-6-102\t" + std::string(names[skill]) + "\t" + std::to_string(skill) + "\t    300");
  }
  // Traced: Right 2→3, PageDown wraps 3→0, Left wraps 0→3, PageUp 3→2, Back 2→1, Forward 1→2, then
  // the shoulders go 2→1→2→1. The table shown at the end is skill 1.
  game->Skill = 2;
  screen->Show();
  const struct {
    std::function<void()> turn;
    int skill;
  } steps[] = {
      {[] {}, 2},
      {[&] { screen->OnKeyDown(platform::KeyRight, 0); }, 3},
      {[&] { screen->OnKeyDown(platform::KeyPageDown, 0); }, 0},
      {[&] { screen->OnKeyDown(platform::KeyLeft, 0); }, 3},
      {[&] { screen->OnKeyDown(platform::KeyPageUp, 0); }, 2},
      {[&] { Click(*screen, *screen->PageBackButton()); }, 1},
      {[&] { Click(*screen, *screen->PageForwardButton()); }, 2},
      {[&] { screen->OnKeyDown(platform::KeyPadLeftShoulder, 0); }, 1},
      {[&] { screen->OnKeyDown(platform::KeyPadRightShoulder, 0); }, 2},
      {[&] { screen->OnKeyDown(platform::KeyPadLeftShoulder, 0); }, 1},
  };
  // Each step must move the title frame and the single listed entry along with SkillShown.
  for (const auto& step : steps) {
    step.turn();
    EXPECT_EQ(screen->SkillShown(), step.skill);
    EXPECT_EQ(screen->Title()->frameIndex, step.skill);
    ExpectRows({{names[step.skill], 300}});
  }
  // Paging never closes the screen.
  EXPECT_EQ(window->CurrentScreen(), screen.get());

  Click(*screen, *screen->ClearButton());
  confirmation->OnKeyDown(platform::KeyEnter, 0);
  ExpectRows({});
  // Skill 1 is left with just its zero rows.
  EXPECT_EQ(EntriesOf("1"), 11) << "the table shown was cleared";
  EXPECT_EQ(EntriesOf("2"), 12) << "the game's own stays, with the zero rows of its showing";
}

TEST_F(TopTenScreenTest, RanksAndScoresEndAtTheRightOfTheirColumns) {
  table.AddEntry("5-6-102\tAnn\t0\t 123456");
  table.AddEntry("5-6-102\tBob\t0\t      7");
  screen->Show();
  // Scores 123456 and 7 differ in width, yet their ink ends within 2 pixels of each other; rank
  // rows 0 and 9 are compared the same way.
  EXPECT_NEAR(InkRight(screen->ScoreBlock(0)), InkRight(screen->ScoreBlock(1)), 2);
  EXPECT_NEAR(InkRight(screen->RankBlock(0)), InkRight(screen->RankBlock(9)), 2);
  // The score's ink reaches within 10 pixels of its block's right edge.
  EXPECT_GT(InkRight(screen->ScoreBlock(0)), screen->ScoreBlock(0).width - 10);
}

// Letters smoothed against a dark background would keep a dark fringe on the sheet:
// every pixel lies between the ink and the sheet's grey.
TEST_F(TopTenScreenTest, RowsAreDrawnInTheInkColourWithoutDarkFringes) {
  table.AddEntry("5-6-102\tAnn\t0\t    300");
  screen->Show();
  const Bitmap& name = *screen->NameBlock(0).frames.back();
  bool inked = false;
  for (int y = 0; y < name.Height(); ++y) {
    for (int x = 0; x < name.Width(); ++x) {
      const std::uint32_t pixel = name.GetPixel(x, y);
      inked = inked || pixel == 0x8000B4;
      // Only the red and blue bytes are checked, each against the ink's own 0x80 and 0xB4.
      EXPECT_TRUE((pixel >> 16) >= 0x80 && (pixel & 0xFF) >= 0xB4) << std::hex << pixel;
    }
  }
  // At least one pixel must be exactly the ink colour, so an empty block can't pass.
  EXPECT_TRUE(inked);
}

TEST_F(TopTenScreenTest, ClearingAfterConfirmationLeavesOnlyZeroRowsOfTheCategory) {
  table.AddEntry("5-6-102\tAnn\t0\t    300");
  table.AddEntry("5-6-102\tDee\t1\t   9000");
  screen->Show();
  // Clear must open the confirmation rather than clear at once.
  Click(*screen, *screen->ClearButton());
  ASSERT_EQ(window->CurrentScreen(), confirmation.get());
  confirmation->OnKeyDown(platform::KeyEnter, 0);
  EXPECT_EQ(window->CurrentScreen(), screen.get());
  ExpectRows({});
  EXPECT_EQ(EntriesOf("0"), 11);
  for (const auto& [score, entry] : table.Entries()) {
    if (entry.category == "0") {
      EXPECT_EQ(entry.date, "USD");
    }
  }
  EXPECT_EQ(EntriesOf("1"), 1) << "other categories stay";
  EXPECT_EQ(game->saves, 1) << "a clear is saved at once";
  // With only zero rows left, Clear hides and Close moves to the lone centred place.
  EXPECT_FALSE(screen->ClearButton()->visible);
  EXPECT_EQ(screen->AcceptButton()->x, LoneCloseX());

  screen->OnKeyDown(platform::KeyEnter, 0);
  EXPECT_EQ(window->CurrentScreen(), game.get());
  // Enter closes with result 0 to the game screen.
  EXPECT_EQ(game->closed.back().second, 0);
}

TEST_F(TopTenScreenTest, CancellingTheConfirmationChangesNothing) {
  table.AddEntry("5-6-102\tAnn\t0\t    300");
  screen->Show();
  const size_t entries = table.Entries().size();
  Click(*screen, *screen->ClearButton());
  confirmation->OnKeyDown(platform::KeyEscape, 0);
  EXPECT_EQ(window->CurrentScreen(), screen.get());
  EXPECT_EQ(table.Entries().size(), entries);
  ExpectRows({{"Ann", 300}});
  EXPECT_EQ(game->saves, 0);

  screen->OnKeyDown(platform::KeyEscape, 0);
  // Escape closes with result 1, unlike Enter's 0.
  EXPECT_EQ(game->closed.back().second, 1);
}

// Only the entries whose games were recorded can be chosen, round the end; Enter or
// a click on the row watches one.
TEST_F(TopTenScreenTest, ARecordedEntryIsWatchedByKeysOrAClick) {
  table.AddEntry("5-6-102\tAnn\t0\t    300");
  table.AddEntry("5-6-102\tCid\t0\t   5000");
  table.AddEntry("5-6-102\tBob\t0\t    200");
  game->recorded = {"Cid", "Bob"};
  // Rows are Cid 5000, Ann 300 and Bob 200; Cid and Bob were recorded, so only rows 0 and 2 can be
  // chosen.
  screen->Show();
  EXPECT_EQ(screen->ChosenRow(), -1);
  screen->OnKeyDown(platform::KeyDown, 0);
  EXPECT_EQ(screen->ChosenRow(), 0);
  screen->OnKeyDown(platform::KeyDown, 0);
  EXPECT_EQ(screen->ChosenRow(), 2) << "Ann's game was not recorded";
  screen->OnKeyDown(platform::KeyDown, 0);
  EXPECT_EQ(screen->ChosenRow(), 0);
  // Up from row 0 wraps back to row 2, so Enter watches Bob.
  screen->OnKeyDown(platform::KeyUp, 0);
  screen->OnKeyDown(platform::KeyEnter, 0);
  const RichText& ann = screen->NameBlock(1);
  // Clicks use the name block's own coordinates with no screen offset, unlike Click. Ann's row
  // isn't recorded, so the click on it watches nothing; the click on Cid's row watches Cid.
  screen->OnLButtonDown(static_cast<int>(ann.x) + 5, static_cast<int>(ann.y) + 5);
  const RichText& cid = screen->NameBlock(0);
  screen->OnLButtonDown(static_cast<int>(cid.x) + 5, static_cast<int>(cid.y) + 5);
  using Watched = std::vector<std::pair<std::string, int>>;
  EXPECT_EQ(game->watched, (Watched{{"Bob", 200}, {"Cid", 5000}}));
  EXPECT_EQ(window->CurrentScreen(), screen.get()) << "Enter watched rather than closed";
}

}  // namespace
