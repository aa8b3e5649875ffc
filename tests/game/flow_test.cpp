// The course of a game: skill ranges, cleared levels, lost lives and the new
// eraser, custom mode, the demo, and the operations the game screen calls.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "data/config_tree.h"
#include "data/encrypted_file.h"
#include "data/keys.h"
#include "game/flow_fixture.h"

namespace {

// Novice 1-2, expert 4 (but a novice game goes on with 3), master 5. Every level is
// a single crimson blot, so it counts as cleared at once.
const std::string Ranges = R"(
gametype = 1
novicelevelbegin = 1
novicelevelend = 2
expertlevelbegin = 4
expertlevelend = 4
masterlevelbegin = 5
masterlevelend = 5
scoresbylivenovice = 100
scoresbyliveexpert = 200
scoresbylivemaster = 300
delaybeforenext = 100
goodyspeed = 0.1
goodyadhesionperiod = 100000
)";

class GameFlowTest : public FlowTest {
protected:
  FlowField& BeginRanges() { return Begin(Ranges + Levels({"8", "8", "8", "8", "8"})); }

  // The level-complete banner goes up, and once its delay has passed the next level
  // comes.
  static void ClearAndGoOn(FlowField& f) {
    f.HandleLevelComplete(30);
    ASSERT_TRUE(f.levelComplete_);
    f.HandleLevelComplete(101);
  }

  // The small blot free, at rest in the middle of the clipboard.
  static SmallBlot& Free(FlowField& f) {
    SmallBlot& smallBlot = *f.smallBlots_.front();
    smallBlot.attachedTo = nullptr;
    f.waitingForLaunch_ = false;
    Park(smallBlot);
    return smallBlot;
  }

  // Ticks until the eraser's lost-life frames have ended; false when they don't.
  bool TickUntilReplaced(FlowField& f) {
    const Eraser* old = f.erasers_.front();
    for (int tick = 0; tick < 50; ++tick) {
      f.OnTick(30);
      if (f.erasers_.empty() || f.erasers_.front() != old) return true;
    }
    return false;
  }
};

TEST_F(GameFlowTest, SkillRisesAtTheEndOfEachRangeAndTheMasterRangeEndsTheGame) {
  FlowField& f = BeginRanges();
  f.Level = 0;
  f.NewGame();
  const struct {
    int level, skill, pointsPerLife;
  } course[] = {{1, 0, 100}, {2, 0, 100}, {3, 1, 200}, {4, 1, 200}, {5, 2, 300}};
  for (const auto& c : course) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(f.PlayedLevel(), c.level);
    EXPECT_EQ(f.Level, c.skill);
    EXPECT_EQ(f.pointsPerLife_, c.pointsPerLife);
    EXPECT_EQ(f.GetGameState(), Playing);
    ClearAndGoOn(f);
  }
  EXPECT_EQ(f.GetGameState(), RangeCompleted);
  EXPECT_EQ(f.PlayedLevel(), 5);  // nothing more was loaded
}

TEST_F(GameFlowTest, EachClearedLevelKeepsTheGameAndTheEndOfTheRangeRemovesIt) {
  FlowField& f = BeginRanges();
  f.Level = 0;
  f.NewGame();
  const auto saved = [] {
    std::string text;
    EXPECT_TRUE(LoadEncryptedFile(std::string(DataFileName), text, DataFileKey));
    ConfigTree tree;
    tree.Parse(text);
    return tree;
  };
  ClearAndGoOn(f);
  EXPECT_EQ(saved().GetInt("grp33.globals.levelnum", 0), 3) << "kept at the start of the second level";
  while (f.GetGameState() == Playing) ClearAndGoOn(f);
  EXPECT_FALSE(saved().HasBlock("grp33."));
}

