// The course of a game: skill ranges, cleared levels, lost lives and the new
// eraser, custom mode and the demo.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "game/field_fixture.h"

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

class GameFlowTest : public FieldTest {
protected:
  Field& BeginRanges() { return Begin(Ranges + Levels({"8", "8", "8", "8", "8"})); }

  // The level-complete banner's time comes, and once its delay has passed the next
  // level.
  void ClearAndGoOn() {
    field->EndTick(30);
    ASSERT_TRUE(field->LevelComplete());
    field->EndTick(101);
  }

  // Ticks until the eraser's lost-life frames have ended; false when they don't.
  bool TickUntilReplaced() {
    const int old = MainEraser(*field).id;
    for (int tick = 0; tick < 50; ++tick) {
      Tick();
      if (field->Erasers().empty() || field->Erasers().front()->id != old) return true;
    }
    return false;
  }
};

TEST_F(GameFlowTest, SkillRisesAtTheEndOfEachRangeAndTheMasterRangeEndsTheGame) {
  Field& f = BeginRanges();
  f.NewGame(NoviceSkill);
  Events();
  const struct {
    int level, skill;
  } course[] = {{1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 2}};
  for (const auto& c : course) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(f.LevelNumber(), c.level);
    EXPECT_EQ(f.Skill(), c.skill);
    EXPECT_EQ(f.State(), Playing);
    ClearAndGoOn();
  }
  EXPECT_EQ(f.State(), RangeCompleted);
  EXPECT_EQ(f.LevelNumber(), 5);  // nothing more was loaded
  std::vector<int> raised;
  for (const FieldEvent& event : EventsOf(FieldEventKind::SkillRaised)) raised.push_back(event.value);
  EXPECT_EQ(raised, (std::vector<int>{ExpertSkill, MasterSkill}));
  f.EndTick(30);
  const std::vector<FieldEvent> over = EventsOf(FieldEventKind::GameOver);
  ASSERT_EQ(over.size(), 1u);
  EXPECT_EQ(over[0].value, RangeCompleted);
}

// Points per life: 100 for a novice, 200 for an expert, 300 for a master or in custom
// mode.
TEST_F(GameFlowTest, ANewGameStartsTheRangeOfItsSkillAfresh) {
  const struct {
    int skill, firstLevel, pointsPerLife;
  } cases[] = {{0, 1, 100}, {1, 4, 200}, {2, 5, 300}, {3, 1, 300}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.skill);
    Field& f = Begin(Ranges + "scoreplus = 1\n" + Levels({"8", "8", "8", "8", "8"}));
    MainEraser(f).highestY -= 30;
    ClearAndGoOn();
    ASSERT_EQ(Freedom(f), 33);
    for (int i = 0; i < 4; ++i) Catch(BonusKind::SuddenDeath);
    ASSERT_EQ(f.State(), LivesExhausted);
    f.SetScore(77);
    f.NewGame(c.skill);
    EXPECT_EQ(f.LevelNumber(), c.firstLevel);
    EXPECT_EQ(f.Score(), 0);
    EXPECT_EQ(f.Lives(), 3);
    EXPECT_EQ(f.State(), Playing);
    EXPECT_EQ(Freedom(f), 3);
    f.SetScore(c.pointsPerLife - 1);
    Catch(BonusKind::PlusHundred);  // one point
    EXPECT_EQ(f.Lives(), 4);
  }
}

TEST_F(GameFlowTest, CustomModeReplaysAClearedLevelAndPagesAroundTheWholeRange) {
  Field& f = BeginRanges();
  f.NewGame(CustomSkill);
  ClearAndGoOn();
  EXPECT_EQ(f.LevelNumber(), 1);
  const struct {
    int step, level;
  } pages[] = {{1, 2}, {-1, 1}, {-1, 5}, {-1, 4}, {1, 5}, {1, 1}};
  for (const auto& page : pages) {
    f.PageLevel(page.step);
    EXPECT_EQ(f.LevelNumber(), page.level) << "step " << page.step;
  }
  EXPECT_EQ(f.Skill(), CustomSkill);
}

TEST_F(GameFlowTest, PagingDoesNothingOutsideCustomMode) {
  Field& f = BeginRanges();
  f.NewGame(NoviceSkill);
  const int smallBlot = f.SmallBlots().front()->id;
  f.PageLevel(1);
  f.PageLevel(-1);
  EXPECT_EQ(f.LevelNumber(), 1);
  EXPECT_EQ(f.SmallBlots().front()->id, smallBlot);
}

