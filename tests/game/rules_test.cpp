// The colour rules of a hit, groups and spreads, points and lives, and the end of a
// level.
#include <algorithm>
#include <string>

#include "game/field_fixture.h"

namespace {

using RulesTest = FieldTest;
using Heard = std::vector<std::pair<int, bool>>;

// True when any event has both this kind and this id; the tests use it to ask whether one
// particular blot or hostile blot was reported removed.
bool Has(const std::vector<FieldEvent>& events, FieldEventKind kind, int id) {
  return std::any_of(events.begin(), events.end(), [&](const FieldEvent& e) { return e.kind == kind && e.id == id; });
}

// The small blot hits the first blot of a level; the first matching rule decides. A
// blot of the small blot's colour waits far away, so that colours are shared.
TEST_F(RulesTest, EachPairOfColoursFollowsItsRule) {
  // When blotAfter holds this value, the check below accepts any colour from Colour1 to Colour6
  // rather than one exact colour.
  constexpr int Random = -2;  // any of the six colours
  const struct {
    int small, blot;
    int smallAfter, blotAfter;
    bool removed;
    int sound;
    // A score of 100 means unchanged, 40 means the score went back to the level-start value that
    // Rewrite sets below, and 102 means two points for the one blot removed.
    int score;  // from 100, with 40 at the level's start
  } cases[] = {
      {White, White, White, Random, false, 5, 100},
      {Colour3, Crimson, Colour3, Crimson, false, 1, 40},
      {White, Crimson, White, Crimson, false, 1, 40},
      {Black, Crimson, Black, Crimson, false, 1, 40},
      {White, Colour4, Colour4, Colour4, false, 0, 100},
      {Colour2, Colour2, White, Colour2, true, 5, 102},
      {Black, Colour5, White, Colour5, true, 5, 102},
      {Colour3, White, Colour3, Colour3, false, 0, 100},
      {Colour3, Colour1, Colour1, Colour3, false, 0, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.small << " hits " << c.blot);
    // The leading '-' leaves cell 0 empty so the target is cell 1, and past the '$' separators
    // sits the far blot of the small blot's colour.
    Field& f = Play("-" + std::to_string(c.blot) + "$$$" + std::to_string(c.small));
    // Records 40 as the score at the level's start, so a rule that sends the score back to that
    // value shows as 40 and not as the 100 set next.
    Rewrite({}, 40);
    f.SetScore(100);
    SmallBlot& smallBlot = *f.SmallBlots().front();
    Blot& blot = *f.Cells()[1];
    smallBlot.colour = c.small;
    Approach(smallBlot, blot, 0.4);

    Step();

    EXPECT_LT(smallBlot.vx, 0);  // it rebounded
    EXPECT_EQ(smallBlot.colour, c.smallAfter);
    if (c.blotAfter == Random) {
      EXPECT_GE(blot.colour, Colour1);
      EXPECT_LE(blot.colour, Colour6);
    } else if (!c.removed) {
      EXPECT_EQ(blot.colour, c.blotAfter);
    }
    EXPECT_EQ(blot.stub, c.removed);
    const std::vector<FieldEvent> events = Events();
    EXPECT_EQ(Has(events, FieldEventKind::Removed, blot.id), c.removed);
    EXPECT_EQ(f.Score(), c.score);
    // Every case expects exactly one sound, always with its restart flag set; the sound's number
    // tells which rule decided the hit.
    Heard heard;
    for (const FieldEvent& e : events) {
      if (e.kind == FieldEventKind::Sound) heard.emplace_back(e.value, e.restart);
    }
    EXPECT_EQ(heard, (Heard{{c.sound, true}}));
  }
}

TEST_F(RulesTest, ABlotThatIsOnlyTouchedFromBehindIsNotHit) {
  Field& f = Play("-2");
  SmallBlot& smallBlot = *f.SmallBlots().front();
  smallBlot.colour = Colour2;
  Approach(smallBlot, *f.Cells()[1], -0.4);  // overlapping, but moving away
  Step();
  // Overlap alone is no hit: moving away, the small blot leaves the blot whole and plays nothing.
  EXPECT_FALSE(f.Cells()[1]->stub);
  EXPECT_TRUE(Sounds().empty());
}

// Rows of the grid lie 30.44 apart and odd rows are shifted by half a cell:
//   row 0:  2 1 1 2
//   row 1:   2 1 2
//   row 2:  - 1 2
// The four blots of colour 1 hang together; the 2s do not join them.
TEST_F(RulesTest, AGroupOfFourGoesTogetherForTwentyPointsTimesTheMultiplier) {
  // Each pass takes a fresh field from Play, so the expected score is 20 with multiplier 1 and 40
  // with multiplier 2.
  for (const int multiplier : {1, 2}) {
    Field& f = Play("2112$212$-12");
    Rewrite({{"globals.pointsbyball", multiplier}});
    SmallBlot& smallBlot = *f.SmallBlots().front();
    smallBlot.colour = Colour1;
    Approach(smallBlot, *f.Cells()[1], 0.4);

    Step();

    int removed = 0;
    for (const auto& cell : f.Cells()) {
      // Only stubs that still have a width are counted, so zero-width stubs are not taken for
      // blots this hit removed.
      if (cell->stub && cell->width > 0) {
        ++removed;
        EXPECT_EQ(cell->colour, Colour1);
      }
    }
    EXPECT_EQ(removed, 4);
    EXPECT_EQ(EventsOf(FieldEventKind::Removed).size(), 4u);
    EXPECT_EQ(f.Score(), 20 * multiplier);
    EXPECT_EQ(smallBlot.colour, White);
  }
}

TEST_F(RulesTest, ARemovedBlotReleasesItsBonus) {
  // plus100 = 1 in the level block puts a bonus in the map's only blot, and goodyspeed sets the
  // fall speed the assertions below read back.
  Field& f = Play("-3", "goodyspeed = 0.25\n", "plus100 = 1");
  Blot& blot = *f.Cells()[1];
  ASSERT_NE(blot.bonus, nullptr);
  Bonus& bonus = *blot.bonus;
  SmallBlot& smallBlot = *f.SmallBlots().front();
  smallBlot.colour = Colour3;
  Approach(smallBlot, blot, 0.4);
  Step();
  EXPECT_TRUE(blot.stub);
  EXPECT_TRUE(bonus.released);
  EXPECT_EQ(bonus.vy, 0.25);
  EXPECT_EQ(bonus.x, blot.x);
  EXPECT_EQ(bonus.y, blot.y + 0.25) << "released where the blot stood, and falling since";
}

TEST_F(RulesTest, TwoWhitesColourTheWholeWhiteRegionAlike) {
  Field& f = Play("00000$3");
  SmallBlot& smallBlot = *f.SmallBlots().front();
  // Hitting the middle of the five whites gives all five one colour from Colour1 to Colour6 and a
  // spread mark, with one Recoloured event each.
  Approach(smallBlot, *f.Cells()[2], 0.4);
  Step();
  const int colour = f.Cells()[0]->colour;
  EXPECT_GE(colour, Colour1);
  EXPECT_LE(colour, Colour6);
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(f.Cells()[k]->colour, colour) << k;
    EXPECT_TRUE(f.Cells()[k]->spreadMark) << k;
  }
  EXPECT_EQ(smallBlot.colour, White);
  EXPECT_EQ(EventsOf(FieldEventKind::Recoloured).size(), 5u);
}

