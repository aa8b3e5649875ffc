// What the field screen shows of the field: a sprite per body, the banners over the
// clipboard, the level on the panel, a caught bonus's name and the running effects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "gamescreen/field_screen_fixture.h"
#include "gfx/rich_text.h"

namespace {

// Used below as the step from one blot row's top to the next: about 29.445 + 1 = 30.445, so eight
// steps reach about 243.6 below the first row's top.
const double RowStep = std::sqrt(867.0) + 1.0;
// Half of what 34 leaves beyond a blot's size; integer division rounds an odd difference down.
constexpr int Inset = (34 - field_files::BlotSize) / 2;

// A falling bonus of that kind just above the eraser.
void DropOnEraser(Field& game, BonusKind kind) {
  // Dereferenced at once, so the field must already have an eraser.
  const Eraser& eraser = *game.FirstEraser();
  auto bonus = std::make_unique<Bonus>();
  // Offset by the field's bonus count, so two drops in a row get different ids: with no bonuses
  // yet, 1'000'000 and then 1'000'001.
  bonus->id = 1'000'000 + static_cast<int>(game.Bonuses().size());
  bonus->Resize(game.Measures().bonus);
  bonus->kind = kind;
  // Released, so that the tick after the drop can catch it on the eraser, as the tests that call
  // this expect.
  bonus->released = true;
  // Ten left of the eraser's middle and 15 above its top. With the eraser at x 300 and 80 wide,
  // the bonus goes to x 330.
  bonus->Place(eraser.x + eraser.FrameWidth() / 2 - 10, eraser.y - 15);
  game.Bonuses().push_back(std::move(bonus));
}

// Counts the screen's RichText sprites; the tests below read that count as the number of bonus
// names shown.
int BonusNames(const FieldScreen& screen) {
  return static_cast<int>(std::count_if(screen.Sprites().begin(), screen.Sprites().end(), [](const auto& sprite) {
    return dynamic_cast<const RichText*>(sprite.get()) != nullptr;
  }));
}

using FieldScreenShowTest = FieldScreenTest;

TEST_F(FieldScreenShowTest, EveryBodyInPlayShowsAsASpriteOfItsPicture) {
  const FieldScreen& f = Start("12-x-y-z$34", "", "plus2 = 1");
  const Field& game = f.TheField();
  for (const auto& cell : game.Cells()) {
    // Stub cells are left out of the check; every other cell must have a sprite.
    if (cell->stub) continue;
    const Sprite* blot = ShownAt(*cell);
    ASSERT_NE(blot, nullptr);
    // Each cell sprite sits at depth -1.
    EXPECT_EQ(blot->z, -1);
  }
  ASSERT_NE(ShownAt(*game.HostileBlots().front()), nullptr);
  EXPECT_TRUE(ShownAt(*game.HostileBlots().front())->blended) << "movers are drawn between whole pixels";
  EXPECT_NE(ShownAt(*game.EyedBlots().front()), nullptr);
  EXPECT_NE(ShownAt(*game.MovingEyedBlots().front()), nullptr);
  EXPECT_NE(ShownAt(*game.SmallBlots().front()), nullptr);
  EXPECT_NE(ShownAt(*game.FirstEraser()), nullptr);
  // The field's bonuses are not released yet, so no bonus-sized sprite may exist.
  EXPECT_TRUE(SpritesSized(field_files::BonusSize, field_files::BonusSize).empty()) << "hidden bonuses are not shown";
  // Exactly four blot-sized sprites, one for each kind of blot checked above.
  EXPECT_EQ(SpritesSized(field_files::BlotSize, field_files::BlotSize).size(), 4u);
}

TEST_F(FieldScreenShowTest, TheLevelNumberShowsBesideTheBannerAndOnThePanel) {
  ArrangedFieldScreen& f = Load(field_files::AllBlocks + "level#12 = { map = \"1\" }\n");
  // Puts the screen on level 12 directly. One tick is then enough to put up the banner and its
  // digits.
  f.Arrange().PlayLevel(12, 3, false);
  f.OnTick(30);
  const Sprite* banner = LevelBanner();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->y, 270);
  ASSERT_NE(StartHint(), nullptr);
  EXPECT_EQ(StartHint()->y, 380);
  std::vector<int> beside, panel;
  // A hidden digit is recorded as -1, so it breaks the expected list instead of passing unseen.
  for (const Sprite* digit : SpritesSized(30, 40)) beside.push_back(digit->visible ? digit->sequenceIndex : -1);
  EXPECT_EQ(beside, (std::vector<int>{0, 1, 2}));
  for (const Sprite* digit : SpritesSized(12, 16)) {
    // Only the digits from x 739 rightwards count as the panel's; digits of the same size
    // elsewhere are ignored.
    if (digit->x >= 739) panel.push_back(digit->visible ? digit->sequenceIndex : -1);
  }
  EXPECT_EQ(panel, (std::vector<int>{0, 1, 2}));
}