TEST_F(GameFlowTest, AClearedLevelHoldsStillUntilTheDelayHasPassed) {
  Field& f = BeginRanges();
  f.EndTick(30);
  ASSERT_TRUE(f.LevelComplete());
  EXPECT_EQ(EventsOf(FieldEventKind::LevelCleared).size(), 1u);
  EXPECT_TRUE(f.SmallBlots().empty());
  const double eraserX = MainEraser(f).x;
  Field::Input aside = Still(f);
  aside.targetX += 100;
  f.Advance(aside, 30);
  EXPECT_EQ(MainEraser(f).x, eraserX) << "nothing moves";

  f.EndTick(70);
  EXPECT_EQ(f.LevelNumber(), 1);
  f.EndTick(1);
  EXPECT_EQ(f.LevelNumber(), 2);
  EXPECT_FALSE(f.LevelComplete());
  const std::vector<FieldEvent> events = Events();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().kind, FieldEventKind::NextLevel);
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
    Field& f = Begin(Ranges + "gametype = " + std::to_string(c.gametype) + "\nlives = " +
                     std::to_string(c.lives) + "\n" + Levels({"1"}));
    Free(f);
    Rewrite({{"globals.adhesion", 1}, {"goodytiming.goody7", 5}});
    SmallBlot& smallBlot = *f.SmallBlots().front();
    smallBlot.y = Field::FieldTop + Field::FieldHeight - smallBlot.height - 0.5;
    smallBlot.vy = 0.5;
    Step();
    EXPECT_EQ(f.SmallBlots().empty(), c.lost);
    EXPECT_EQ(f.Lives(), c.lives - (c.lost ? 1 : 0));
    EXPECT_EQ(f.State(), c.state);
    EXPECT_EQ(MainEraser(f).Frame(), c.lost ? 1 : 0);
    EXPECT_EQ(MainEraser(f).Crumbling(), c.lost);
    const std::vector<FieldEvent> events = Events();
    const auto lifeLost = std::find_if(events.begin(), events.end(),
                                       [](const FieldEvent& e) { return e.kind == FieldEventKind::LifeLost; });
    ASSERT_EQ(lifeLost != events.end(), c.lost);
    if (!c.lost) continue;
    EXPECT_EQ(lifeLost->value, c.state == Playing ? 1 : 0) << "the game goes on, or it was the last";
    ConfigTree saved;
    f.WriteGame(saved, "");
    EXPECT_EQ(saved.GetInt("globals.adhesion", -1), 0);
    EXPECT_EQ(f.Effects().count(BonusKind::Sticking), 1u);  // its timer runs on
    const bool crumbleSound = std::any_of(events.begin(), events.end(), [](const FieldEvent& e) {
      return e.kind == FieldEventKind::Sound && e.value == 6 && e.restart;
    });
    EXPECT_TRUE(crumbleSound);
  }
}

TEST_F(GameFlowTest, AfterTheLostLifeFramesANewEraserAndSmallBlotWaitForTheLaunch) {
  Field& f = Begin(Ranges + "startwiden = 7\n" + Levels({"1"}));
  SmallBlot& smallBlot = Free(f);
  smallBlot.y = 600;
  MainEraser(f).SetSize(3);  // stretched
  MainEraser(f).params.mass = 20;
  MainEraser(f).highestY -= 40;
  Step();
  ASSERT_EQ(f.Lives(), 2);
  Step();  // the frames play: no further life is lost
  EXPECT_EQ(f.Lives(), 2);

  ASSERT_TRUE(TickUntilReplaced());
  ASSERT_EQ(f.Erasers().size(), 1u);
  ASSERT_EQ(f.SmallBlots().size(), 1u);
  const Eraser& eraser = MainEraser(f);
  const SmallBlot& fresh = *f.SmallBlots().front();
  EXPECT_EQ(eraser.SizeIndex(), 2);
  EXPECT_EQ(eraser.Frame(), 0);
  EXPECT_FALSE(eraser.Crumbling());
  EXPECT_EQ(eraser.params.mass, 8);
  EXPECT_EQ(eraser.x, 337);
  EXPECT_EQ(eraser.y, 565 - EraserWidth);
  EXPECT_EQ(Freedom(f), 7);
  EXPECT_EQ(fresh.attachedTo, &eraser);
  EXPECT_TRUE(f.WaitingForLaunch());
  EXPECT_EQ(fresh.x, 337 + EraserWidth / 2);
  EXPECT_EQ(fresh.y, 565 - EraserWidth - SmallBlotSize);
  EXPECT_EQ(fresh.colour, White);
  EXPECT_EQ(EventsOf(FieldEventKind::EraserReplaced).size(), 1u);
}