// A blot reached by an earlier spread keeps its colour, and the spread does not
// pass through it.
TEST_F(RulesTest, ASpreadStopsAtBlotsAnEarlierSpreadReached) {
  Field& f = Play("-00000");
  f.Cells()[3]->spreadMark = true;
  SmallBlot& smallBlot = *f.SmallBlots().front();
  smallBlot.colour = Colour3;
  Approach(smallBlot, *f.Cells()[1], 0.4);
  Step();
  // Cells 1 and 2 take Colour3; cell 3, marked by an earlier spread, stays white and blocks the
  // way, so cells 4 and 5 beyond it stay white too.
  const int expected[] = {Colour3, Colour3, White, White, White};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(f.Cells()[k + 1]->colour, expected[k]) << k;
  EXPECT_EQ(smallBlot.colour, Colour3);
  EXPECT_EQ(Sounds(), (Heard{{0, true}}));
}

// Points come here from the bonuses worth "scoreplus" points.
TEST_F(RulesTest, PointsEarnALifeForEveryMultiplePassed) {
  const struct {
    int score, points, multiplier, scoreAfter, livesGained;
  } cases[] = {
      {9990, 10020, 1, 20010, 2},  // two lives at once
      {9990, 5, 2, 10000, 1},      // the multiplier counts
      {10010, -50, 1, 9960, 0},    // points lost take no life away
      {30, -50, 1, 0, 0},          // never below zero
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.score << " + " << c.points);
    // scoreplus holds the size of the change and the bonus kind its sign; with a life every 10000,
    // 9990 + 10020 = 20010 passes 10000 and 20000 for two lives.
    Field& f = Play("1", "gametype = 1\nscoresbylivenovice = 10000\nscoreplus = " + std::to_string(std::abs(c.points)) + "\n");
    // With the multiplier at 2, the 5 points of the second case count as 10, taking 9990 exactly
    // to 10000, which is enough for a life.
    Rewrite({{"globals.pointsbyball", c.multiplier}});
    f.SetScore(c.score);
    const int lives = f.Lives();
    Catch(c.points > 0 ? BonusKind::PlusHundred : BonusKind::MinusHundred);
    EXPECT_EQ(f.Score(), c.scoreAfter);
    EXPECT_EQ(f.Lives(), lives + c.livesGained);
  }
}

