// Bonuses: catching and falling out, every effect, the timers that end them, and
// effects caught again while they run.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "game/field_fixture.h"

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

class BonusTest : public FieldTest {
protected:
  // Level 1 holds the map; the small blot still sits on the eraser.
  Field& Begin(const std::string& map = "1234", const std::string& extra = "") {
    return FieldTest::Begin(Periods + extra + Levels({map.c_str()}));
  }

  // Two bonuses caught in the same step.
  void CatchTogether(BonusKind first, BonusKind second) {
    BonusOnEraser(*field, first);
    BonusOnEraser(*field, second);
    Step();
  }

  // The one blot a zeroid left coloured goes, as if the small blot had taken it away.
  static void TakeAwayTheColouredBlot(const Field& f) {
    for (const auto& cell : f.Cells()) {
      if (!cell->stub && cell->colour != Crimson) cell->stub = true;
    }
  }
  // The zeroid's crimson blots have their colours (1, 2, 3 by cell) back.
  static void ExpectColoursBack(const Field& f) {
    for (int i = 0; i < 3; ++i) {
      if (!f.Cells()[i]->stub) {
        EXPECT_EQ(f.Cells()[i]->colour, Colour1 + i) << i;
      }
    }
  }

public:
  Field& Game() { return *field; }
  // A key of the game as it would be saved: what the field keeps to itself.
  int Saved(const std::string& key) const {
    ConfigTree tree;
    field->WriteGame(tree, "");
    return tree.GetInt(key, -1);
  }
  int Multiplier() const { return Saved("globals.pointsbyball"); }
  int Adhesion() const { return Saved("globals.adhesion"); }

protected:
  int CrimsonBlots() const {
    return static_cast<int>(std::count_if(field->Cells().begin(), field->Cells().end(),
                                          [](const auto& cell) { return cell->colour == Crimson; }));
  }
};

using Heard = std::vector<std::pair<int, bool>>;

TEST_F(BonusTest, ACaughtBonusPlaysItsSoundAndIsGone) {
  Field& f = Begin();
  const int id = BonusOnEraser(f, BonusKind::FreedomDecrease).id;
  Step();
  EXPECT_TRUE(f.Bonuses().empty());
  const std::vector<FieldEvent> events = Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, FieldEventKind::Sound);
  EXPECT_EQ(events[0].value, 4);
  EXPECT_TRUE(events[0].restart);
  EXPECT_EQ(events[1].kind, FieldEventKind::BonusCaught);
  EXPECT_EQ(events[1].id, id);
  EXPECT_EQ(events[1].value, static_cast<int>(BonusKind::FreedomDecrease));
}

TEST_F(BonusTest, ABonusOutOfReachFallsOnAndLeavesAtTheBottom) {
  Field& f = Begin();
  const double lowest = Field::FieldTop + Field::FieldHeight - 20;
  const Bonus& far = DropBonus(f, BonusKind::PlusHundred, Field::FieldLeft, lowest);
  Step();
  ASSERT_EQ(f.Bonuses().size(), 1u);  // exactly on the edge it is still in
  EXPECT_EQ(far.y, lowest + 1);
  Step();
  EXPECT_TRUE(f.Bonuses().empty());
  EXPECT_TRUE(Sounds().empty());
}

TEST_F(BonusTest, PointAndLifeBonusesTakeEffectAtOnce) {
  const struct {
    BonusKind type;
    int gametype, multiplier;
    int score, lives;  // after, from a score of 250 (40 at the level's start) and 3 lives
  } cases[] = {
      {BonusKind::PlusHundred, 1, 1, 350, 3},  {BonusKind::PlusHundred, 1, 2, 450, 3},
      {BonusKind::MinusHundred, 1, 3, 0, 3},   {BonusKind::Zeroid, 1, 1, 40, 3},
      {BonusKind::ExtraLife, 1, 1, 250, 4}, {BonusKind::SuddenDeath, 1, 1, 250, 2},
      {BonusKind::ExtraLife, 0, 1, 250, 3}, {BonusKind::SuddenDeath, 0, 1, 250, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << BonusKeys[static_cast<int>(c.type)] << " gametype " << c.gametype);
    Field& f = Begin("1234", "gametype = " + std::to_string(c.gametype) + "\n");
    Rewrite({{"globals.pointsbyball", c.multiplier}}, 40);
    f.SetScore(250);
    Catch(c.type);
    EXPECT_EQ(f.Score(), c.score);
    EXPECT_EQ(f.Lives(), c.lives);
    EXPECT_TRUE(f.Effects().empty());
    EXPECT_EQ(Sounds(), (Heard{{4, true}}));
  }
}

