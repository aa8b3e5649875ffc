// The game in progress as saved keys and as the demo's snapshot: what comes back,
// and saved values the field must not trust.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "game/field_fixture.h"

namespace {

const std::string Settings = R"(
gametype = 1
lives = 3
scoreplus = 100
widenstep = 20
widenmax = 50
massstep = 2
massmin = 1
massmax = 100
speedstep = 0.1
maxspeedup = 1.0
minslowdown = 0.1
goodymassincperiod = 500
goodyspeedupperiod = 500
goodybiggerperiod = 500
goodyadhesionperiod = 500
goodyzerrox2period = 500
novicelevelbegin = 1
novicelevelend = 3
level#1 = { map = "1234-5678x12-y34z5612" plus100 = 2 pluslive = 1 }
level#2 = { map = "11" }
level#3 = { map = "22" }
)";

// The game as its keys have it. The eraser's velocity is not read back: it steers
// anew.
std::string Written(const Field& f) {
  ConfigTree tree;
  f.WriteGame(tree, "");
  for (std::size_t i = 0; i < f.Erasers().size(); ++i) {
    for (const char* key : {".Vx", ".Vy"}) tree.SetDouble("hitters.ball" + std::to_string(i) + key, 0);
  }
  return tree.Write();
}

int HiddenBonuses(const Field& f) {
  int hidden = 0;
  for (const auto& cell : f.Cells()) hidden += cell->bonus ? 1 : 0;
  return hidden;
}

class SaveTest : public FieldTest {
protected:
  Field& Fresh() { return Begin(Settings); }

  // Level 1 some way into play: the small blot in flight, a bonus falling, five
  // effects running, two blots turned crimson, a score and a life lost.
  Field& MidLevel() {
    Field& f = Fresh();
    SmallBlot& smallBlot = Free(f);
    smallBlot.x = 300;
    smallBlot.y = 400;
    smallBlot.vx = 0.2;
    smallBlot.vy = -0.35;
    MainEraser(f).x = 250;
    for (const BonusKind kind : {BonusKind::Heaviness, BonusKind::SpeedUp, BonusKind::Stretch, BonusKind::FreedomIncrease,
                                 BonusKind::ZeroidX2, BonusKind::Sticking, BonusKind::SuddenDeath}) {
      BonusOnEraser(f, kind);
    }
    Step(25);
    DropBonus(f, BonusKind::MinusHundred, 200, 300);
    Rewrite({}, 1234);  // the level began with this score
    f.SetScore(1234);
    Events();
    return f;
  }

  // The game written into a tree and read by a new field.
  Field& ReadBack(const Field& f) {
    ConfigTree tree;
    f.WriteGame(tree, "grp33.");
    restored = MakeField(field_files::AllBlocks + Settings, measures);
    EXPECT_TRUE(restored->ReadGame(tree, "grp33.", 1, f.Score(), f.Skill()));
    return *restored;
  }

  std::unique_ptr<Field> restored;
};

TEST_F(SaveTest, AGameSavedInTheMiddleOfALevelComesBackTheSame) {
  Field& f = MidLevel();
  ASSERT_TRUE(f.ZeroidsRunning());
  ASSERT_EQ(f.Effects().size(), 5u);
  ASSERT_EQ(f.Lives(), 2);
  ASSERT_EQ(HiddenBonuses(f), 3);
  const std::string before = Written(f);

  Field& g = ReadBack(f);
  EXPECT_EQ(Written(g), before);
  EXPECT_EQ(g.Effects(), f.Effects());
  EXPECT_EQ(g.Score(), 1234);
  EXPECT_EQ(g.Lives(), 2);
  EXPECT_EQ(g.LevelNumber(), 1);
  EXPECT_EQ(HiddenBonuses(g), 3);
  EXPECT_EQ(g.State(), Playing);
  ASSERT_EQ(g.SmallBlots().size(), f.SmallBlots().size());
  EXPECT_EQ(g.SmallBlots().front()->params.maxspeed, f.SmallBlots().front()->params.maxspeed);
  EXPECT_EQ(MainEraser(g).SizeIndex(), 3);
  EXPECT_EQ(MainEraser(g).params.mass, 10);
  // Losing the points of the level loses none of the saved score.
  field = std::move(restored);
  Catch(BonusKind::Zeroid);
  EXPECT_EQ(field->Score(), 1234);
}