TEST_F(RulesTest, APointsPerLifeOfZeroGivesNoLives) {
  // With scoresbylivenovice at 0 there is no multiple to pass: the 500 points are added and the
  // lives stay as they were.
  Field& f = Play("1", "gametype = 1\nscoresbylivenovice = 0\nscoreplus = 500\n");
  const int lives = f.Lives();
  Catch(BonusKind::PlusHundred);
  EXPECT_EQ(f.Score(), 500);
  EXPECT_EQ(f.Lives(), lives);
}

TEST_F(RulesTest, AHostileBlotThatHitsABlotExchangesColoursButNotWithCrimson) {
  for (const int blotColour : {Colour2, Crimson}) {
    Field& f = Play("x" + std::to_string(blotColour));
    HostileBlot& hostile = *f.HostileBlots().front();
    hostile.colour = Colour5;
    Approach(hostile, *f.Cells()[1], 0.3);
    // A Colour5 hostile hitting a Colour2 blot swaps colours with it; against Crimson neither
    // colour changes. Either way the hostile rebounds and no sound plays.
    Step();
    EXPECT_LT(hostile.vx, 0);
    EXPECT_EQ(hostile.colour, blotColour == Crimson ? Colour5 : Colour2);
    EXPECT_EQ(f.Cells()[1]->colour, blotColour == Crimson ? Crimson : Colour5);
    EXPECT_TRUE(Sounds().empty());
  }
}

TEST_F(RulesTest, AnEyedBlotRepelsAndReacts) {
  Field& f = Play("-y");
  const EyedBlot& eyed = *f.EyedBlots().front();
  SmallBlot& smallBlot = *f.SmallBlots().front();
  smallBlot.colour = Colour2;
  Approach(smallBlot, eyed, 0.4);
  Step();
  EXPECT_LT(smallBlot.vx, 0);
  EXPECT_EQ(smallBlot.colour, Colour2);
  // The hit gives exactly two events in this order: EyedBlotHit naming the eyed blot, then sound 1
  // with restart, while the small blot keeps its colour.
  const std::vector<FieldEvent> events = Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, FieldEventKind::EyedBlotHit);
  EXPECT_EQ(events[0].id, eyed.id);
  EXPECT_EQ(events[1].kind, FieldEventKind::Sound);
  EXPECT_EQ(events[1].value, 1);
  EXPECT_TRUE(events[1].restart);
}

TEST_F(RulesTest, TwoSmallBlotsExchangeColoursAndAMovingEyedBlotOnlyRebounds) {
  Field& f = Play("z");
  SmallBlot& first = *f.SmallBlots().front();
  SmallBlot& second = AddSmallBlot(f);
  first.colour = Colour1;
  second.colour = Colour4;
  Approach(first, second, 0.4);
  MovingEyedBlot& movingEyed = *f.MovingEyedBlots().front();
  // The moving eyed blot rests far to the side, so the first Step brings only the two small blots
  // together.
  movingEyed.x = 500, movingEyed.y = 100;
  movingEyed.vx = movingEyed.vy = 0;

  Step();
  EXPECT_EQ(first.colour, Colour4);
  EXPECT_EQ(second.colour, Colour1);
  EXPECT_EQ(Sounds(), (Heard{{0, false}}));

  // Against a moving eyed blot no colour changes hands; sound 1 plays without restart, where the
  // fixed eyed blot's sound restarts.
  Approach(first, movingEyed, 0.4);
  movingEyed.vx = movingEyed.vy = 0;
  Step();
  EXPECT_EQ(first.colour, Colour4);
  EXPECT_EQ(movingEyed.colour, NoColour);
  EXPECT_EQ(Sounds(), (Heard{{1, false}}));
}