TEST_F(GameFlowTest, ANewGameStartsTheRangeOfItsSkillAfresh) {
  const struct {
    int skill, firstLevel, pointsPerLife;
  } cases[] = {{0, 1, 100}, {1, 4, 200}, {2, 5, 300}, {3, 1, 300}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.skill);
    FlowField& f = BeginRanges();
    f.Level = c.skill;
    f.Score = 77;
    f.lives_ = -1;
    f.gameState_ = LivesExhausted;
    f.widen_ = 40;
    f.Paused = true;
    f.NewGame();
    EXPECT_EQ(f.PlayedLevel(), c.firstLevel);
    EXPECT_EQ(f.pointsPerLife_, c.pointsPerLife);
    EXPECT_EQ(f.Score, 0);
    EXPECT_EQ(f.lives_, 3);
    EXPECT_EQ(f.GetGameState(), Playing);
    EXPECT_EQ(f.Freedom(), 3);
    EXPECT_FALSE(f.Paused);
  }
}

TEST_F(GameFlowTest, CustomModeReplaysAClearedLevelAndPagesAroundTheWholeRange) {
  FlowField& f = BeginRanges();
  f.Level = 3;
  f.NewGame();
  ClearAndGoOn(f);
  EXPECT_EQ(f.PlayedLevel(), 1);
  const struct {
    int key, level;
  } pages[] = {{platform::KeyPageUp, 2},   {platform::KeyPageDown, 1}, {platform::KeyPageDown, 5},
               {platform::KeyPageDown, 4}, {platform::KeyPageUp, 5},   {platform::KeyPageUp, 1},
               {platform::KeyEnd, 1}};
  for (const auto& page : pages) {
    f.OnKeyDown(page.key, 0);
    EXPECT_EQ(f.PlayedLevel(), page.level) << "key " << page.key;
  }
  EXPECT_EQ(f.Level, 3);
}

TEST_F(GameFlowTest, PageKeysDoNothingOutsideCustomMode) {
  FlowField& f = BeginRanges();
  f.Level = 0;
  f.NewGame();
  const SmallBlot* smallBlot = f.smallBlots_.front();
  f.OnKeyDown(platform::KeyPageUp, 0);
  f.OnKeyDown(platform::KeyPageDown, 0);
  EXPECT_EQ(f.PlayedLevel(), 1);
  EXPECT_EQ(f.smallBlots_.front(), smallBlot);
}

TEST_F(GameFlowTest, AClearedLevelShowsItsBannerAndHoldsStillUntilTheDelayHasPassed) {
  FlowField& f = BeginRanges();
  f.Paused = true;
  f.HandleLevelComplete(30);
  EXPECT_FALSE(f.levelComplete_);
  f.Paused = false;

  const SmallBlot* smallBlot = f.smallBlots_.front();
  f.HandleLevelComplete(30);
  ASSERT_TRUE(f.levelComplete_);
  const Sprite* banner = f.levelDoneBanner_;
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(OnScreen(banner), 1);
  EXPECT_EQ(banner->x, (Field::FieldWidth - 300) / 2 + Field::FieldLeft);
  EXPECT_EQ(banner->y, 200);
  EXPECT_EQ(banner->z, -100);
  EXPECT_EQ(banner->life, 100);
  EXPECT_EQ(f.levelBanner_, nullptr) << "one banner at a time";
  EXPECT_EQ(f.startHint_, nullptr);
  EXPECT_TRUE(f.smallBlots_.empty());
  EXPECT_EQ(OnScreen(smallBlot), 0);

  f.HandleLevelComplete(100);
  EXPECT_EQ(f.PlayedLevel(), 1);
  f.HandleLevelComplete(1);
  EXPECT_EQ(f.PlayedLevel(), 2);
  EXPECT_FALSE(f.levelComplete_);
}