// The level banner keeps below the blots while that leaves room for the start hint
// above the eraser.
TEST_F(FieldScreenShowTest, TheLevelBannerStandsBelowTheBlotsWhereThereIsRoom) {
  const struct {
    int rows;
    double top;
  } cases[] = {{1, 270}, {9, 13 + 8 * RowStep + Inset + field_files::BlotSize + 12}, {12, 270}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    // A map of 17 × rows copies of '1'; 9 rows give 153 characters.
    Start(std::string(17 * c.rows, '1'));
    ASSERT_NE(LevelBanner(), nullptr);
    EXPECT_DOUBLE_EQ(LevelBanner()->y, c.top);
    // Whatever the banner's top, the hint keeps 110 below it.
    EXPECT_DOUBLE_EQ(StartHint()->y, c.top + 110);
  }
}

TEST_F(FieldScreenShowTest, TheStartHintStaysWhileTheSmallBlotWaits) {
  FieldScreen& f = Start("1");
  // 100 ticks of 30 make 3000 ms of screen time.
  for (int i = 0; i < 100; ++i) f.OnTick(30);  // longer than the level banner stays
  EXPECT_EQ(LevelBanner(), nullptr);
  ASSERT_NE(StartHint(), nullptr);
  // A left click launches the small blot, and the hint goes with it.
  f.OnLButtonDown(300, 300);
  EXPECT_EQ(StartHint(), nullptr);
}

// The start hint says how to launch in the control mode in force: put up afresh, and
// while it is up when a gamepad comes or goes.
TEST_F(FieldScreenShowTest, TheStartHintSpeaksOfTheControlModeInForce) {
  const struct {
    const char* mode;
    // A mouse game shows frame 0 whatever the gamepads. A keyboard game shows 1 without a gamepad
    // and 2 with one. The last column is the frame after the gamepad count flips.
    int ruledBy, gamepads, frame, frameOnceThePadsChange;
  } modes[] = {{"mouse", 0, 0, 0, 0}, {"mouse, a gamepad plugged in", 0, 1, 0, 0},
               {"keyboard, then a gamepad plugged in", 1, 0, 1, 2}, {"keyboard and gamepad, then unplugged", 1, 1, 2, 1}};
  for (const auto& m : modes) {
    SCOPED_TRACE(m.mode);
    FieldScreen& f = Start("1");  // a blot to clear: the level goes on
    // The mode and gamepad count are changed while paused, so Resume puts the hint up afresh under
    // them.
    f.Pause();
    f.GameRuledBy = m.ruledBy;
    machine->SetGamepadCount(m.gamepads);
    f.Resume();
    ASSERT_NE(StartHint(), nullptr);
    EXPECT_EQ(StartHint()->frameIndex, m.frame) << "put up";
    // Flips the count, 0 to 1 or 1 to 0; the tick that follows must pick the change up.
    machine->SetGamepadCount(1 - m.gamepads);
    f.OnTick(30);
    ASSERT_NE(StartHint(), nullptr);
    EXPECT_EQ(StartHint()->frameIndex, m.frameOnceThePadsChange) << "while up";
  }
}