// A small blot (or a moving eyed blot, colour -1) meets a hostile small blot.
TEST_F(RulesTest, HostileSmallBlotRules) {
  const struct {
    int hostile, mover;
    bool attached;
    int hostileAfter, moverAfter;  // -2: any of the six colours
    bool destroyed, sound;
  } cases[] = {
      {White, Colour3, false, Colour3, Colour3, false, true},
      {White, White, false, -2, White, false, true},
      {Colour4, White, false, Colour4, Colour4, false, true},
      {Colour4, Colour4, false, Colour4, White, true, true},
      {Colour4, Black, false, Colour4, White, true, true},
      {Colour4, Colour2, false, Colour2, Colour4, false, true},
      {Colour4, Colour2, true, Colour4, Colour2, false, true},   // sound, no effect
      {Colour4, Colour4, true, Colour4, Colour4, false, false},  // only the rebound
      {Colour4, NoColour, false, Colour4, NoColour, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mover << " meets hostile " << c.hostile << (c.attached ? " attached" : ""));
    // The map holds a hostile blot, a moving eyed blot and, past the separators, a blot of the
    // mover's colour; a moving eyed mover has no colour, so Colour1 is used for that blot.
    Field& f = Play("xz$$$" + std::to_string(c.mover == NoColour ? Colour1 : c.mover));
    HostileBlot& hostile = *f.HostileBlots().front();
    hostile.colour = c.hostile;
    Park(hostile);
    hostile.x = 200;
    MovingEyedBlot& movingEyed = *f.MovingEyedBlots().front();
    Park(movingEyed);
    movingEyed.x = 500;
    // The moving eyed blot is reached through its SmallBlot base when it is the mover, and its
    // colour is left as it is, so it stays NoColour.
    SmallBlot& mover = c.mover == NoColour ? static_cast<SmallBlot&>(movingEyed) : *f.SmallBlots().front();
    if (c.mover != NoColour) mover.colour = c.mover;
    // With the mover on the main eraser, differing colours give only the sound and equal colours
    // only the rebound.
    if (c.attached) mover.attachedTo = &MainEraser(f);
    Approach(mover, hostile, 0.3);
    const int hostileId = hostile.id;
    const int score = f.Score();

    Step();

    EXPECT_EQ(f.HostileBlots().empty(), c.destroyed);
    const std::vector<FieldEvent> events = Events();
    EXPECT_EQ(Has(events, FieldEventKind::Removed, hostileId), c.destroyed);
    if (!c.destroyed && c.hostileAfter == -2) {
      EXPECT_GE(hostile.colour, Colour1);
      EXPECT_LE(hostile.colour, Colour6);
    } else if (!c.destroyed) {
      EXPECT_EQ(hostile.colour, c.hostileAfter);
    }
    EXPECT_EQ(mover.colour, c.moverAfter);
    // Destroying the hostile blot is worth five points; every other case leaves the score alone.
    EXPECT_EQ(f.Score(), score + (c.destroyed ? 5 : 0));
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const FieldEvent& e) { return e.kind == FieldEventKind::Sound; }),
              c.sound ? 1 : 0);
  }
}