TEST_F(SaveTest, ASmallBlotRestingOnTheEraserLeavesItAtTheSameSpeed) {
  Field& f = Fresh();
  MainEraser(f).x = 200;
  SmallBlot& resting = *f.SmallBlots().front();
  resting.x = 215;
  resting.launchVx = 0.24, resting.launchVy = -0.18;
  Field& g = ReadBack(f);
  resting.Launch();

  SmallBlot& back = *g.SmallBlots().front();
  EXPECT_EQ(back.attachedTo, &MainEraser(g));
  EXPECT_TRUE(g.WaitingForLaunch());
  back.Launch();
  EXPECT_NEAR(back.vx, resting.vx, 1e-6);
  EXPECT_NEAR(back.vy, resting.vy, 1e-6);
  EXPECT_NEAR(std::hypot(resting.vx, resting.vy), 0.3, 1e-9);
}

TEST_F(SaveTest, AnEffectCaughtBeforeTheLaunchStillEndsAfterARestart) {
  Field& f = Fresh();
  Catch(BonusKind::Heaviness);
  ASSERT_EQ(f.Effects().at(BonusKind::Heaviness), 0);  // timers wait for the launch
  Field& g = ReadBack(f);
  EXPECT_TRUE(g.Effects().contains(BonusKind::Heaviness));
  EXPECT_DOUBLE_EQ(MainEraser(g).params.mass, g.Params().eraser.mass + 2);
}

TEST_F(SaveTest, ALifeBeingLostAtSavingIsGivenBackWithASmallBlotOnTheEraser) {
  Field& f = Fresh();
  Free(f).y = 600;  // gone through the bottom at the next step
  MainEraser(f).x = 180;
  f.Step({210, 505});
  ASSERT_TRUE(MainEraser(f).Crumbling());
  ASSERT_EQ(f.Lives(), 2);

  Field& g = ReadBack(f);
  EXPECT_EQ(g.Lives(), 3);
  EXPECT_FALSE(MainEraser(g).Crumbling());
  EXPECT_DOUBLE_EQ(MainEraser(g).x, 180);
  ASSERT_EQ(g.SmallBlots().size(), 1u);
  EXPECT_EQ(g.SmallBlots().front()->attachedTo, &MainEraser(g));
  EXPECT_TRUE(g.WaitingForLaunch());
}

TEST_F(SaveTest, TheDemoGivesBackTheGameItInterrupted) {
  Field& f = MidLevel();
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    const std::string before = Written(f);
    const std::map<BonusKind, int> effects = f.Effects();
    f.TakeSnapshot();
    f.StartDemo();
    EXPECT_TRUE(f.DemoRunning());
    EXPECT_EQ(f.Score(), 0);
    Catch(BonusKind::Lightness);  // an effect of the demo's own
    Tick(3);
    f.RestoreSnapshot(1234, NoviceSkill);
    EXPECT_FALSE(f.DemoRunning());
    EXPECT_EQ(Written(f), before);
    EXPECT_EQ(f.Effects(), effects);
    Catch(BonusKind::Zeroid);
    EXPECT_EQ(f.Score(), 1234);
  }
}

// ---- Saved values the field must not trust ----

class ForeignSaveTest : public SaveTest {
protected:
  // A field that read the saved-game keys of the text.
  Field& Restore(const std::string& text) {
    ConfigTree tree;
    tree.Parse(text);
    Field& f = Fresh();
    intact = f.ReadGame(tree, "grp33.", 1, 0, NoviceSkill);
    return f;
  }

