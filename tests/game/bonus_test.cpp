// Bonuses: catching and falling out, every effect, the timers that end them, and
// effects caught again while they run.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "game/flow_fixture.h"
#include "gfx/rich_text.h"

namespace {

const std::string Periods = R"(
gametype = 1
scoreplus = 100
widenstep = 20
widenmax = 50
massstep = 2
massmin = 1
massmax = 100
speedstep = 0.1
maxspeedup = 1.0
minslowdown = 0.1
goodymassincperiod = 50
goodymassdecperiod = 60
goodyspeedupperiod = 70
goodyslowdownperiod = 80
goodybiggerperiod = 90
goodysmallerperiod = 100
goodyadhesionperiod = 110
goodyzerrox2period = 120
novicelevelbegin = 1
novicelevelend = 3
)";

class BonusTest : public FlowTest {
protected:
  // Level 1 holds the map; the small blot still sits on the eraser.
  FlowField& Begin(const std::string& map = "1234", const std::string& extra = "") {
    return FlowTest::Begin(Periods + extra + Levels({map.c_str()}));
  }

  static void Catch(FlowField& f, BonusKind type) {
    f.BonusOnEraser(type);
    f.CatchBonuses();
  }

  static void RunTimers(FlowField& f, int steps) {
    for (int i = 0; i < steps; ++i) f.RunEffectTimers(1);
  }
};

TEST_F(BonusTest, ACaughtBonusPlaysItsSoundAndIsGone) {
  FlowField& f = Begin();
  Bonus& bonus = f.BonusOnEraser(BonusKind::narrow);
  f.CatchBonuses();
  EXPECT_TRUE(f.bonuses_.empty());
  EXPECT_EQ(OnScreen(&bonus), 0);
  EXPECT_EQ(Sounds(), (std::vector<std::pair<int, bool>>{{4, true}}));
}

TEST_F(BonusTest, ACaughtBonusShowsItsNameAboveWhereItWasCaughtForAMoment) {
  FlowField& f = Begin();
  const double caughtAt = f.BonusOnEraser(BonusKind::speedup).y;
  f.CatchBonuses();
  const Sprite* name = f.bonusName_;
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(OnScreen(name), 1);
  EXPECT_LT(name->y, caughtAt);
  EXPECT_GT(name->life, 0);
  const auto names = [&f] {
    return std::count_if(f.Sprites().begin(), f.Sprites().end(),
                         [](const auto& sprite) { return dynamic_cast<const RichText*>(sprite.get()); });
  };
  EXPECT_EQ(names(), 1);
  Catch(f, BonusKind::plus100);
  EXPECT_EQ(names(), 1) << "a new name replaces the old one";
  EXPECT_EQ(OnScreen(f.bonusName_), 1);
}

// Its picture and a bar that shrinks with the time left, for as long as it runs.
TEST_F(BonusTest, ARunningTimedEffectShowsOnThePanelUntilItEnds) {
  FlowField& f = Begin();
  Catch(f, BonusKind::speedup);
  f.ShowEffects();
  ASSERT_EQ(f.effectMarks_.count(BonusKind::speedup), 1u);
  const auto mark = f.effectMarks_.at(BonusKind::speedup);
  EXPECT_EQ(OnScreen(mark.picture), 1);
  EXPECT_EQ(mark.picture->sequenceIndex, static_cast<int>(BonusKind::speedup));
  EXPECT_EQ(mark.filled, 26);
  RunTimers(f, 35);
  f.ShowEffects();
  EXPECT_EQ(f.effectMarks_.at(BonusKind::speedup).filled, 13) << "half of its 70 ms left";
  RunTimers(f, 36);
  f.ShowEffects();
  EXPECT_TRUE(f.effectMarks_.empty());
  EXPECT_EQ(OnScreen(mark.picture), 0);
  EXPECT_EQ(OnScreen(mark.bar), 0);
}