// A game with lives loses one when the last small blot leaves through the bottom;
// a game without them lets it rebound.
TEST_F(GameFlowTest, TheLastSmallBlotLostThroughTheBottomCostsALife) {
  const struct {
    int gametype, lives;
    bool lost;
    int state;
  } cases[] = {{1, 2, true, Playing}, {1, 0, true, LivesExhausted}, {0, 2, false, Playing}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "gametype " << c.gametype << ", lives " << c.lives);
    FlowField& f = Begin(Ranges + "gametype = " + std::to_string(c.gametype) + "\nlives = " +
                         std::to_string(c.lives) + "\n" + Levels({"1"}));
    f.adhesion_ = true;
    f.EffectTimers[BonusKind::adhesion] = 5;
    SmallBlot& smallBlot = Free(f);
    smallBlot.y = Field::FieldTop + Field::FieldHeight - smallBlot.height - 0.5;
    smallBlot.vy = 0.5;
    f.Step();
    EXPECT_EQ(f.smallBlots_.empty(), c.lost);
    EXPECT_EQ(f.lives_, c.lives - (c.lost ? 1 : 0));
    EXPECT_EQ(f.GetGameState(), c.state);
    EXPECT_EQ(f.MainEraser().frameIndex, c.lost ? 1 : 0);
    EXPECT_EQ(f.lifeLostBanner_ != nullptr, c.lost && c.state == Playing) << "said in words unless the game ends";
    if (!c.lost) continue;
    EXPECT_FALSE(f.MainEraser().stopped);
    EXPECT_FALSE(f.adhesion_);
    EXPECT_EQ(f.EffectTimers.count(BonusKind::adhesion), 1u);  // its timer runs on
    const auto sounds = Sounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), std::make_pair(6, true)), sounds.end());
  }
}

TEST_F(GameFlowTest, AfterTheLostLifeFramesANewEraserAndSmallBlotWaitForTheLaunch) {
  FlowField& f = Begin(Ranges + "startwiden = 7\n" + Levels({"1"}));
  SmallBlot& smallBlot = Free(f);
  smallBlot.y = 600;
  f.MainEraser().SetFrame(0, 3);  // stretched
  f.MainEraser().params.mass = 20;
  f.MainEraser().highestY -= 40;
  f.Step();
  ASSERT_EQ(f.lives_, 2);
  f.Step();  // the frames play: no further life is lost
  EXPECT_EQ(f.lives_, 2);

  ASSERT_TRUE(TickUntilReplaced(f));
  ASSERT_EQ(f.erasers_.size(), 1u);
  ASSERT_EQ(f.smallBlots_.size(), 1u);
  const Eraser& eraser = f.MainEraser();
  const SmallBlot& fresh = *f.smallBlots_.front();
  EXPECT_EQ(OnScreen(&eraser), 1);
  EXPECT_EQ(OnScreen(&fresh), 1);
  EXPECT_EQ(eraser.sequenceIndex, 2);
  EXPECT_EQ(eraser.frameIndex, 0);
  EXPECT_EQ(eraser.params.mass, 8);
  EXPECT_EQ(eraser.x, 337);
  EXPECT_EQ(eraser.y, 565 - EraserWidth);
  EXPECT_EQ(f.Freedom(), 7);
  EXPECT_EQ(fresh.attachedTo, &eraser);
  EXPECT_TRUE(f.waitingForLaunch_);
  EXPECT_EQ(fresh.x, 337 + EraserWidth / 2);
  EXPECT_EQ(fresh.y, 565 - EraserWidth - SmallBlotSize);
  EXPECT_EQ(fresh.GetColour(), White);
  EXPECT_EQ(f.targetX_, 337 + EraserWidth / 2);
  EXPECT_EQ(f.targetY_, 565 - EraserWidth);
  EXPECT_FALSE(machine->Confinement().has_value());
}

TEST_F(GameFlowTest, ABonusFallingDuringTheLostLifeFramesIsNotCaughtAndFallsOn) {
  FlowField& f = Begin(Ranges + Levels({"1"}));
  Free(f).y = 600;
  f.Step();
  ASSERT_EQ(f.MainEraser().frameIndex, 1);
  Bonus& bonus = f.BonusOnEraser(BonusKind::pluslive);
  const double y = bonus.y;
  f.CatchBonuses();
  ASSERT_TRUE(TickUntilReplaced(f));
  ASSERT_EQ(f.bonuses_.size(), 1u);
  EXPECT_GT(bonus.y, y);
  EXPECT_EQ(f.lives_, 2);
}