  bool intact = false;
};

TEST_F(ForeignSaveTest, ObjectValuesOutOfRangeAreKeptToWhatTheFieldCanHold) {
  Field& g = Restore(R"(grp33 = {
  level = {
    ball0 = { x = 1e300  y = -1e300  z = 1e300  stub = 0  color = 99 }
    ball1 = { x = 100  y = 100  z = -1  stub = 0  color = 3 }
    ball2 = { x = 1e300  y = -1e300  z = -5e200  stub = 0  color = 8 }
  }
  hitters = { ball0 = { x = 300  y = 500  z = -10  size = 99  x1 = 9e99  y1 = -5  x2 = -9e99  y2 = 1e9  weight = 0 } }
  bullets = { ball0 = { x = 5  y = 5  Vx = 1e300  Vy = -1e300  maxV = -1  minV = 5  color = 12 } }
  hinderbullets = { ball0 = { x = 5  y = 5  color = -3 } }
  goodies = {
    ball0 = { type = 40  activated = 1 }
    ball1 = { type = 3 }
    ball2 = { type = 3 }
    ball3 = { type = 3 }
  }
  goodytiming = { goody3 = 50  goody5 = -100000 }
  zerroved = { ball1 = 2  ball2 = 4 }
  globals = { lives = -4  levelnum = 2147483647  pointsbyball = 0 }
}
)");
  // A blot of no colour becomes an empty cell; the others keep their indices.
  ASSERT_EQ(g.Cells().size(), 3u);
  EXPECT_TRUE(g.Cells()[0]->stub);
  const Blot& far = *g.Cells()[2];
  EXPECT_DOUBLE_EQ(far.x, 2000);
  EXPECT_DOUBLE_EQ(far.y, -2000);
  // Crimson without a running zeroid effect: the blot has its colour back; the
  // blot that was never crimson keeps its own.
  EXPECT_EQ(far.colour, 4);
  EXPECT_EQ(g.Cells()[1]->colour, 3);
  EXPECT_FALSE(g.ZeroidsRunning());
  ConfigTree saved;
  g.WriteGame(saved, "");
  EXPECT_EQ(saved.GetInt("globals.pointsbyball", 0), 1);

  const Eraser& eraser = MainEraser(g);
  EXPECT_EQ(eraser.SizeIndex(), 4);
  EXPECT_EQ(eraser.leftLimit, Field::FieldLeft + Field::FieldWidth);
  EXPECT_EQ(eraser.rightLimit, eraser.leftLimit);
  EXPECT_EQ(eraser.lowestY, Field::FieldTop + Field::FieldHeight);
  EXPECT_EQ(eraser.highestY, Field::FieldTop);
  EXPECT_DOUBLE_EQ(eraser.params.mass, g.Params().eraser.mass);

  const SmallBlot& smallBlot = *g.SmallBlots().front();
  EXPECT_DOUBLE_EQ(smallBlot.vx, 100);
  EXPECT_DOUBLE_EQ(smallBlot.vy, -100);
  EXPECT_DOUBLE_EQ(smallBlot.params.minspeed, g.Params().smallBlot.minspeed);
  EXPECT_DOUBLE_EQ(smallBlot.params.maxspeed, g.Params().smallBlot.maxspeed);
  EXPECT_EQ(smallBlot.colour, White);
  EXPECT_TRUE(g.HostileBlots().empty());

  // Only bonus kinds that exist, and no more hidden ones than blots to hold them.
  ASSERT_EQ(g.Bonuses().size(), 3u);
  EXPECT_EQ(HiddenBonuses(g), 2);
  // Only timed effects run, and none from before its start.
  EXPECT_EQ(g.Effects(), (std::map<BonusKind, int>{{BonusKind::Heaviness, 1}}));
  EXPECT_EQ(g.Lives(), 0);
  EXPECT_EQ(g.State(), Playing);
  EXPECT_EQ(g.LevelNumber(), 1'000'000 - 1);
  EXPECT_TRUE(intact) << "far is not damaged";
}