TEST_F(BonusTest, ABonusOutOfReachFallsOnAndLeavesAtTheBottom) {
  FlowField& f = Begin();
  const double lowest = Field::FieldTop + Field::FieldHeight - 20;
  Bonus& far = f.DropBonus(BonusKind::plus100, Field::FieldLeft, lowest);
  f.CatchBonuses();
  f.DropFallenBonuses();
  ASSERT_EQ(f.bonuses_.size(), 1u);  // exactly on the edge it is still in
  far.y += 0.5;
  f.DropFallenBonuses();
  EXPECT_TRUE(f.bonuses_.empty());
  EXPECT_EQ(OnScreen(&far), 0);
  EXPECT_TRUE(Sounds().empty());
}

TEST_F(BonusTest, PointAndLifeBonusesTakeEffectAtOnce) {
  const struct {
    BonusKind type;
    int gametype, multiplier;
    int score, lives;  // after, from a score of 250 (40 at the level's start) and 3 lives
  } cases[] = {
      {BonusKind::plus100, 1, 1, 350, 3},  {BonusKind::plus100, 1, 2, 450, 3},
      {BonusKind::minus100, 1, 3, 0, 3},   {BonusKind::zerro, 1, 1, 40, 3},
      {BonusKind::pluslive, 1, 1, 250, 4}, {BonusKind::minuslive, 1, 1, 250, 2},
      {BonusKind::pluslive, 0, 1, 250, 3}, {BonusKind::minuslive, 0, 1, 250, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << BonusKeys[static_cast<int>(c.type)] << " gametype " << c.gametype);
    FlowField& f = Begin("1234", "gametype = " + std::to_string(c.gametype) + "\n");
    f.Score = 250;
    f.scoreAtLevelStart_ = 40;
    f.multiplier_ = c.multiplier;
    Catch(f, c.type);
    EXPECT_EQ(f.Score, c.score);
    EXPECT_EQ(f.lives_, c.lives);
    EXPECT_TRUE(f.EffectTimers.empty());
    EXPECT_EQ(Sounds(), (std::vector<std::pair<int, bool>>{{4, true}}));
  }
}

TEST_F(BonusTest, LosingTheLastLifeByABonusEndsTheGame) {
  FlowField& f = Begin("1234", "lives = 0\n");
  Catch(f, BonusKind::minuslive);
  EXPECT_EQ(f.GetGameState(), LivesExhausted);
}

TEST_F(BonusTest, WidenAndNarrowStepTheVerticalFreedomWithinItsBounds) {
  FlowField& f = Begin();
  ASSERT_EQ(f.Freedom(), 3);
  for (const int expected : {23, 43, 50}) {
    Catch(f, BonusKind::widen);
    EXPECT_EQ(f.Freedom(), expected);
  }
  Catch(f, BonusKind::narrow);
  EXPECT_EQ(f.Freedom(), 30);
  f.MainEraser().highestY = f.MainEraser().lowestY - 5;
  Catch(f, BonusKind::narrow);
  EXPECT_EQ(f.Freedom(), 0);
}