TEST_F(BonusTest, LosingTheLastLifeByABonusEndsTheGame) {
  Field& f = Begin("1234", "lives = 0\n");
  Catch(BonusKind::SuddenDeath);
  EXPECT_EQ(f.State(), LivesExhausted);
}

TEST_F(BonusTest, WidenAndNarrowStepTheVerticalFreedomWithinItsBounds) {
  Field& f = Begin();
  ASSERT_EQ(Freedom(f), 3);
  for (const int expected : {23, 43, 50}) {
    Catch(BonusKind::FreedomIncrease);
    EXPECT_EQ(Freedom(f), expected);
  }
  Catch(BonusKind::FreedomDecrease);
  EXPECT_EQ(Freedom(f), 30);
  MainEraser(f).highestY = MainEraser(f).lowestY - 5;
  Catch(BonusKind::FreedomDecrease);
  EXPECT_EQ(Freedom(f), 0);
}

// Each effect is caught, caught again a little later (timer restarted), lasts its
// whole period from the second catch and then is undone at once, not one step back.
// The step that catches a bonus counts the first millisecond of its time.
TEST_F(BonusTest, TimedEffectsStackAndAreUndoneWholeWhenTheirTimerEnds) {
  using Measure = std::function<double(BonusTest&)>;
  const Measure mass = [](BonusTest& t) { return MainEraser(t.Game()).params.mass; };
  const Measure size = [](BonusTest& t) { return MainEraser(t.Game()).SizeIndex(); };
  const Measure minSpeed = [](BonusTest& t) { return t.Game().SmallBlots().front()->params.minspeed; };
  const Measure maxSpeed = [](BonusTest& t) { return t.Game().SmallBlots().front()->params.maxspeed; };
  const Measure adhesion = [](BonusTest& t) { return t.Adhesion(); };
  const Measure multiplier = [](BonusTest& t) { return t.Multiplier(); };
  const struct {
    BonusKind type;
    int period;
    Measure measure;
    double once, twice, base;
  } cases[] = {
      {BonusKind::Heaviness, 50, mass, 10, 12, 8},
      {BonusKind::Lightness, 60, mass, 6, 4, 8},
      {BonusKind::SpeedUp, 70, maxSpeed, 0.7, 0.8, 0.6},
      {BonusKind::SpeedUp, 70, minSpeed, 0.4, 0.5, 0.3},
      {BonusKind::BrakeDown, 80, minSpeed, 0.2, 0.1, 0.3},
      {BonusKind::BrakeDown, 80, maxSpeed, 0.5, 0.4, 0.6},
      {BonusKind::Stretch, 90, size, 3, 4, 2},
      {BonusKind::Shrink, 100, size, 1, 0, 2},
      {BonusKind::Sticking, 110, adhesion, 1, 1, 0},
      {BonusKind::ZeroidX2, 120, multiplier, 2, 4, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(BonusKeys[static_cast<int>(c.type)]);
    // Enough coloured blots for two zeroids that each leave some coloured.
    Free(Begin("123456"));
    Catch(c.type);
    EXPECT_NEAR(c.measure(*this), c.once, 1e-9);
    Step(29);
    Catch(c.type);
    EXPECT_NEAR(c.measure(*this), c.twice, 1e-9);
    Step(c.period - 1);
    EXPECT_NEAR(c.measure(*this), c.twice, 1e-9);
    Step();
    EXPECT_NEAR(c.measure(*this), c.base, 1e-9);
    EXPECT_TRUE(field->Effects().empty());
  }
}

TEST_F(BonusTest, EffectsStopAtTheirLimitsButStillRestartTheirTimers) {
  const struct {
    BonusKind type;
    std::string extra;
    std::function<double(Field&)> measure;
    double after;
  } cases[] = {
      {BonusKind::Heaviness, "massmax = 9\n", [](Field& f) { return MainEraser(f).params.mass; }, 8},
      {BonusKind::Lightness, "massmin = 7\n", [](Field& f) { return MainEraser(f).params.mass; }, 8},
      {BonusKind::SpeedUp, "maxspeedup = 0.65\n", [](Field& f) { return f.SmallBlots().front()->params.maxspeed; },
       0.65},
      {BonusKind::BrakeDown, "minslowdown = 0.25\n",
       [](Field& f) { return f.SmallBlots().front()->params.minspeed; }, 0.25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(BonusKeys[static_cast<int>(c.type)]);
    Field& f = Begin("1234", c.extra);
    Catch(c.type);
    EXPECT_NEAR(c.measure(f), c.after, 1e-9);
    EXPECT_EQ(f.Effects().count(c.type), 1u);
  }
  for (const int size : {0, 4}) {
    Field& f = Begin();
    MainEraser(f).SetSize(size);
    const BonusKind type = size == 0 ? BonusKind::Shrink : BonusKind::Stretch;
    Catch(type);
    EXPECT_EQ(MainEraser(f).SizeIndex(), size);
    EXPECT_EQ(f.Effects().count(type), 1u);
  }
}

TEST_F(BonusTest, AtMostOneEffectEndsInAStepAndTheLaterTimersWait) {
  Field& f = Begin("1234", "goodymassincperiod = 5\n goodybiggerperiod = 5\n");
  Free(f);
  CatchTogether(BonusKind::Stretch, BonusKind::Heaviness);
  Step(5);
  EXPECT_EQ(MainEraser(f).params.mass, 8);  // massinc comes first in key order
  EXPECT_EQ(MainEraser(f).SizeIndex(), 3);
  EXPECT_EQ(f.Effects().at(BonusKind::Stretch), 5);
  Step();
  EXPECT_EQ(MainEraser(f).SizeIndex(), 2);
}

// Stretch and Shrink keep separate timers; whichever ends first brings the eraser
// back to its normal size, whatever the other did.
TEST_F(BonusTest, ShrinkDuringStretchEndsWithWhicheverTimerEndsFirst) {
  Field& f = Begin();
  Free(f);
  Catch(BonusKind::Stretch);
  Catch(BonusKind::Stretch);
  Step(49);
  Catch(BonusKind::Shrink);
  EXPECT_EQ(MainEraser(f).SizeIndex(), 3);
  Step(40);  // Stretch has run 91 of its 90 milliseconds
  EXPECT_EQ(MainEraser(f).SizeIndex(), 2);
  EXPECT_EQ(f.Effects().count(BonusKind::Shrink), 1u);
  Step(61);
  EXPECT_EQ(MainEraser(f).SizeIndex(), 2);
  EXPECT_TRUE(f.Effects().empty());
}

TEST_F(BonusTest, StretchWithAZeroPeriodIsUndoneWithinTheStepThatCaughtIt) {
  Field& f = Begin("1234", "goodybiggerperiod = 0\n");
  Free(f);
  Catch(BonusKind::Stretch);
  EXPECT_EQ(MainEraser(f).SizeIndex(), 2);
  EXPECT_TRUE(f.Effects().empty());
}

// The small blot waiting on the eraser is let go, and with it the wait: the effect
// timers run from the step that caught the bonus.
TEST_F(BonusTest, ResizingLaunchesTheWaitingSmallBlotAndTheTimersRunOn) {
  for (const BonusKind type : {BonusKind::Stretch, BonusKind::Shrink}) {
    Field& f = Begin();
    SmallBlot& smallBlot = *f.SmallBlots().front();
    Catch(type);
    EXPECT_EQ(smallBlot.attachedTo, nullptr);
    EXPECT_FALSE(f.WaitingForLaunch());
    EXPECT_NEAR(std::hypot(smallBlot.vx, smallBlot.vy), 0.3, 1e-9);
    EXPECT_EQ(f.Effects().at(type), 1) << static_cast<int>(type);
  }
}

// Speed bonuses reach the small blot waiting on a still eraser too; its launch must
// not lose its speed, or it would hang in the air for good.
TEST_F(BonusTest, ASpeedBonusCaughtWhileWaitingKeepsTheLaunchSpeed) {
  for (const BonusKind type : {BonusKind::SpeedUp, BonusKind::BrakeDown}) {
    Field& f = Begin();
    SmallBlot& smallBlot = *f.SmallBlots().front();
    Catch(type);
    f.Launch();
    EXPECT_NEAR(std::hypot(smallBlot.vx, smallBlot.vy), 0.3, 1e-9) << static_cast<int>(type);
  }
}

TEST_F(BonusTest, TheEndOfStickingLetsGoOfTheSmallBlotsItHolds) {
  Field& f = Begin();
  SmallBlot& smallBlot = Free(f);
  Eraser& eraser = MainEraser(f);
  smallBlot.Place(eraser.x + eraser.FrameWidth() * 0.5, eraser.y - smallBlot.height);
  smallBlot.attachedTo = &eraser;  // held by an earlier sticking
  Catch(BonusKind::Sticking);
  Step(110);
  EXPECT_EQ(Adhesion(), 0);
  EXPECT_EQ(smallBlot.attachedTo, nullptr);
  EXPECT_NEAR(std::hypot(smallBlot.vx, smallBlot.vy), 0.3, 1e-9);
}

TEST_F(BonusTest, StickingDoesNothingInTheDemo) {
  Field& f = Begin();
  f.StartDemo();
  Events();
  Catch(BonusKind::Sticking);
  EXPECT_EQ(Adhesion(), 0);
  EXPECT_TRUE(f.Effects().empty());
  EXPECT_EQ(Sounds(), (Heard{{4, true}}));
}

// A zeroid acts only while more coloured blots are left than it turns crimson
// (crimson blots are not counted).
TEST_F(BonusTest, ZeroidsNeedEnoughColouredBlotsAndGiveTheColoursBackAtTheEnd) {
  const struct {
    const char* map;
    BonusKind type;
  } tooFew[] = {{"12", BonusKind::ZeroidX2}, {"128", BonusKind::ZeroidX2}, {"1234", BonusKind::ZeroidX4},
                {"1238", BonusKind::ZeroidX4}};
  for (const auto& c : tooFew) {
    SCOPED_TRACE(c.map);
    Field& few = Begin(c.map);
    Free(few);
    Catch(c.type);
    EXPECT_EQ(Multiplier(), 1);
    EXPECT_TRUE(few.Effects().empty());
    EXPECT_FALSE(few.ZeroidsRunning());
  }

  Field& f = Begin("1238");
  Free(f);

  Catch(BonusKind::ZeroidX2);
  EXPECT_EQ(Multiplier(), 2);
  EXPECT_TRUE(f.ZeroidsRunning());
  EXPECT_EQ(CrimsonBlots(), 3);
  Step(120);
  EXPECT_EQ(Multiplier(), 1);
  EXPECT_FALSE(f.ZeroidsRunning());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(f.Cells()[i]->colour, i + 1);
  EXPECT_EQ(f.Cells()[3]->colour, Crimson);
}

// A new game (or the demo, or a level picked in custom mode) may replace the level
// while a zeroid runs; its end must not recolour blots of the level that follows.
TEST_F(BonusTest, ANewLevelForgetsTheZeroidsOfTheLastOne) {
  Field& f = FieldTest::Begin(Periods + Levels({"1234", "5656"}));
  Catch(BonusKind::ZeroidX2);
  ASSERT_TRUE(f.ZeroidsRunning());
  f.SetSkill(CustomSkill);
  f.PageLevel(1);
  ASSERT_EQ(f.LevelNumber(), 2);
  EXPECT_FALSE(f.ZeroidsRunning());
  Free(f);
  Step(121);
  EXPECT_EQ(Multiplier(), 1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(f.Cells()[i]->colour, i % 2 == 0 ? Colour5 : Colour6);
}

TEST_F(BonusTest, AZeroidEndsAsSoonAsOnlyItsCrimsonBlotsAreLeft) {
  Field& f = Begin("123");
  Free(f);
  Catch(BonusKind::ZeroidX2);
  TakeAwayTheColouredBlot(f);
  f.EndTick(30);
  EXPECT_FALSE(f.LevelComplete());
  Step();
  ExpectColoursBack(f);
  EXPECT_EQ(Multiplier(), 1);
}

// The last coloured blots turned crimson while the small blot waits on the eraser:
// every tick finds only the zeroid's blots left, but the timers wait with the player,
// two hours here. The launch still ends the effect at once.
TEST_F(BonusTest, AZeroidCaughtWhileTheSmallBlotWaitsEndsAtTheLaunchHoweverLongTheWait) {
  Field& f = Begin("123", "goodyzerrox2period = 10000\n");
  ASSERT_TRUE(f.WaitingForLaunch());
  Catch(BonusKind::ZeroidX2);
  TakeAwayTheColouredBlot(f);
  for (int tick = 0; tick < 2 * 60 * 60 * 1000 / 30; ++tick) f.EndTick(30);
  EXPECT_FALSE(f.LevelComplete());
  f.Launch();
  Step();
  ExpectColoursBack(f);
  EXPECT_EQ(Multiplier(), 1);
  EXPECT_TRUE(f.Effects().empty());
}

TEST_F(BonusTest, TripleBlotSendsTwoWhiteSmallBlotsUpFromTheEraser) {
  Field& f = Begin();
  Catch(BonusKind::TripleBlot);
  ASSERT_EQ(f.SmallBlots().size(), 3u);
  const Eraser& eraser = MainEraser(f);
  for (int i = 1; i <= 2; ++i) {
    const SmallBlot& extra = *f.SmallBlots()[i];
    EXPECT_EQ(extra.colour, White);
    EXPECT_NEAR(std::hypot(extra.vx, extra.vy), 0.3, 1e-9);
    EXPECT_LT(extra.vy, 0);
    EXPECT_EQ(extra.vx > 0, i == 1);  // 45 degrees, then 135
    // Placed over the eraser, then moved one step.
    EXPECT_GE(extra.x, eraser.x - 1);
    EXPECT_LT(extra.x, eraser.x + eraser.width + 1);
    EXPECT_LE(extra.y + extra.height, eraser.y);
    EXPECT_FALSE(extra.Overlaps(*f.SmallBlots().front()));
  }
}

TEST_F(BonusTest, TripleBlotLeavesOutTheSmallBlotsThatFindNoRoom) {
  Field& f = Begin();
  const Eraser& eraser = MainEraser(f);
  // Small blots every 6 pixels over everything above the eraser where the new
  // ones could go.
  for (double y = eraser.y - eraser.height - 2 * SmallBlotSize; y <= eraser.y; y += 6) {
    for (double x = eraser.x - SmallBlotSize; x <= eraser.x + eraser.width + SmallBlotSize; x += 6) {
      AddSmallBlot(f).Place(x, y);
    }
  }
  const std::size_t before = f.SmallBlots().size();
  Catch(BonusKind::TripleBlot);
  EXPECT_EQ(f.SmallBlots().size(), before);
  EXPECT_TRUE(f.Bonuses().empty());
}

}  // namespace