TEST_F(GameFlowTest, ABonusFallingDuringTheLostLifeFramesIsNotCaughtAndFallsOn) {
  Field& f = Begin(Ranges + Levels({"1"}));
  Free(f).y = 600;
  Step();
  ASSERT_EQ(MainEraser(f).Frame(), 1);
  const Bonus& bonus = BonusOnEraser(f, BonusKind::ExtraLife);
  const double y = bonus.y;
  ASSERT_TRUE(TickUntilReplaced());
  ASSERT_EQ(f.Bonuses().size(), 1u);
  EXPECT_GT(bonus.y, y);
  EXPECT_EQ(f.Lives(), 2);
}

// A Stretch that ends while the eraser plays its lost-life frames must not stop
// them: the lost small blot costs one life.
TEST_F(GameFlowTest, AResizeEndingDuringTheLostLifeFramesLetsThemPlayOn) {
  Field& f = Begin(Ranges + "goodybiggerperiod = 60\n" + Levels({"1"}));
  Free(f);
  Catch(BonusKind::Stretch);
  f.SmallBlots().front()->y = 600;
  Step();
  ASSERT_EQ(MainEraser(f).Frame(), 1);
  ASSERT_TRUE(TickUntilReplaced());
  EXPECT_EQ(f.Lives(), 2);
  EXPECT_TRUE(f.Effects().empty());
}

TEST_F(GameFlowTest, VerticalFreedomCarriesOverAClearedLevel) {
  Field& f = BeginRanges();
  MainEraser(f).highestY -= 30;
  ClearAndGoOn();
  EXPECT_EQ(f.LevelNumber(), 2);
  EXPECT_EQ(Freedom(f), 33);
}

TEST_F(GameFlowTest, TheKeyboardEraserHasTheBlockOfTheKeyboard) {
  Field& f = BeginRanges();
  f.UseKeyboardEraser(true);
  EXPECT_EQ(MainEraser(f).params.mass, 40);
  EXPECT_EQ(MainEraser(f).params.maxspeed, 0.7);
  f.UseKeyboardEraser(false);
  EXPECT_EQ(MainEraser(f).params.mass, 8);
}

TEST_F(GameFlowTest, TheDemoStartsWithTheSmallBlotLaunched) {
  Field& f = BeginRanges();
  f.StartDemo();
  EXPECT_TRUE(f.DemoRunning());
  EXPECT_FALSE(f.WaitingForLaunch());
  EXPECT_EQ(f.SmallBlots().front()->attachedTo, nullptr);
  f.StopDemo();
  EXPECT_FALSE(f.DemoRunning());
}

// What a demo run did, watched tick by tick: every small blot and the eraser stay
// on the clipboard, and a small blot in play never comes to rest.
struct DemoRun {
  std::set<int> cleared;
  int lost = 0;
};