// Each effect is caught, caught again a little later (one step more, timer
// restarted), lasts its whole period from the second catch and then is undone at
// once, not one step back.
TEST_F(BonusTest, TimedEffectsStackAndAreUndoneWholeWhenTheirTimerEnds) {
  using Measure = std::function<double(FlowField&)>;
  const Measure mass = [](FlowField& f) { return f.MainEraser().params.mass; };
  const Measure size = [](FlowField& f) { return f.MainEraser().sequenceIndex; };
  const Measure minSpeed = [](FlowField& f) { return f.smallBlots_.front()->params.minspeed; };
  const Measure maxSpeed = [](FlowField& f) { return f.smallBlots_.front()->params.maxspeed; };
  const Measure adhesion = [](FlowField& f) { return f.adhesion_ ? 1 : 0; };
  const Measure multiplier = [](FlowField& f) { return f.multiplier_; };
  const struct {
    BonusKind type;
    int period;
    Measure measure;
    double once, twice, base;
  } cases[] = {
      {BonusKind::massinc, 50, mass, 10, 12, 8},
      {BonusKind::massdec, 60, mass, 6, 4, 8},
      {BonusKind::speedup, 70, maxSpeed, 0.7, 0.8, 0.6},
      {BonusKind::speedup, 70, minSpeed, 0.4, 0.5, 0.3},
      {BonusKind::slowdown, 80, minSpeed, 0.2, 0.1, 0.3},
      {BonusKind::slowdown, 80, maxSpeed, 0.5, 0.4, 0.6},
      {BonusKind::bigger, 90, size, 3, 4, 2},
      {BonusKind::smaller, 100, size, 1, 0, 2},
      {BonusKind::adhesion, 110, adhesion, 1, 1, 0},
      {BonusKind::zerrox2, 120, multiplier, 2, 4, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(BonusKeys[static_cast<int>(c.type)]);
    FlowField& f = Begin();
    Catch(f, c.type);
    EXPECT_NEAR(c.measure(f), c.once, 1e-9);
    RunTimers(f, 30);
    Catch(f, c.type);
    EXPECT_NEAR(c.measure(f), c.twice, 1e-9);
    RunTimers(f, c.period);
    EXPECT_NEAR(c.measure(f), c.twice, 1e-9);
    f.RunEffectTimers(1);
    EXPECT_NEAR(c.measure(f), c.base, 1e-9);
    EXPECT_TRUE(f.EffectTimers.empty());
  }
}

TEST_F(BonusTest, EffectsStopAtTheirLimitsButStillRestartTheirTimers) {
  const struct {
    BonusKind type;
    std::string extra;
    std::function<double(FlowField&)> measure;
    double after;
  } cases[] = {
      {BonusKind::massinc, "massmax = 9\n", [](FlowField& f) { return f.MainEraser().params.mass; }, 8},
      {BonusKind::massdec, "massmin = 7\n", [](FlowField& f) { return f.MainEraser().params.mass; }, 8},
      {BonusKind::speedup, "maxspeedup = 0.65\n", [](FlowField& f) { return f.smallBlots_.front()->params.maxspeed; },
       0.65},
      {BonusKind::slowdown, "minslowdown = 0.25\n",
       [](FlowField& f) { return f.smallBlots_.front()->params.minspeed; }, 0.25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(BonusKeys[static_cast<int>(c.type)]);
    FlowField& f = Begin("1234", c.extra);
    Catch(f, c.type);
    EXPECT_NEAR(c.measure(f), c.after, 1e-9);
    EXPECT_EQ(f.EffectTimers.count(c.type), 1u);
  }
  for (const int size : {0, 4}) {
    FlowField& f = Begin();
    f.MainEraser().SetFrame(0, size);
    const BonusKind type = size == 0 ? BonusKind::smaller : BonusKind::bigger;
    Catch(f, type);
    EXPECT_EQ(f.MainEraser().sequenceIndex, size);
    EXPECT_EQ(f.EffectTimers.count(type), 1u);
  }
}

TEST_F(BonusTest, AtMostOneEffectEndsInAStepAndTheLaterTimersWait) {
  FlowField& f = Begin("1234", "goodymassincperiod = 5\n goodybiggerperiod = 5\n");
  Catch(f, BonusKind::bigger);
  Catch(f, BonusKind::massinc);
  RunTimers(f, 6);
  EXPECT_EQ(f.MainEraser().params.mass, 8);  // massinc comes first in key order
  EXPECT_EQ(f.MainEraser().sequenceIndex, 3);
  EXPECT_EQ(f.EffectTimers.at(BonusKind::bigger), 5);
  f.RunEffectTimers(1);
  EXPECT_EQ(f.MainEraser().sequenceIndex, 2);
}

// Stretch and Shrink keep separate timers; whichever ends first brings the eraser
// back to its normal size, whatever the other did.
TEST_F(BonusTest, ShrinkDuringStretchEndsWithWhicheverTimerEndsFirst) {
  FlowField& f = Begin();
  Catch(f, BonusKind::bigger);
  Catch(f, BonusKind::bigger);
  RunTimers(f, 50);
  Catch(f, BonusKind::smaller);
  EXPECT_EQ(f.MainEraser().sequenceIndex, 3);
  RunTimers(f, 41);  // Stretch has run 91 of its 90 milliseconds
  EXPECT_EQ(f.MainEraser().sequenceIndex, 2);
  EXPECT_EQ(f.EffectTimers.count(BonusKind::smaller), 1u);
  RunTimers(f, 61);
  EXPECT_EQ(f.MainEraser().sequenceIndex, 2);
  EXPECT_TRUE(f.EffectTimers.empty());
}

TEST_F(BonusTest, StretchWithAZeroPeriodIsUndoneByTheNextStep) {
  FlowField& f = Begin("1234", "goodybiggerperiod = 0\n");
  SmallBlot& smallBlot = *f.smallBlots_.front();
  smallBlot.attachedTo = nullptr;
  f.waitingForLaunch_ = false;
  Park(smallBlot);
  Catch(f, BonusKind::bigger);
  EXPECT_EQ(f.MainEraser().sequenceIndex, 3);
  f.Step();
  EXPECT_EQ(f.MainEraser().sequenceIndex, 2);
}

// The small blot waiting on the eraser is let go, and with it the wait: the effect
// timers run on from the next step.
TEST_F(BonusTest, ResizingLaunchesTheWaitingSmallBlotAndTheTimersRunOn) {
  for (const BonusKind type : {BonusKind::bigger, BonusKind::smaller}) {
    FlowField& f = Begin();
    SmallBlot& smallBlot = *f.smallBlots_.front();
    Catch(f, type);
    EXPECT_EQ(smallBlot.attachedTo, nullptr);
    EXPECT_NEAR(std::hypot(smallBlot.vx, smallBlot.vy), 0.3, 1e-9);
    f.Step();
    EXPECT_EQ(f.EffectTimers.at(type), 1) << static_cast<int>(type);
  }
}

// Speed bonuses reach the small blot waiting on a still eraser too; its launch must
// not lose its speed, or it would hang in the air for good.
TEST_F(BonusTest, ASpeedBonusCaughtWhileWaitingKeepsTheLaunchSpeed) {
  for (const BonusKind type : {BonusKind::speedup, BonusKind::slowdown}) {
    FlowField& f = Begin();
    SmallBlot& smallBlot = *f.smallBlots_.front();
    Catch(f, type);
    f.LaunchSmallBlots();
    EXPECT_NEAR(std::hypot(smallBlot.vx, smallBlot.vy), 0.3, 1e-9) << static_cast<int>(type);
  }
}

TEST_F(BonusTest, TheEndOfStickingLetsGoOfTheSmallBlotsItHolds) {
  FlowField& f = Begin();
  SmallBlot& smallBlot = *f.smallBlots_.front();
  Catch(f, BonusKind::adhesion);
  RunTimers(f, 111);
  EXPECT_FALSE(f.adhesion_);
  EXPECT_EQ(smallBlot.attachedTo, nullptr);
  EXPECT_NEAR(std::hypot(smallBlot.vx, smallBlot.vy), 0.3, 1e-9);
}

TEST_F(BonusTest, StickingDoesNothingInTheDemo) {
  FlowField& f = Begin();
  f.DemoRunning = true;
  Catch(f, BonusKind::adhesion);
  EXPECT_FALSE(f.adhesion_);
  EXPECT_TRUE(f.EffectTimers.empty());
  EXPECT_EQ(Sounds(), (std::vector<std::pair<int, bool>>{{4, true}}));
}

TEST_F(BonusTest, ZeroidsNeedEnoughColouredBlotsAndGiveTheColoursBackAtTheEnd) {
  FlowField& f = Begin("1238");
  Catch(f, BonusKind::zerrox4);
  EXPECT_EQ(f.multiplier_, 1);
  EXPECT_TRUE(f.EffectTimers.empty());
  EXPECT_TRUE(f.ZeroidCells.empty());

  Catch(f, BonusKind::zerrox2);
  EXPECT_EQ(f.multiplier_, 2);
  ASSERT_EQ(f.ZeroidCells.size(), 2u);
  for (const auto& [index, colour] : f.ZeroidCells) {
    EXPECT_EQ(f.cells_[index]->colour, Crimson);
    EXPECT_EQ(colour, index + 1);
  }
  f.ZeroidCells[99] = Colour5;  // a cell of a longer level played before
  RunTimers(f, 121);
  EXPECT_EQ(f.multiplier_, 1);
  EXPECT_TRUE(f.ZeroidCells.empty());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(f.cells_[i]->colour, i + 1);
  EXPECT_EQ(f.cells_[3]->colour, Crimson);
}

// A new game (or the demo, or a level picked in custom mode) may replace the level
// while a zeroid runs; its end must not recolour blots of the level that follows.
TEST_F(BonusTest, ANewLevelForgetsTheZeroidsOfTheLastOne) {
  FlowField& f = FlowTest::Begin(Periods + Levels({"1234", "5656"}));
  Catch(f, BonusKind::zerrox2);
  ASSERT_EQ(f.ZeroidCells.size(), 2u);
  f.NextLevel();
  EXPECT_TRUE(f.ZeroidCells.empty());
  RunTimers(f, 121);
  EXPECT_EQ(f.multiplier_, 1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(f.cells_[i]->colour, i % 2 == 0 ? Colour5 : Colour6);
}

TEST_F(BonusTest, AZeroidEndsAsSoonAsOnlyItsCrimsonBlotsAreLeft) {
  FlowField& f = Begin("12");
  Catch(f, BonusKind::zerrox2);
  EXPECT_FALSE(f.IsLevelCleared());
  f.RunEffectTimers(1);
  EXPECT_EQ(f.cells_[0]->colour, Colour1);
  EXPECT_EQ(f.cells_[1]->colour, Colour2);
  EXPECT_EQ(f.multiplier_, 1);
}

// The last coloured blots turned crimson while the small blot waits on the eraser:
// every tick finds only the zeroid's blots left, but the timers wait with the player,
// two hours here. The launch still ends the effect at once.
TEST_F(BonusTest, AZeroidCaughtWhileTheSmallBlotWaitsEndsAtTheLaunchHoweverLongTheWait) {
  FlowField& f = Begin("12", "goodyzerrox2period = 10000\n");
  ASSERT_TRUE(f.waitingForLaunch_);
  Catch(f, BonusKind::zerrox2);
  for (int tick = 0; tick < 2 * 60 * 60 * 1000 / 30; ++tick) f.HandleLevelComplete(30);
  EXPECT_FALSE(f.levelComplete_);
  f.LaunchSmallBlots();
  f.RunEffectTimers(1);
  EXPECT_EQ(f.cells_[0]->colour, Colour1);
  EXPECT_EQ(f.cells_[1]->colour, Colour2);
  EXPECT_EQ(f.multiplier_, 1);
  EXPECT_TRUE(f.EffectTimers.empty());
}

TEST_F(BonusTest, TripleBlotSendsTwoWhiteSmallBlotsUpFromTheEraser) {
  FlowField& f = Begin();
  Catch(f, BonusKind::plus2);
  ASSERT_EQ(f.smallBlots_.size(), 3u);
  const Eraser& eraser = f.MainEraser();
  for (int i = 1; i <= 2; ++i) {
    const SmallBlot& extra = *f.smallBlots_[i];
    EXPECT_EQ(OnScreen(&extra), 1);
    EXPECT_EQ(extra.GetColour(), White);
    EXPECT_EQ(extra.z, -10);
    EXPECT_NEAR(std::hypot(extra.vx, extra.vy), 0.3, 1e-9);
    EXPECT_LT(extra.vy, 0);
    EXPECT_EQ(extra.vx > 0, i == 1);  // 45 degrees, then 135
    EXPECT_GE(extra.x, eraser.x);
    EXPECT_LT(extra.x, eraser.x + eraser.width);
    EXPECT_LE(extra.y + extra.height, eraser.y);
    EXPECT_FALSE(extra.Overlaps(*f.smallBlots_.front()));
  }
}

TEST_F(BonusTest, TripleBlotLeavesOutTheSmallBlotsThatFindNoRoom) {
  FlowField& f = Begin();
  const Eraser& eraser = f.MainEraser();
  // Small blots every 6 pixels over everything above the eraser where the new
  // ones could go.
  for (double y = eraser.y - eraser.height - 2 * SmallBlotSize; y <= eraser.y; y += 6) {
    for (double x = eraser.x - SmallBlotSize; x <= eraser.x + eraser.width + SmallBlotSize; x += 6) {
      SmallBlot* crowd = f.NewSmallBlot(0);
      crowd->x = x;
      crowd->y = y;
    }
  }
  const std::size_t before = f.smallBlots_.size();
  Catch(f, BonusKind::plus2);
  EXPECT_EQ(f.smallBlots_.size(), before);
  EXPECT_TRUE(f.bonuses_.empty());
}

}  // namespace