// Launch keys the player moved are said in words: the hint's picture knows only the defaults.
TEST_F(FieldScreenShowTest, TheStartHintSaysTheLaunchKeysInForce) {
  ArrangedFieldScreen& f = Start("1");
  f.Pause();
  f.GameRuledBy = 1;
  // A launch key other than the default makes the screen fall back from the picture to words.
  f.Keys = {{"Launch", "X"}};
  machine->SetGamepadCount(0);
  f.Resume();
  EXPECT_EQ(f.MovedLaunchWords(), "Press X to launch");
  EXPECT_EQ(StartHint(), nullptr) << "not the picture";
  // The words are one 400 × 30 sprite, and a gamepad arriving updates it rather than adding a
  // second.
  EXPECT_EQ(SpritesSized(400, 30).size(), 1u) << "the words";
  machine->SetGamepadCount(1);
  f.OnTick(30);
  EXPECT_EQ(f.MovedLaunchWords(), "Press X or Pad A to launch");
  EXPECT_EQ(SpritesSized(400, 30).size(), 1u);
  f.Keys.clear();
  // With no moved keys the words are empty, which lets the picture show again.
  EXPECT_EQ(f.MovedLaunchWords(), "");
}

TEST_F(FieldScreenShowTest, AClearedLevelShowsItsBannerAlone) {
  // One tick is enough for this level to count as cleared. The delay of 100 bounds the banner's
  // life.
  FieldScreen& f = Start("8", "delaybeforenext = 100\n");
  ASSERT_NE(LevelBanner(), nullptr);
  f.OnTick(30);
  const Sprite* banner = LevelDone();
  ASSERT_NE(banner, nullptr);
  // Centred on the field for a banner 300 wide.
  EXPECT_EQ(banner->x, (Field::FieldWidth - 300) / 2 + Field::FieldLeft);
  EXPECT_EQ(banner->y, 200);
  EXPECT_EQ(banner->z, -100);
  EXPECT_GT(banner->life, 0);
  // The life lies in 1..100, within the configured delay before the next level.
  EXPECT_LE(banner->life, 100);
  EXPECT_EQ(LevelBanner(), nullptr) << "one banner at a time";
  EXPECT_EQ(StartHint(), nullptr);
  EXPECT_TRUE(SpritesSized(field_files::SmallBlotSize, field_files::SmallBlotSize).empty());
}

TEST_F(FieldScreenShowTest, ThePausePictureReplacesTheLevelBannersUntilTheGameGoesOn) {
  FieldScreen& f = Start("1");
  ASSERT_NE(LevelBanner(), nullptr);
  f.Pause();
  EXPECT_EQ(LevelBanner(), nullptr);
  EXPECT_EQ(StartHint(), nullptr);
  // The level digits stay as sprites but are hidden while paused.
  for (const Sprite* digit : SpritesSized(30, 40)) EXPECT_FALSE(digit->visible);
  f.Resume();
  EXPECT_NE(StartHint(), nullptr);
}

// The field's word that play took the game into the next range stays with the game,
// for the game-over and options screens, until a new game starts.
TEST_F(FieldScreenShowTest, ASkillRaisedByPlayIsKeptUntilANewGame) {
  // Each range holds one level, so clearing level 1 moves play from the novice range into the
  // expert one.
  FieldScreen& f = Load(field_files::AllBlocks +
                        "delaybeforenext = 100\nnovicelevelbegin = 1\nnovicelevelend = 1\nexpertlevelbegin = 2\n"
                        "expertlevelend = 2\nmasterlevelbegin = 3\nmasterlevelend = 3\nlevel#1 = { map = \"8\" }\n"
                        "level#2 = { map = \"1\" }\nlevel#3 = { map = \"1\" }\n");
  f.NewGame();
  EXPECT_FALSE(f.raisedSkill.has_value());
  // At most 20 ticks (600 ms), stopping as soon as the level changes.
  for (int i = 0; i < 20 && f.TheField().LevelNumber() == 1; ++i) f.OnTick(30);
  ASSERT_EQ(f.TheField().LevelNumber(), 2);
  // 1 is the expert range's index, and Skill moves with it.
  EXPECT_EQ(f.raisedSkill, 1);
  EXPECT_EQ(f.Skill, 1);
  f.NewGame();
  EXPECT_FALSE(f.raisedSkill.has_value());
}

