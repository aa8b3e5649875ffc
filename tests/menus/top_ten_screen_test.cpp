#include "menus/top_ten_screen.h"

#include <gtest/gtest.h>

#include "menus/confirmation.h"
#include "menus/game_over_screen.h"
#include "menus/screens_fixture.h"

namespace {

class TopTenScreenTest : public MenuScreensTest {
protected:
  void SetUp() override {
    MenuScreensTest::SetUp();
    screen = std::make_unique<TopTenScreen>(*window, *game, table, 185, 10, 323, 561);
    screen->Build();
    confirmation = std::make_unique<ClearTopTenConfirmation>(*window, 190, 187, 318, 206);
    confirmation->Build();
    screen->SetClearConfirmation(confirmation.get());
  }

  void ExpectRows(const std::vector<TopTenScreen::Row>& rows) {
    for (int row = 0; row < TopTenScreen::kRows; ++row) {
      const TopTenScreen::Row expected = row < static_cast<int>(rows.size()) ? rows[row] : TopTenScreen::Row{"NOBODY", 0};
      EXPECT_EQ(screen->Listed(row).name, expected.name) << "row " << row;
      EXPECT_EQ(screen->Listed(row).score, expected.score) << "row " << row;
    }
  }

  int EntriesOf(const std::string& category) const {
    int count = 0;
    for (const auto& [score, entry] : table.Entries()) count += entry.category == category;
    return count;
  }

  // Where the close button goes when there is nothing to clear: centred between the
  // left edge (20 wide) and the right edge (22 wide).
  double LoneCloseX() const { return 20 + (323 - 22 - 20 - screen->AcceptButton()->width) / 2; }

  std::unique_ptr<TopTenScreen> screen;
  std::unique_ptr<ClearTopTenConfirmation> confirmation;
};

TEST_F(TopTenScreenTest, ACategoryWithOnlyZeroRowsListsNobodyWithoutAClearButton) {
  game->GameOverPending = true;
  screen->Show(&CurrentScreen);
  ExpectRows({});
  EXPECT_EQ(EntriesOf("0"), 11) << "eleven zero rows keep the category filled";
  EXPECT_FALSE(screen->ClearButton()->visible);
  EXPECT_EQ(screen->AcceptButton()->x, LoneCloseX());
  EXPECT_FALSE(game->GameOverPending);
}

TEST_F(TopTenScreenTest, ListsTheCategoryBestFirstAndEqualScoresNewestFirst) {
  table.AddEntry("5-6-102\tAnn\t0\t    300");
  table.AddEntry("5-6-102\tCid\t0\t   5000");
  table.AddEntry("5-6-102\tBob\t0\t    300");
  table.AddEntry("5-6-102\tDee\t1\t   9000");
  screen->Show(&CurrentScreen);
  ExpectRows({{"Cid", 5000}, {"Bob", 300}, {"Ann", 300}});
  EXPECT_TRUE(screen->ClearButton()->visible);
  EXPECT_EQ(screen->AcceptButton()->x, 40);
}

TEST_F(TopTenScreenTest, ANameAcceptedOnTheGameOverScreenIsListedAndANewGameMayStart) {
  GameOverScreen gameOver(*window, *game, table, 185, 10, 323, 561);
  gameOver.Build();
  gameOver.SetTopTen(screen.get());
  game->Score = 4200;
  game->GameOverPending = true;
  gameOver.Show(&CurrentScreen);
  for (const char c : std::string("Ann")) gameOver.OnChar(c, 0);
  gameOver.OnKeyDown(platform::KeyEnter, 0);
  EXPECT_EQ(CurrentScreen, screen.get());
  ExpectRows({{"Ann", 4200}});
  EXPECT_FALSE(game->GameOverPending);
  EXPECT_TRUE(GameScreen::NewGameNeeded);
}

TEST_F(TopTenScreenTest, RowsAreDrawnInTheInkColour) {
  table.AddEntry("5-6-102\tAnn\t0\t    300");
  screen->Show(&CurrentScreen);
  const Bitmap& name = *screen->NameBlock(0).frames.back();
  bool inked = false;
  for (int y = 0; y < name.Height() && !inked; ++y)
    for (int x = 0; x < name.Width() && !inked; ++x) inked = name.GetPixel(x, y) == 0x8000B4;
  EXPECT_TRUE(inked);
}

TEST_F(TopTenScreenTest, ClearingAfterConfirmationLeavesOnlyZeroRowsOfTheCategory) {
  table.AddEntry("5-6-102\tAnn\t0\t    300");
  table.AddEntry("5-6-102\tDee\t1\t   9000");
  screen->Show(&CurrentScreen);
  Click(*screen, *screen->ClearButton());
  ASSERT_EQ(CurrentScreen, confirmation.get());
  confirmation->OnKeyDown(platform::KeyEnter, 0);
  EXPECT_EQ(CurrentScreen, screen.get());
  ExpectRows({});
  EXPECT_EQ(EntriesOf("0"), 11);
  for (const auto& [score, entry] : table.Entries()) {
    if (entry.category == "0") {
      EXPECT_EQ(entry.date, "USD");
    }
  }
  EXPECT_EQ(EntriesOf("1"), 1) << "other categories stay";
  EXPECT_EQ(game->saves, 1) << "a clear is saved at once";
  EXPECT_FALSE(screen->ClearButton()->visible);
  EXPECT_EQ(screen->AcceptButton()->x, LoneCloseX());

  screen->OnKeyDown(platform::KeyEnter, 0);
  EXPECT_EQ(CurrentScreen, game.get());
  EXPECT_EQ(game->closed.back().second, 0);
}

TEST_F(TopTenScreenTest, CancellingTheConfirmationChangesNothing) {
  table.AddEntry("5-6-102\tAnn\t0\t    300");
  screen->Show(&CurrentScreen);
  const size_t entries = table.Entries().size();
  Click(*screen, *screen->ClearButton());
  confirmation->OnKeyDown(platform::KeyEscape, 0);
  EXPECT_EQ(CurrentScreen, screen.get());
  EXPECT_EQ(table.Entries().size(), entries);
  ExpectRows({{"Ann", 300}});
  EXPECT_EQ(game->saves, 0);

  screen->OnKeyDown(platform::KeyEscape, 0);
  EXPECT_EQ(game->closed.back().second, 1);
}

}  // namespace