DemoRun WatchDemo(Field& f, int minutes) {
  constexpr int Left = Field::FieldLeft, Top = Field::FieldTop;
  constexpr int Right = Left + Field::FieldWidth, Bottom = Top + Field::FieldHeight;
  DemoRun run;
  bool losing = false;
  for (int tick = 0; tick < minutes * 60 * 1000 / 30; ++tick) {
    f.Advance({}, 30);
    f.TakeEvents();
    SCOPED_TRACE(testing::Message() << "tick " << tick);
    if (f.LevelComplete()) run.cleared.insert(f.LevelNumber());
    const bool nowLosing = f.FirstEraser() && f.FirstEraser()->Crumbling();
    run.lost += nowLosing && !losing ? 1 : 0;
    losing = nowLosing;
    for (const auto& smallBlot : f.SmallBlots()) {
      EXPECT_GE(smallBlot->x, Left);
      EXPECT_LE(smallBlot->x + smallBlot->width, Right);
      EXPECT_GE(smallBlot->y, Top);
      EXPECT_LE(smallBlot->y + smallBlot->height, Bottom);
      EXPECT_GT(std::hypot(smallBlot->vx, smallBlot->vy), 0);
    }
    for (const auto& eraser : f.Erasers()) {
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

// The demo picks among a hundred levels; those the configuration lacks are its first.
const char* const DemoLevels[] = {"1122$-33", "4-4-5$5z6", "1y2x3$444", "12345$61", "6666$1"};

TEST_F(GameFlowTest, TheDemoPlaysTenMinutesOverSeveralLevelsWithoutLeavingTheClipboardOrStalling) {
  Field& f = Begin(Ranges + Levels({DemoLevels[0], DemoLevels[1], DemoLevels[2], DemoLevels[3], DemoLevels[4]}));
  f.StartDemo();
  const DemoRun run = WatchDemo(f, 10);
  EXPECT_GE(run.cleared.size(), 2u);
}

// An eraser too slow to keep up: the demo goes on through lost small blots and new
// erasers.
TEST_F(GameFlowTest, TheDemoPlaysOnThroughLostSmallBlots) {
  std::string blocks = field_files::AllBlocks;
  blocks.replace(blocks.find("maxspeed = 1.5"), 14, "maxspeed = 0.05");
  Field& f = Load(blocks + Ranges + Levels({DemoLevels[2], DemoLevels[3]}));
  f.StartDemo();
  const DemoRun run = WatchDemo(f, 3);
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
      {"a wanted bonus", 500, 250, -0.3, static_cast<int>(BonusKind::FreedomIncrease), -1, -1},
      {"an unwanted bonus", 500, 250, -0.3, static_cast<int>(BonusKind::FreedomDecrease), 1, 1},
  };
  const auto sign = [](double v) { return v > 1e-12 ? 1 : (v < -1e-12 ? -1 : 0); };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Field& f = BeginRanges();
    f.StartDemo();
    Eraser& eraser = MainEraser(f);
    eraser.x = 300;
    eraser.y = 400;
    eraser.highestY = 300;
    eraser.params.mass = 1;
    SmallBlot& smallBlot = *f.SmallBlots().front();
    smallBlot.x = c.bx;
    smallBlot.y = c.by;
    smallBlot.vx = 0;
    smallBlot.vy = c.bvy;
    if (c.bonus != None) DropBonus(f, static_cast<BonusKind>(c.bonus), 150, 380);
    Step();
    EXPECT_EQ(sign(eraser.vx), c.sx);
    EXPECT_EQ(sign(eraser.vy), c.sy);
  }
}

TEST_F(GameFlowTest, WithoutASmallBlotTheDemoHoldsTheEraserStill) {
  Field& f = BeginRanges();
  f.StartDemo();
  Eraser& eraser = MainEraser(f);
  const double x = eraser.x, y = eraser.y;
  eraser.vx = 1;
  eraser.vy = -1;
  f.SmallBlots().clear();
  Step();
  EXPECT_EQ(eraser.vx, 0);
  EXPECT_EQ(eraser.vy, 0);
  EXPECT_EQ(eraser.x, x);
  EXPECT_EQ(eraser.y, y);
}

// Two small blots resting on the eraser, the first just past its right edge: the
// demo's choice between chasing the one passing by and meeting the other flipped
// every step, and the eraser shook under them for good. The state is one the demo
// reached, with the game's own pictures and eraser.
TEST_F(GameFlowTest, TwoSmallBlotsPressedOnTheEraserDoNotFreezeTheDemo) {
  measures = GameMeasures();
  Field& f = Begin(Ranges + Levels({"1$$$2"}));
  f.StartDemo();
  Eraser& eraser = MainEraser(f);
  eraser.params.mass = 24;
  eraser.params.maxspeed = 1.2;
  eraser.x = 311.13, eraser.y = 498.32;
  eraser.vx = 1.2, eraser.vy = 0.012;
  SmallBlot& first = Free(f);
  SmallBlot& second = AddSmallBlot(f);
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

  for (int step = 0; step < 3000; ++step) f.Step({});

  ASSERT_FALSE(f.SmallBlots().empty());
  double farthest = 0;
  for (const auto& smallBlot : f.SmallBlots()) {
    for (const auto& p : places) {
      if (&p.smallBlot == smallBlot.get()) farthest = std::max(farthest, std::hypot(smallBlot->x - p.x, smallBlot->y - p.y));
    }
  }
  EXPECT_GT(farthest, 50);
}

}  // namespace