TEST_F(FieldScreenShowTest, TheDemoShowsNoLevelBanners) {
  FieldScreen& f = Start("1");
  f.StartDemo();
  EXPECT_EQ(LevelBanner(), nullptr) << "the demo's own picture is its banner";
  EXPECT_EQ(StartHint(), nullptr);
}

TEST_F(FieldScreenShowTest, ALostLifeIsSaidInWordsUnlessItEndsTheGame) {
  // With 2 lives the loss leaves lives over. With 0 it ends the game, and no words are shown.
  for (const int lives : {2, 0}) {
    SCOPED_TRACE(lives);
    ArrangedFieldScreen& f = Start("1", "gametype = 1\nlives = " + std::to_string(lives) + "\n");
    f.OnLButtonDown(300, 300);
    // After the launch the small blot is moved down to y 600, so the next tick counts it as lost.
    f.Arrange().SmallBlots().front()->y = 600;
    f.OnTick(30);
    EXPECT_EQ(LifeLost() != nullptr, lives > 0);
  }
}

TEST_F(FieldScreenShowTest, ACaughtBonusShowsItsNameAboveWhereItWasCaughtForAMoment) {
  ArrangedFieldScreen& f = Start("1234");
  DropOnEraser(f.Arrange(), BonusKind::SpeedUp);
  // Taken before the tick, because the bonus is caught during it.
  const double caughtAt = f.Arrange().Bonuses().back()->y;
  f.OnTick(30);
  ASSERT_EQ(BonusNames(f), 1);
  const Sprite* name = nullptr;
  for (const auto& sprite : f.Sprites()) {
    if (dynamic_cast<const RichText*>(sprite.get())) name = sprite.get();
  }
  // The name stands higher than the bonus was when caught, and has a limited life.
  EXPECT_LT(name->y, caughtAt);
  EXPECT_GT(name->life, 0);
  DropOnEraser(f.Arrange(), BonusKind::PlusHundred);
  f.OnTick(30);
  // Catching a second bonus leaves one name, not two.
  EXPECT_EQ(BonusNames(f), 1) << "a new name replaces the old one";
}

// Its picture and a bar that shrinks with the time left, for as long as it runs.
TEST_F(FieldScreenShowTest, ARunningTimedEffectShowsOnThePanelUntilItEnds) {
  // The speed-up effect is configured to run for 70.
  ArrangedFieldScreen& f = Start("1234", "goodyspeedupperiod = 70\n");
  f.OnLButtonDown(300, 300);
  DropOnEraser(f.Arrange(), BonusKind::SpeedUp);
  f.OnTick(30);
  const auto marks = [this] {
    std::vector<const Sprite*> found;
    for (const Sprite* sprite : SpritesSized(field_files::BonusSize, field_files::BonusSize)) {
      // Bonus-sized sprites from x 655 rightwards, on row 437, are the panel's marks of running
      // effects.
      if (sprite->x >= 655 && sprite->y == 437) found.push_back(sprite);
    }
    return found;
  };
  ASSERT_EQ(marks().size(), 1u);
  // The mark's sequence index equals the caught kind's enum value.
  EXPECT_EQ(marks().front()->sequenceIndex, static_cast<int>(BonusKind::SpeedUp));
  EXPECT_EQ(SpritesSized(26, 3).size(), 1u) << "its bar";
  f.OnTick(30);
  f.OnTick(30);
  // Two more ticks of 30 and the effect has ended: its mark and its 26 × 3 bar are both gone.
  EXPECT_TRUE(marks().empty());
  EXPECT_TRUE(SpritesSized(26, 3).empty());
}

}  // namespace