// An eraser off the edge held the small blot resting on it where no launch could
// free it.
TEST_F(ForeignSaveTest, AnEraserSavedOffTheClipboardComesBackWithinItsLimits) {
  for (const char* x : {"900", "-100", "1e300"}) {
    SCOPED_TRACE(x);
    Field& g = Restore(std::string("grp33 = { level = { ball0 = { x = 100  y = 100  color = 3 } }\n") +
                       "hitters = { ball0 = { x = " + x + "  y = 9000  size = 2  x1 = 40  x2 = 640  y1 = 400"
                       "  y2 = 560 } }\n bullets = { ball0 = { x = " + x + "  y = -50  adhesion = 1  color = 1 } }\n"
                       "globals = { starting = 1 } }\n");
    const Eraser& eraser = MainEraser(g);
    EXPECT_GE(eraser.x + eraser.FrameWidth() / 2.0, eraser.leftLimit);
    EXPECT_LE(eraser.x + eraser.FrameWidth() / 2.0, eraser.rightLimit);
    EXPECT_LE(eraser.y + eraser.height, Field::FieldTop + Field::FieldHeight);
    const SmallBlot& smallBlot = *g.SmallBlots().front();
    const double centre = smallBlot.Round().cx;
    EXPECT_GE(centre, eraser.x);
    EXPECT_LE(centre, eraser.x + eraser.FrameWidth());
    EXPECT_GE(smallBlot.y, Field::FieldTop);
    EXPECT_TRUE(intact);
  }
}

// No saved value of the game is anything but a number: one that is not comes from
// damage, and the game it belongs to cannot be trusted.
TEST_F(ForeignSaveTest, AValueThatIsNotANumberMakesTheSavedGameDamaged) {
  for (const char* value : {"nan", "-nan", "inf", "1e999"}) {
    SCOPED_TRACE(value);
    Restore(std::string("grp33 = { level = { ball0 = { x = 100  y = 100  color = 3 } }\n") +
            "bullets = { ball0 = { x = 300  y = " + value + " Vx = 0.1  Vy = -0.2  color = 1 } } }\n");
    EXPECT_FALSE(intact);
  }
}

// A timer saved at the end of the range of int is long past its period: the effect
// ends at the next step rather than count it on past that end.
TEST_F(ForeignSaveTest, ATimerAtTheEndOfTheRangeEndsItsEffectAtTheNextStep) {
  Field& g = Restore(R"(grp33 = {
  level = { ball0 = { stub = 1 } }
  hitters = { ball0 = { x = 300  y = 500  size = 2  x1 = 40  y1 = 490  x2 = 635  y2 = 505  weight = 12 } }
  goodytiming = { goody5 = 2147483647 }
}
)");
  ASSERT_EQ(MainEraser(g).params.mass, 12);
  g.Launch();
  Step();
  EXPECT_EQ(MainEraser(g).params.mass, g.Params().eraser.mass);
  EXPECT_TRUE(g.Effects().empty());
}

TEST_F(ForeignSaveTest, ObjectCountsAreBoundedAndAGameGetsItsEraserAndSmallBlot) {
  std::string keys;
  for (int i = 0; i < 1500; ++i) keys += "grp33.level.ball" + std::to_string(i) + ".stub = 1\n";
  for (int i = 0; i < 100; ++i) keys += "grp33.hinders.ball" + std::to_string(i) + ".x = 100\n";
  Field& g = Restore(keys);
  EXPECT_EQ(g.Cells().size(), 340u) << "the clipboard's grid";
  EXPECT_EQ(g.MovingEyedBlots().size(), 24u) << "movers, each tested against every cell";
  ASSERT_EQ(g.Erasers().size(), 1u);
  ASSERT_EQ(g.SmallBlots().size(), 1u);
  EXPECT_EQ(g.SmallBlots().front()->attachedTo, &MainEraser(g));
}

}  // namespace