// When the last small blot's colour and the colours of the blots and hostile blots
// left are all different, and none is white or black, exchanges alone could never
// end the level: the small blot turns white instead.
TEST_F(RulesTest, AnExchangeThatCouldNeverEndTheLevelWhitensTheLastSmallBlot) {
  const struct {
    std::string map;  // the small blot (3) hits the first blot; x is a hostile 4
    bool secondSmallBlot, zeroid;
    bool whitened;
  } cases[] = {
      {"-1$$$2", false, false, true},   {"-1$$$28", false, false, true},  // crimson plays no part
      {"-1$$$2x", false, false, true},  {"-1$$$22", false, false, false},
      {"-1$$$3", false, false, false},  {"-1$$$0", false, false, false},
      {"-1$$$7", false, false, false},  {"-1$$$2", true, false, false},  // the other may pair it yet
      {"-1$$$28", false, true, false},  // the zeroid's crimson blot comes back
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.map << (c.secondSmallBlot ? " two small blots" : "")
                                    << (c.zeroid ? " zeroid" : ""));
    Field& f = Play(c.map, "goodyzerrox2period = 1000\n");
    // Rewrite records a zeroid colour for a crimson blot and sets the zeroid timer running, so
    // that crimson blot counts as one that can still come back with a colour and pair.
    if (c.zeroid) Rewrite({{"zerroved.ball6", Colour2}, {"goodytiming.goody14", 1}});
    for (const auto& hostile : f.HostileBlots()) {
      hostile->colour = Colour4;
      Park(*hostile);
      hostile->x = 500;
    }
    if (c.secondSmallBlot) {
      SmallBlot& second = AddSmallBlot(f);
      second.colour = Colour5;
      second.x = 100;
    }
    SmallBlot& smallBlot = *f.SmallBlots().front();
    smallBlot.colour = Colour3;
    Approach(smallBlot, *f.Cells()[1], 0.4);

    Step();

    EXPECT_LT(smallBlot.vx, 0);
    // Whitened, no exchange happens: the small blot turns White and the blot keeps Colour1;
    // otherwise Colour3 and Colour1 swap. Sound 0 with restart plays in every case.
    EXPECT_EQ(smallBlot.colour, c.whitened ? White : Colour1);
    EXPECT_EQ(f.Cells()[1]->colour, c.whitened ? Colour1 : Colour3);
    EXPECT_EQ(Sounds(), (Heard{{0, true}}));
  }
}

TEST_F(RulesTest, AHostileBlotThatCouldNeverBeMatchedWhitensTheLastSmallBlot) {
  Field& f = Play("8x");
  HostileBlot& hostile = *f.HostileBlots().front();
  hostile.colour = Colour4;
  Park(hostile);
  hostile.x = 200;
  SmallBlot& smallBlot = *f.SmallBlots().front();
  smallBlot.colour = Colour2;
  // Only a crimson blot and a Colour4 hostile remain, so instead of exchanging Colour2 for Colour4
  // the small blot turns White and the hostile keeps its colour.
  Approach(smallBlot, hostile, 0.3);
  Step();
  EXPECT_EQ(smallBlot.colour, White);
  EXPECT_EQ(hostile.colour, Colour4);
}

TEST_F(RulesTest, TwoHostileBlotsExchangeDifferentColours) {
  Field& f = Play("xx");
  HostileBlot& a = *f.HostileBlots()[0];
  HostileBlot& b = *f.HostileBlots()[1];
  a.colour = Colour1;
  b.colour = Colour6;
  // b rests, so only a moves, and the single contact swaps Colour1 and Colour6 between them.
  Park(b);
  Approach(a, b, 0.3);
  Step();
  EXPECT_EQ(a.colour, Colour6);
  EXPECT_EQ(b.colour, Colour1);
}

TEST_F(RulesTest, ALevelIsClearedWhenOnlyCrimsonAndEyedBlotsAreLeft) {
  const struct {
    std::string map;
    bool cleared;
  } cases[] = {{"88y-z", true}, {"881", false}, {"88x", false}, {"", true}};
  // A plain blot or a hostile blot keeps the level going; crimson, eyed and moving eyed blots and
  // empty cells do not, and an empty map counts as cleared.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.map);
    Field& f = Play(c.map);
    // The end of the tick decides clearing, and LevelCleared is sent once when cleared and never
    // otherwise.
    f.EndTick(30);
    EXPECT_EQ(f.LevelComplete(), c.cleared);
    EXPECT_EQ(EventsOf(FieldEventKind::LevelCleared).size(), c.cleared ? 1u : 0u);
  }
}

TEST_F(RulesTest, CrimsonFromAZeroidBonusEndsTheEffectInsteadOfTheLevel) {
  Field& f = Play("88", "goodyzerrox2period = 4000\n");
  Rewrite({{"zerroved.ball1", Colour2}, {"goodytiming.goody14", 100}});
  ASSERT_TRUE(f.ZeroidsRunning());
  f.EndTick(30);
  EXPECT_FALSE(f.LevelComplete());
  // After the tick the zeroid timer reads 4100, the 100 set through goodytiming.goody14 plus the
  // 4000 period from goodyzerrox2period.
  EXPECT_EQ(f.Effects().at(BonusKind::ZeroidX2), 4100);
}

}  // namespace