// A Stretch that ends while the eraser plays its lost-life frames must not stop
// them: the lost small blot costs one life.
TEST_F(GameFlowTest, AResizeEndingDuringTheLostLifeFramesLetsThemPlayOn) {
  FlowField& f = Begin(Ranges + "goodybiggerperiod = 60\n" + Levels({"1"}));
  Free(f);
  f.ApplyBonus(BonusKind::bigger, f.MainEraser());
  f.smallBlots_.front()->y = 600;
  f.Step();
  ASSERT_EQ(f.MainEraser().frameIndex, 1);
  ASSERT_TRUE(TickUntilReplaced(f));
  EXPECT_EQ(f.lives_, 2);
  EXPECT_TRUE(f.EffectTimers.empty());
}

TEST_F(GameFlowTest, VerticalFreedomCarriesOverAClearedLevel) {
  FlowField& f = BeginRanges();
  f.MainEraser().highestY -= 30;
  ClearAndGoOn(f);
  EXPECT_EQ(f.PlayedLevel(), 2);
  EXPECT_EQ(f.Freedom(), 33);
}

TEST_F(GameFlowTest, TheEraserTargetIsResetWhereverPlayResumes) {
  const struct {
    const char* name;
    void (*call)(FlowField&);
  } cases[] = {
      {"ApplyOptions", [](FlowField& f) { f.ApplyOptions(); }},
      {"Resume", [](FlowField& f) { f.Resume(); }},
      {"OnChildClosed", [](FlowField& f) { f.OnChildClosed(nullptr, 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FlowField& f = BeginRanges();
    f.MainEraser().x = 200.7;
    f.MainEraser().y = 490.4;
    c.call(f);
    EXPECT_EQ(f.targetX_, 230);
    EXPECT_EQ(f.targetY_, 490);
  }
}

TEST_F(GameFlowTest, ApplyOptionsGivesTheEraserTheBlockOfTheControlModeAndSetsTheSound) {
  FlowField& f = BeginRanges();
  f.GameRuledBy = 1;
  f.SoundOn = false;
  f.ApplyOptions();
  EXPECT_EQ(f.MainEraser().params.mass, 40);
  EXPECT_EQ(f.MainEraser().params.maxspeed, 0.7);
  f.BonusOnEraser(BonusKind::narrow);
  f.CatchBonuses();
  EXPECT_TRUE(Sounds().empty());
}

TEST_F(GameFlowTest, ThePausePictureReplacesTheLevelBanners) {
  FlowField& f = BeginRanges();
  ASSERT_NE(f.levelBanner_, nullptr);
  f.Pause();
  EXPECT_EQ(f.levelBanner_, nullptr);
  EXPECT_EQ(f.startHint_, nullptr);
  EXPECT_FALSE(f.levelNumber_->Digits().front()->visible);
  // A lost life's eraser ends its frames while the game stands paused: the hint for
  // the new small blot waits for the game to go on.
  f.ReplaceEraser();
  EXPECT_EQ(f.startHint_, nullptr);
  f.Resume();
  EXPECT_NE(f.startHint_, nullptr);
}

// The start hint says how to launch in the control mode in force: put up afresh, and
// while it is up when a gamepad comes or goes.
TEST_F(GameFlowTest, TheStartHintSpeaksOfTheControlModeInForce) {
  const struct {
    const char* mode;
    int ruledBy, gamepads, frame, frameOnceThePadsChange;
  } modes[] = {{"mouse", 0, 0, 0, 0}, {"mouse, a gamepad plugged in", 0, 1, 0, 0},
               {"keyboard, then a gamepad plugged in", 1, 0, 1, 2}, {"keyboard and gamepad, then unplugged", 1, 1, 2, 1}};
  for (const auto& m : modes) {
    SCOPED_TRACE(m.mode);
    FlowField& f = Begin(Ranges + Levels({"1", "1", "1", "1", "1"}));  // a blot to clear: the level goes on
    f.Pause();
    f.GameRuledBy = m.ruledBy;
    machine->SetGamepadCount(m.gamepads);
    f.Resume();
    ASSERT_NE(f.startHint_, nullptr);
    EXPECT_EQ(f.startHint_->frameIndex, m.frame) << "put up";
    machine->SetGamepadCount(1 - m.gamepads);
    f.OnTick(30);
    ASSERT_NE(f.startHint_, nullptr);
    EXPECT_EQ(f.startHint_->frameIndex, m.frameOnceThePadsChange) << "while up";
  }
}

TEST_F(GameFlowTest, TheDemoStartsWithTheSmallBlotLaunchedAndEndsPaused) {
  FlowField& f = BeginRanges();
  f.StartDemo();
  EXPECT_TRUE(f.DemoRunning);
  EXPECT_FALSE(f.waitingForLaunch_);
  EXPECT_EQ(f.smallBlots_.front()->attachedTo, nullptr);
  EXPECT_EQ(f.startHint_, nullptr);
  EXPECT_EQ(f.levelBanner_, nullptr) << "the demo's own picture is its banner";
  f.StopDemo();
  EXPECT_FALSE(f.DemoRunning);
  EXPECT_TRUE(f.Paused);
}

// What a demo run did, watched tick by tick: every small blot and the eraser stay
// on the clipboard, and a small blot in play never comes to rest.
struct DemoRun {
  std::set<int> cleared;
  int lost = 0;
};

DemoRun WatchDemo(FlowField& f, platform::HeadlessPlatform& machine, int minutes) {
  constexpr int Left = Field::FieldLeft, Top = Field::FieldTop;
  constexpr int Right = Left + Field::FieldWidth, Bottom = Top + Field::FieldHeight;
  DemoRun run;
  bool losing = false;
  for (int tick = 0; tick < minutes * 60 * 1000 / 30; ++tick) {
    f.OnTick(30);
    machine.Advance(15);
    SCOPED_TRACE(testing::Message() << "tick " << tick);
    if (f.levelComplete_) run.cleared.insert(f.PlayedLevel());
    const bool nowLosing = !f.erasers_.empty() && f.MainEraser().frameIndex != 0;
    run.lost += nowLosing && !losing ? 1 : 0;
    losing = nowLosing;
    for (const SmallBlot* smallBlot : f.smallBlots_) {
      EXPECT_GE(smallBlot->x, Left);
      EXPECT_LE(smallBlot->x + smallBlot->width, Right);
      EXPECT_GE(smallBlot->y, Top);
      EXPECT_LE(smallBlot->y + smallBlot->height, Bottom);
      EXPECT_GT(std::hypot(smallBlot->vx, smallBlot->vy), 0);
    }
    for (const Eraser* eraser : f.erasers_) {
      const double centre = eraser->x + eraser->FrameWidth() / 2.0;
      EXPECT_GE(centre, Left);
      EXPECT_LE(centre, Right);
      EXPECT_GE(eraser->y, Top);
      EXPECT_LE(eraser->y, Bottom);
    }
    if (::testing::Test::HasFailure()) break;
  }
  return run;
}

const char* const DemoLevels[] = {"1122$-33", "4-4-5$5z6", "1y2x3$444", "12345$61", "6666$1"};

TEST_F(GameFlowTest, TheDemoPlaysTenMinutesOverSeveralLevelsWithoutLeavingTheClipboardOrStalling) {
  FlowField& f = Begin(Ranges + Levels({DemoLevels[0], DemoLevels[1], DemoLevels[2], DemoLevels[3], DemoLevels[4]}));
  f.levelCount_ = 5;
  f.StartDemo();
  const DemoRun run = WatchDemo(f, *machine, 10);
  EXPECT_GE(run.cleared.size(), 2u);
}

// An eraser too slow to keep up: the demo goes on through lost small blots and new
// erasers.
TEST_F(GameFlowTest, TheDemoPlaysOnThroughLostSmallBlots) {
  FlowField& f = Begin(Ranges + Levels({DemoLevels[2], DemoLevels[3]}));
  f.params_.eraser.maxspeed = 0.05;
  f.levelCount_ = 2;
  f.StartDemo();
  const DemoRun run = WatchDemo(f, *machine, 3);
  EXPECT_GE(run.lost, 3);
}

// The eraser at (300, 400) with room up to 300; the small blot at (bx, by) moving
// up or down; perhaps a falling bonus. The signs of the eraser's velocity tell
// where the demo steers it.
TEST_F(GameFlowTest, TheDemoChasesAPassingSmallBlotAndGoesForWantedBonuses) {
  constexpr int None = -1;
  const struct {
    const char* what;
    double bx, by, bvy;
    int bonus;  // BonusKind at (150, 380), or None
    int sx, sy;  // signs of vx and vy
  } cases[] = {
      {"falling past on the left, low", 200, 400, 0.3, None, -1, 1},
      {"falling past on the right, low", 450, 400, 0.3, None, 1, 1},
      {"falling past on the left, high", 200, 320, 0.3, None, -1, -1},
      {"falling past on the right, high", 450, 320, 0.3, None, 1, -1},
      {"far up", 200, 100, 0.3, None, 0, 0},
      {"rising: wait low toward it", 500, 250, -0.3, None, 1, 1},
      {"a wanted bonus", 500, 250, -0.3, static_cast<int>(BonusKind::widen), -1, -1},
      {"an unwanted bonus", 500, 250, -0.3, static_cast<int>(BonusKind::narrow), 1, 1},
  };
  const auto sign = [](double v) { return v > 1e-12 ? 1 : (v < -1e-12 ? -1 : 0); };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FlowField& f = BeginRanges();
    f.DemoRunning = true;
    Eraser& eraser = f.MainEraser();
    eraser.x = 300;
    eraser.y = 400;
    eraser.highestY = 300;
    eraser.params.mass = 1;
    SmallBlot& smallBlot = Free(f);
    smallBlot.x = c.bx;
    smallBlot.y = c.by;
    smallBlot.vy = c.bvy;
    if (c.bonus != None) f.DropBonus(static_cast<BonusKind>(c.bonus), 150, 380);
    f.DemoSteer();
    EXPECT_EQ(sign(eraser.vx), c.sx);
    EXPECT_EQ(sign(eraser.vy), c.sy);
  }
}

TEST_F(GameFlowTest, WithoutASmallBlotTheDemoHoldsTheEraserStill) {
  FlowField& f = BeginRanges();
  f.DemoRunning = true;
  f.MainEraser().vx = 1;
  f.MainEraser().vy = -1;
  f.smallBlots_.clear();
  f.DemoSteer();
  EXPECT_EQ(f.MainEraser().vx, 0);
  EXPECT_EQ(f.MainEraser().vy, 0);
}

// Two small blots resting on the eraser, the first just past its right edge: the
// demo's choice between chasing the one passing by and meeting the other flipped
// every step, and the eraser shook under them for good. The state is one the demo
// reached, with the game's own pictures and eraser.
TEST_F(GameFlowTest, TwoSmallBlotsPressedOnTheEraserDoNotFreezeTheDemo) {
  namespace fs = std::filesystem;
  fs::copy(fs::path(BLOTRIX_GAME_DIR) / "clp", "clp", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  FlowField& f = Begin(Ranges + Levels({"1$$$2"}));
  f.DemoRunning = true;
  Eraser& eraser = f.MainEraser();
  eraser.params.mass = 24;
  eraser.params.maxspeed = 1.2;
  eraser.x = 311.13, eraser.y = 498.32;
  eraser.vx = 1.2, eraser.vy = 0.012;
  SmallBlot& first = Free(f);
  SmallBlot& second = *f.NewSmallBlot(0);
  const struct {
    SmallBlot& smallBlot;
    double x, y, vx, vy;
  } places[] = {{first, 358.10, 490.49, -0.263, 0.365}, {second, 312.30, 489.00, 0.245, 0.377}};
  for (const auto& p : places) {
    p.smallBlot.params.minspeed = 0.26;
    p.smallBlot.params.maxspeed = 0.45;
    p.smallBlot.x = p.x, p.smallBlot.y = p.y;
    p.smallBlot.SetVelocity(p.vx, p.vy);
  }

  for (int step = 0; step < 3000; ++step) f.Step();

  ASSERT_FALSE(f.smallBlots_.empty());
  double farthest = 0;
  for (const SmallBlot* smallBlot : f.smallBlots_) {
    for (const auto& p : places) {
      if (&p.smallBlot == smallBlot) farthest = std::max(farthest, std::hypot(smallBlot->x - p.x, smallBlot->y - p.y));
    }
  }
  EXPECT_GT(farthest, 50);
}

}  // namespace
